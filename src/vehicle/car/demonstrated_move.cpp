/*
 * Turns a track's cumulative distance and steering into per-frame moves. The caller picks a
 * detailed type with moveTypeOf, passes it to start when it changes, then calls step each frame;
 * step remembers the last distance and the radius of the current turn.
 */
#include "vehicle/car/demonstrated_move.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "vehicle/input/car_utils.h"

namespace vesk {

namespace {
constexpr float kFullTurn = 360.0f;  // degrees
}  // namespace

DetailedMoveType DemonstratedMove::moveTypeOf(CarMoveType move, float s) {
    switch (move) {
        case CarMoveType::Backward:
            if (std::abs(s) < kBackwardStraight) return DetailedMoveType::Backward;
            return s < 0 ? DetailedMoveType::BackwardLeft : DetailedMoveType::BackwardRight;
        case CarMoveType::Forward:
            if (std::abs(s) < kForwardStraight) return DetailedMoveType::Forward;
            return s < 0 ? DetailedMoveType::ForwardLeft : DetailedMoveType::ForwardRight;
        default: log::error("Car movetype unsupported."); return DetailedMoveType::Invalid;
    }
}

void DemonstratedMove::start(CarMoveType move, DetailedMoveType detailed) {
    // The distance is kept when only the steering side changes, as from Forward to ForwardLeft,
    // because the track goes on counting; zeroing it would replay the whole run in one step.
    if (move != move_) {
        movedDistance_ = 0;
        move_ = move;
    }
    detailed_ = detailed;
    forgetCentre();
}

void DemonstratedMove::forgetCentre() {
    preSteeringWheel_ = kNoSteering;
    preTurnRadius_ = kNoSteering;
}

bool DemonstratedMove::backward() const {
    return detailed_ == DetailedMoveType::Backward || detailed_ == DetailedMoveType::BackwardLeft ||
           detailed_ == DetailedMoveType::BackwardRight || detailed_ == DetailedMoveType::Invalid;
}

DemonstratedMove::Step DemonstratedMove::step(float distance, float s, float wheelBase, float maxSteerAngle,
                                              float wheelCircumference) {
    Step out;
    // A distance that falls back gives a step of 0, and counting goes on from the lower value.
    out.distance = std::max(0.0f, distance - movedDistance_);
    movedDistance_ = distance;
    out.straight = detailed_ == DetailedMoveType::Forward || detailed_ == DetailedMoveType::Backward;
    if (!out.straight) {
        const bool right = detailed_ == DetailedMoveType::ForwardRight || detailed_ == DetailedMoveType::BackwardRight;
        // kNoSteering lies outside -1..1, so the first turning step after start always places a
        // centre.
        if (s != preSteeringWheel_) {
            const float radius = CarUtils::GetTurningRadius(wheelBase, std::abs(s) * maxSteerAngle);
            out.placeCentre = true;
            out.centreSide = right ? radius : -radius;
            preSteeringWheel_ = s;
            preTurnRadius_ = radius;
        }
        // Arc length over circumference gives the angle: 1.57 m at a radius of 5 m is about 18
        // degrees. Reversing swaps the sense, so backing to the right turns the car left.
        out.turn = out.distance * kFullTurn / (2 * kPi * preTurnRadius_);
        if (detailed_ == DetailedMoveType::ForwardLeft || detailed_ == DetailedMoveType::BackwardRight)
            out.turn = -out.turn;
    }
    const float roll = out.distance * kFullTurn / wheelCircumference;
    out.roll = backward() ? -roll : roll;
    return out;
}

}  // namespace vesk
