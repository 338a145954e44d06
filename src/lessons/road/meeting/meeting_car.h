#pragma once
/// Meeting an oncoming car (lesson 254): before the car front passes the item's end the learner brakes and steers
/// to the right; both are judged, and the run ends, as the front passes the end.

#include "lessons/road/base/k3_item.h"

namespace vesk {

class MeetingCarExaminer : public K3Examer {
public:
    static constexpr float kKeepRight = 0.06f;  ///< of full lock to the right of the wheel's start

    MeetingCarExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Update() override;
    void ReStart() override;
    void OnBreakPressed(bool pressed) override;
    static K3StepTable GetCheckSteps();
    void SetFinish();

    bool isStarted = false, isFinished = false, isChecked = false;
    bool breakPressed = false, steerwheelRight = false;
    float startSteerWheelValue = 0;

private:
    void OnSteerWheelChanged(float value);
    void CheckStatus();

    const RoadData* envData_;
};

using MeetingCarEducation = K3Education;
using MeetingCarExercise = K3ItemPart<K3Exercise, MeetingCarExaminer>;
using MeetingCarExam = K3ItemPart<K3Exam, MeetingCarExaminer>;

using MettingCar = K3ItemLesson<LessonType::MeetingCar, MeetingCarEducation, MeetingCarExercise, MeetingCarExam>;

}  // namespace vesk
