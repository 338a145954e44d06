#pragma once
/// Straight driving (lesson 261): from the item's start the wheel stays within 5 % of full lock of where it was at
/// the start, and the learner looks left and right before the car front passes the end; the run ends once the rear
/// has passed it too.

#include "lessons/road/base/item_examiner.h"
#include "lessons/road/base/k3_item.h"

namespace vesk {

class StraightDrivingExaminer : public ItemExaminer {
public:
    static constexpr float kSteadyWheel = 0.05f;  ///< of full lock either way from the value at the start

    StraightDrivingExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Update() override;
    void ReStart() override;
    K3StepTable GetCheckSteps() const override;

    float initalSteerWheel = 0;
    bool isVehicleStable = true;

private:
    void OnSteeringWheelChanged(float value);
    void CheckStatus();
};

using StraightDrivingEducation = K3Education;
using StraightDrivingExercise = K3ItemPart<K3Exercise, StraightDrivingExaminer>;
using StraightDrivingExam = K3ItemPart<K3Exam, StraightDrivingExaminer>;

using StraightDriving =
    K3ItemLesson<LessonType::StraightDriving, StraightDrivingEducation, StraightDrivingExercise, StraightDrivingExam>;

}  // namespace vesk
