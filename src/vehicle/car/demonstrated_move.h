#pragma once
/// The dead reckoning that a demonstration drives a car by, shared by the lesson car and the puppet car. A timeline
/// gives a direction, the distance run since that direction began and a steering value -1..1; each step becomes a
/// run along the car's heading or an arc about a centre on the line of the rear axle, at the radius the steering
/// gives. The centre is placed anew whenever the steering changes and forgotten whenever a move starts, so that a
/// car placed anew never swings round a point from before.

#include <cstdint>

namespace vesk {

enum class CarMoveType : std::int32_t { Forward = 0, Backward = 1, Invalid = 2 };

enum class DetailedMoveType : std::int32_t {
    Forward,
    Backward,
    ForwardLeft,
    ForwardRight,
    BackwardLeft,
    BackwardRight,
    Invalid
};

class DemonstratedMove {
public:
    static constexpr float kNoSteering = 99;            ///< no turning centre placed yet
    static constexpr float kForwardStraight = 0.0003f;  ///< |steering| below which a forward move is straight
    static constexpr float kBackwardStraight = 0.01f;   ///< likewise backward

    /// What one step of the track asks of the car.
    struct Step {
        float distance = 0;        ///< m run since the last step, never negative
        bool straight = true;      ///< along the heading (backward on a backward move); else round the centre
        bool placeCentre = false;  ///< the steering changed: put the centre `centreSide` m to the car's right
        float centreSide = 0;      ///< m from the middle of the rear axle along the car's right; negative is left
        float turn = 0;            ///< degrees about up this step, positive turning right as seen from above
        float roll = 0;            ///< degrees the wheels turn this step, negative going back
    };

    static DetailedMoveType moveTypeOf(CarMoveType move, float steering);

    /// Begins a move: a new direction counts its distance from 0, and any centre is forgotten.
    void start(CarMoveType move, DetailedMoveType detailed);
    /// The next centre is placed anew, wherever the steering stands.
    void forgetCentre();
    /// One frame of the track: `distance` is cumulative within the clip. Call `start` first when `moveTypeOf` differs
    /// from `detailed()`.
    Step step(float distance, float steering, float wheelBase, float maxSteerAngle, float wheelCircumference);

    CarMoveType move() const { return move_; }
    DetailedMoveType detailed() const { return detailed_; }
    bool backward() const;

private:
    CarMoveType move_ = CarMoveType::Invalid;
    DetailedMoveType detailed_ = DetailedMoveType::Invalid;
    float movedDistance_ = 0;
    float preSteeringWheel_ = kNoSteering;
    float preTurnRadius_ = kNoSteering;
};

}  // namespace vesk
