#pragma once
/// Shifting up and down (lesson 263): between the item's start, where the car crosses world z = 0 heading north,
/// and the car front passing the item's end, the learner shifts up once and down once. Gears are compared by their
/// numbers, so only a manual gearbox can pass.

#include "lessons/road/base/k3_item.h"

namespace vesk {

class GearUpDownExaminer : public K3Examer {
public:
    /// The item starts where the front crosses this world z.
    static constexpr float kStartZ = 0;

    GearUpDownExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Update() override;
    void ReStart() override;
    static K3StepTable GetCheckSteps();
    void SetFinish();

    bool isStarted = false, isFinish = false, isChecked = false;
    bool finishGearUp = false, finishGearDown = false;
    GearEnum curGear = GearEnum::Count;

private:
    void OnGearChange(GearEnum gear);
    void CheckStatus();

    const RoadData* envData_;
};

using GearUpDownEducation = K3Education;
using GearUpDownExercise = K3ItemPart<K3Exercise, GearUpDownExaminer>;
using GearUpDownExam = K3ItemPart<K3Exam, GearUpDownExaminer>;

using GearUpDown = K3ItemLesson<LessonType::GearUpDown, GearUpDownEducation, GearUpDownExercise, GearUpDownExam>;

}  // namespace vesk
