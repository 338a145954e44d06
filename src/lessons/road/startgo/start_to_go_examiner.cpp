/*
 * Gathers what the learner does before driving off and judges it at the first throttle press.
 * Listening starts in the constructor, with no start zone to enter; the handlers set flags and
 * mark steps as passed, and CheckStatus then marks what is missing. Update plays no part in the
 * check: it ends the run once the front has left the item, checked or not.
 */
#include "lessons/road/startgo/start_to_go_examiner.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "lessons/road/base/light_checker.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

StartToGoExaminer::StartToGoExaminer(VehicleInterface* vehicle, const RoadData* roadData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), roadData_(roadData) {
    auto& bus = VehicleStateShadow::Instance();
    listens_ += bus.turnLightStateChangeCallback.connect([this](TurnLightState s) { OnLightStateChanged(s); });
    listens_ += bus.lookLeftCallback.connect([this] { OnLookLeft(); });
    listens_ += bus.handBreakChangeCallback.connect([this](bool pulled) { OnHandbreakChanged(pulled); });
    listens_ += bus.breakChangeCallback.connect([this](float v) { OnBreakChanged(v); });
    listens_ += bus.clutchChangeCallback.connect([this](float v) { OnClutchChanged(v); });
    ShowSteps();
}

K3StepTable StartToGoExaminer::GetCheckSteps() {
    // Read at each call, so the gear step's text fits the gearbox in use when the steps are shown.
    bool automatic = Context::VehicleGear() == GearType::Auto;
    return {{Step::LookLeft, "左回看"},
            {Step::LeftLight, "左转灯"},
            {Step::Gear1, automatic ? "挂D档" : "挂1档"},
            {Step::HandbreakDown, "松手刹"},
            {Step::StartGo, "起步"}};
}

void StartToGoExaminer::ShowSteps() {
    K3Examer::ShowSteps(LessonType::StartToGo, GetCheckSteps());
}

void StartToGoExaminer::Update() {
    if (isFinished || !roadData_ || !vehicle_) return;
    if (roadData_->IsOutEnd(frontPos(), LessonType::StartToGo)) SetFinish();
}

void StartToGoExaminer::SetFinish() {
    isFinished = true;
    Finish();
}

void StartToGoExaminer::OnLookLeft() {
    lookedLeft = true;
    SetStep(Step::LookLeft, true);
}

void StartToGoExaminer::OnLightStateChanged(TurnLightState state) {
    if (state == TurnLightState::Left) {
        isLeftLightOpened = true;
        // Each change to left starts a fresh wait. On for 2 s, off, then on for 2 s does not add
        // up to 3 s: the signal counts as used but too short.
        leftLight3sWait_ = leftLight3s();
        return;
    }
    leftLight3sWait_.stop();
}

Task<> StartToGoExaminer::leftLight3s() {
    co_await Seconds(LightChecker::kOnTime);
    if (isChecked) co_return;
    isLeftLightOpened3s = true;
    SetStep(Step::LeftLight, true);
}

void StartToGoExaminer::OnGearChanged(GearEnum gear) {
    log::info("OnGearChanged Gear: {}, isChecked: {}", enumName(gear), isChecked);
    // First gear or D counts on either kind of gearbox; a later change to another gear does not
    // take the flag back.
    if ((gear == GearEnum::Gear1 || gear == GearEnum::GearD) && !isChecked) {
        isGearOne = true;
        SetStep(Step::Gear1, true);
    }
}

void StartToGoExaminer::OnHandbreakChanged(bool pulled) {
    if (pulled || isChecked) return;
    isHandbreakDown = true;
    SetStep(Step::HandbreakDown, true);
}

void StartToGoExaminer::OnBreakChanged(float value) {
    // The first value below 0.8 counts: 0.79 marks the step, 0.8 does not. The clutch can mark the
    // same step, and CheckStatus reads neither flag.
    if (isBreakRemoved || !(value < kPedalLetUp)) return;
    isBreakRemoved = true;
    SetStep(Step::StartGo, true);
}

void StartToGoExaminer::OnClutchChanged(float value) {
    if (isClutchRemoved || !(value < kPedalLetUp)) return;
    isClutchRemoved = true;
    SetStep(Step::StartGo, true);
}

void StartToGoExaminer::OnThrottlePressed(bool pressed) {
    if (pressed && !isChecked) CheckStatus();
}

void StartToGoExaminer::CheckStatus() {
    // Set before anything is judged, so that a later press does not check again and late gear or
    // handbrake changes are ignored.
    isChecked = true;
    leftLight3sWait_.stop();
    if (!isLeftLightOpened) {
        SetStep(Step::LeftLight, false);
        KouFen(K3KouFen::NotUseOrMisuseTurnLight);
    } else if (!isLeftLightOpened3s) {
        SetStep(Step::LeftLight, false);
        KouFen(K3KouFen::TurnLightLessThan3S);
    }
    // A fault may have released this examiner.
    if (!vehicle_) return;
    if (!lookedLeft) {
        SetStep(Step::LookLeft, false);
        KouFen(K3KouFen::NotLookaroundBeforeStarting);
    }
    if (!vehicle_) return;
    // A missing gear or handbrake step is marked but takes no points here.
    if (!isGearOne) SetStep(Step::Gear1, false);
    if (!isHandbreakDown) SetStep(Step::HandbreakDown, false);
}

void StartToGoExaminer::ReStart() {
    lookedLeft = isGearOne = isHandbreakDown = isLeftLightOpened = isLeftLightOpened3s = false;
    isFinished = isChecked = isBreakRemoved = isClutchRemoved = false;
    // A wait left over from the old run would otherwise pass the signal step in the new one.
    leftLight3sWait_.stop();
    ShowSteps();
}

void StartToGoExaminer::Release() {
    K3Examer::Release();
    leftLight3sWait_.stop();
}

}  // namespace vesk
