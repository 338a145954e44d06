/*
 * Judges whether the learner changes both up and down at least once before the item's end. Update
 * starts and ends the item by the car's position, while OnGearChange compares each reported gear
 * with curGear to find the direction.
 */
#include "lessons/road/gearupdown/gear_up_down.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

GearUpDownExaminer::GearUpDownExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData) {
    listens_ += VehicleStateShadow::Instance().gearChangeCallback.connect([this](GearEnum g) { OnGearChange(g); });
}

K3StepTable GearUpDownExaminer::GetCheckSteps() {
    return {{Step::GearUp, "加档"}, {Step::GearDown, "减档"}};
}

void GearUpDownExaminer::Update() {
    if (isFinish || !envData_ || !vehicle_) return;
    if (!isStarted && frontPos().z > kStartZ) {
        ShowSteps(LessonType::GearUpDown, GetCheckSteps());
        isStarted = true;
        // Gives the first change a gear to be compared with; after a ReStart curGear holds Count,
        // which is no gear.
        curGear = VehicleStateShadow::Instance().gear();
    }
    if (!envData_->IsOutEnd(frontPos(), LessonType::GearUpDown)) return;
    CheckStatus();
    if (vehicle_) SetFinish();
}

void GearUpDownExaminer::OnGearChange(GearEnum gear) {
    if (!isStarted || isChecked) return;
    log::info("OnGearChange {}", enumName(gear));
    // Relies on the enumerators rising with the gears: from 2 to 3 marks the step up, from 3 back
    // to 2 the step down. curGear follows each change, even one that marks neither.
    auto from = static_cast<int>(curGear), to = static_cast<int>(gear);
    constexpr int kTopGear = static_cast<int>(GearEnum::Gear5);
    if (from < to && from <= kTopGear) {
        SetStep(Step::GearUp, true);
        finishGearUp = true;
    } else if (to <= kTopGear && to < from) {
        SetStep(Step::GearDown, true);
        finishGearDown = true;
    }
    curGear = gear;
}

void GearUpDownExaminer::CheckStatus() {
    isChecked = true;
    if (!finishGearUp) SetStep(Step::GearUp, false);
    if (!finishGearDown) SetStep(Step::GearDown, false);
    // One deduction covers a missing change up, a missing change down, or both.
    if (!finishGearUp || !finishGearDown) KouFen(K3KouFen::NotUpDownGearAsInstructed);
}

void GearUpDownExaminer::SetFinish() {
    isFinish = true;
    Finish();
}

void GearUpDownExaminer::ReStart() {
    isStarted = isFinish = isChecked = finishGearUp = finishGearDown = false;
    curGear = GearEnum::Count;
}

}  // namespace vesk
