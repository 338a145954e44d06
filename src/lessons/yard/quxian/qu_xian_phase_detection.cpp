/*
 * Moves through the curve's phases by comparing the car's front, and at the end its back, with
 * fixed places in the curve's frame. Each call to Update tests only the threshold of the current
 * phase, so phases come in order and none is skipped.
 */
#include "lessons/yard/quxian/qu_xian_phase_detection.h"

namespace vesk {

QuXianPhaseDetection::QuXianPhaseDetection(VehicleInterface* vehicle, const QuXianEnvData* envData,
                                           StopTimingComponent*)
    : YardPhaseDetection(vehicle, envData, nullptr, "QuXian Phase: {}") {}

void QuXianPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    using P = QuXianPhase;
    const bool right = envData_->type == QuXianType::Right;
    const Vec3 front = local(vehicle_->front());
    // Across the item, towards the first bend's outside.
    const float across = right ? -front.z : front.z;
    switch (phase_) {
        case P::Invalid:
            if (front.x > kBeginFrontX) SwitchToPhase(P::Begin);
            break;
        case P::Begin:
            if (front.x > kInFrontX) SwitchToPhase(P::In);
            break;
        case P::In:
            if (front.x > 0) SwitchToPhase(P::ToAndTurnLeft);
            break;
        case P::ToAndTurnLeft:
            if (across > kTurnBackZ) SwitchToPhase(P::ToAndTurnBack);
            break;
        case P::ToAndTurnBack:
            if (across > kTurnRightZ) SwitchToPhase(P::ToAndTurnRight);
            break;
        case P::ToAndTurnRight:
            if (across > kRightTipZ) SwitchToPhase(P::TurnRightTip);
            break;
        case P::TurnRightTip:
            // Mirroring flips z only, so x keeps its sign, but each curve has its own limit: at x
            // = 4.5 a left curve moves on and a right one waits for 5.2.
            if (front.x > (right ? kRightFinishFrontX : kLeftFinishFrontX)) SwitchToPhase(P::ToFinish);
            break;
        case P::ToFinish:
            if (local(vehicle_->back()).x > envData_->height()) SwitchToPhase(P::Finish);
            break;
        default: break;
    }
}

}  // namespace vesk
