/*
 * Works out the turn-around phase from the car's front and back points in the area's local frame.
 * Update moves forward one phase at a time: the front's z brings the first two changes, heading
 * and tail position together the last. Finish has no way out in Update.
 */
#include "lessons/yard/narrowroad/narrow_road_turn_around_phase_detection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace vesk {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

float NarrowRoadTurnAroundPhaseDetection::SignedAngle(Vec3 from, Vec3 to) {
    float lengths = glm::length(from) * glm::length(to);
    // A zero length would make the division below undefined.
    if (lengths <= 0) return 0;
    float angle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
    return glm::cross(from, to).y < 0 ? -angle : angle;
}

void NarrowRoadTurnAroundPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case NarrowRoadTurnAroundPhase::Invalid:
            if (local(vehicle_->front()).z > 0) SwitchToPhase(NarrowRoadTurnAroundPhase::Begin);
            break;
        case NarrowRoadTurnAroundPhase::Begin:
            if (local(vehicle_->front()).z > envData_->toTurnLine)
                SwitchToPhase(NarrowRoadTurnAroundPhase::ToTurnAround);
            break;
        case NarrowRoadTurnAroundPhase::ToTurnAround: {
            Vec3 front = local(vehicle_->front()), back = local(vehicle_->back());
            // The way back is local -z, since the car enters towards +z; a car pointing straight
            // back gives 0, and one still pointing in gives 180.
            float angle = SignedAngle(front - back, {0, 0, -1});
            float line = envData_->toTurnLine;
            // The tail is the last part to return over the line, so testing it means the whole car
            // is back, with 3 m to spare.
            if (angle > -kFacingBackWithin && angle < kFacingBackWithin && back.z < line - kBackShortOfLine) {
                log::info("finish localZ: {}, {}", back.z, line);
                SwitchToPhase(NarrowRoadTurnAroundPhase::Finish);
            }
            break;
        }
        case NarrowRoadTurnAroundPhase::Finish: break;
    }
}

}  // namespace vesk
