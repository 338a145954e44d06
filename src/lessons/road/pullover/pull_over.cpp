/*
 * Judges a stop at the roadside and plays the closing steps of its demonstration. Car events from
 * the VehicleStateShadow bus set flags, while Update watches position and speed and decides when
 * CheckStatus turns those flags into steps and faults. The check is made once per run, after a
 * long enough stand or at the item's end. A fault may release the examiner, so vehicle_ is tested
 * again after the check.
 */
#include "lessons/road/pullover/pull_over.h"

#include <cmath>

#include "engine/core/clock.h"
#include "foundation/data/context.h"
#include "foundation/ui/popups.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

PullOverExaminer::PullOverExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData) {
    auto& bus = VehicleStateShadow::Instance();
    listens_ += bus.turnLightStateChangeCallback.connect([this](TurnLightState s) { OnLightStateChanged(s); });
    listens_ += bus.lookRightCallback.connect([this] {
        if (!isStarted || isChecked) return;
        isLookedRight = true;
        SetStep(Step::LookRight, true);
    });
    listens_ += bus.handBreakChangeCallback.connect([this](bool pulled) { OnHandbreakChanged(pulled); });
}

K3StepTable PullOverExaminer::GetCheckSteps() {
    return {{Step::LookRight, "右回看"},
            {Step::RightLight, "右转灯"},
            {Step::Less30CM, "30厘米"},
            {Step::HandbreakUp, "拉手刹"}};
}

void PullOverExaminer::Update() {
    if (isFinish || !envData_ || !vehicle_) return;
    constexpr auto kLesson = LessonType::PullOver;
    if (!isStarted && envData_->PointIn(frontPos(), kLesson)) {
        isStarted = true;
        ShowSteps(kLesson, GetCheckSteps());
    }
    if (!isStarted) return;
    float v = speed();
    if (v < CarUtils::kStoppedSpeed) {
        // A car already standing when the item starts is not timed until it has gone above 1 km/h;
        // without this it would be judged for a stop it did not make.
        if (isVehicleStarted) {
            vehicleStoppedTime += Clock::main().deltaTime();
            // A car that moves off after standing 2.2 s has been checked but its run has not
            // ended: the timer goes back to 0, and the next stand of 2.5 s ends the run without a
            // second check.
            if (vehicleStoppedTime > kCheckAfter && !isChecked) {
                isPullOver = true;
                CheckStatus();
            }
            if (vehicle_ && vehicleStoppedTime > kFinishAfter) {
                SetFinish();
                return;
            }
        }
    } else if (v > kMovedSpeed) {
        vehicleStoppedTime = 0;
        isVehicleStarted = true;
        isPullOver = false;
    }
    if (!vehicle_ || !envData_->IsOutEnd(frontPos(), kLesson)) return;
    // isPullOver is set just before the check of a stand, so here it is still false and the
    // missing stop is a fault.
    if (!isChecked) CheckStatus();
    if (vehicle_) SetFinish();
}

void PullOverExaminer::OnLightStateChanged(TurnLightState state) {
    if (state != TurnLightState::Right) {
        // The count breaks off but isRightLightOpend stays, so a signal of 1 s is judged as too
        // short, not as missing.
        if (rightLightChecker_) rightLightChecker_->Cancel();
        return;
    }
    if (!isStarted || isChecked) return;
    isRightLightOpend = true;
    rightLightChecker_ = std::make_unique<LightChecker>([this] {
        if (isChecked) return;
        isRightLightOpend3s = true;
        SetStep(Step::RightLight, true);
    });
}

void PullOverExaminer::OnHandbreakChanged(bool pulled) {
    if (!pulled) return;
    // Letting the handbrake off again does not clear this. Pulling it while rolling still counts,
    // but also shows the message.
    isHandbreakUp = true;
    SetStep(Step::HandbreakUp, true);
    if (!(speed() < CarUtils::kStoppedSpeed)) ui::PopupMessage::Show(kRollingHandbrake);
}

void PullOverExaminer::CheckStatus() {
    isChecked = true;
    // Each fault may end the run; what is left is judged only while the examiner still serves it.
    auto raise = [this](K3KouFen code) {
        if (vehicle_) KouFen(code);
    };
    if (!isPullOver) raise(K3KouFen::NotPullOverInPrescribedDistance);
    if (!isLookedRight) {
        SetStep(Step::LookRight, false);
        raise(K3KouFen::NotLookAroundTrafficBeforeStop);
    }
    if (!isRightLightOpend) {
        SetStep(Step::RightLight, false);
        raise(K3KouFen::NotUseOrMisuseTurnLight);
    } else if (!isRightLightOpend3s) {
        SetStep(Step::RightLight, false);
        raise(K3KouFen::TurnLightLessThan3S);
    }
    // The sign of the distance is dropped. 0.30 m passes, 0.40 m takes the 30 to 50 cm fault and
    // 0.60 m the one above 50 cm.
    float d = vehicle_ ? std::abs(envData_->DistanceToRoadEdge(rightPos(), LessonType::PullOver)) : 0;
    if (d > kNearToEdge) {
        SetStep(Step::Less30CM, false);
        raise(K3KouFen::MoreThan50cmAfterStopping);
    } else if (d > kCloseToEdge) {
        SetStep(Step::Less30CM, false);
        raise(K3KouFen::MoreThan30cmLess50cmAfterStopping);
    } else {
        SetStep(Step::Less30CM, true);
    }
    if (!isHandbreakUp) {
        SetStep(Step::HandbreakUp, false);
        raise(K3KouFen::NotHandbreakAfterParking);
    } else {
        SetStep(Step::HandbreakUp, true);
    }
}

void PullOverExaminer::SetFinish() {
    isFinish = true;
    Finish();
}

void PullOverExaminer::ReStart() {
    isRightLightOpend = isRightLightOpend3s = isStarted = isFinish = isChecked = false;
    isLookedRight = isPullOver = isHandbreakUp = isVehicleStarted = false;
    if (rightLightChecker_) rightLightChecker_->Cancel();
    vehicleStoppedTime = 0;
}

void PullOverExaminer::Release() {
    K3Examer::Release();
    if (rightLightChecker_) rightLightChecker_->Cancel();
}

// --- Demonstration ---

void PullOverEducation::PostUpdate(std::function<void()> callback) {
    closing_ = closing(std::move(callback));
}

// The callback is taken by value so that it lives through the waits, and the vehicle is fetched
// again after the first one because it may be gone by then. The two waits add up to 2.5 s, and the
// callback runs with or without a vehicle.
Task<> PullOverEducation::closing(std::function<void()> callback) {
    auto* v = Context::vehicle.get();
    if (v) v->SetHandBreakUI(1);
    co_await Seconds(kHandbrakeToNeutral);
    if ((v = Context::vehicle.get())) v->SetGearUI(0);
    co_await Seconds(kNeutralToFinish);
    if (callback) callback();
}

void PullOverEducation::ReStart() {
    // Stopped first, so that the old run's callback cannot arrive in the new one.
    closing_.stop();
    K3Education::ReStart();
}

void PullOverEducation::Release() {
    closing_.stop();
    K3Education::Release();
}

void PullOver::CreateUIConfig() {
    K3::CreateUIConfig();
    if (mode == LessonMode::Education) uiConfig->gear = GearEnum::Gear1;
}

}  // namespace vesk
