/*
 * Moves the turn's phase forward from the car's pose in the corner's frame. Each Update tests only
 * the current phase's exit condition, so no phase is skipped: a car first seen with its front at z
 * = -4 needs three calls to reach ToSteelLeft.
 */
#include "lessons/yard/zhijiao/zhi_jiao_phase_detection.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kNoLength = 1e-15f;  // a product of lengths below this has no direction
}  // namespace

float ZhiJiaoPhaseDetection::AngleBetween(Vec3 a, Vec3 b) {
    float lengths = glm::length(a) * glm::length(b);
    if (lengths < kNoLength) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

void ZhiJiaoPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    const bool left = envData_->type == ZhiJiaoType::Left;
    const float half = envData_->laneWidth / 2;
    switch (phase_) {
        case ZhiJiaoPhase::Invalid:
            if (local(vehicle_->front()).z > kBeginFrontZ) SwitchToPhase(ZhiJiaoPhase::Begin);
            break;
        case ZhiJiaoPhase::Begin:
            if (local(vehicle_->front()).z > kInFrontZ) SwitchToPhase(ZhiJiaoPhase::In);
            break;
        case ZhiJiaoPhase::In:
            if (local(vehicle_->front()).z > kToSteerFrontZ) SwitchToPhase(ZhiJiaoPhase::ToSteelLeft);
            break;
        case ZhiJiaoPhase::ToSteelLeft: {
            // The exit is -x on a left turn, so a car still heading up the lane along +z is at 90°
            // and waits here.
            Vec3 exit = envData_->ToWorldDir({left ? -1.0f : 1.0f, 0, 0});
            Vec3 heading = vehicle_->direction();
            bool noDirection = glm::length(heading) * glm::length(exit) < kNoLength;
            if (noDirection || AngleBetween(heading, exit) < kTurnedWithin) SwitchToPhase(ZhiJiaoPhase::ToSteelBack);
            break;
        }
        case ZhiJiaoPhase::ToSteelBack: {
            float backX = local(vehicle_->back()).x;
            // With a lane width of 4 and a roadHeight of 7, the tail must pass x = -5 on a left
            // turn, or 5 on a right one.
            if (left ? backX < half - envData_->roadHeight : backX > envData_->roadHeight - half)
                SwitchToPhase(ZhiJiaoPhase::Finish);
            break;
        }
        case ZhiJiaoPhase::Finish: break;
    }
}

}  // namespace vesk
