#pragma once
/// The model learner on a road among traffic, with an automatic car: it follows a way drawn on the ground (the
/// lane it is in, round the roundabout, out at its exit) by steering towards a point a little ahead, holds a road
/// pace with the throttle and the brake, keeps its distance from the car in front, and waits at the give-way line
/// until the ring is clear.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "learner/hands.h"

namespace vesk::learner {

/// Another car as the learner sees it.
struct OtherCar {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    float speed = 0;  ///< m/s
};

/// The learner's own car as it sees it.
struct OwnCar {
    Vec3 position{0};  ///< the middle between the axles
    Vec3 forward{0, 0, 1};
    float speed = 0;  ///< m/s, negative backing
};

class RoutePilot {
public:
    static constexpr float kCruise = 8;           ///< m/s on the arms
    static constexpr float kRingPace = 6;         ///< m/s round the ring
    static constexpr float kComfortBrake = 1.8f;  ///< m/s² the learner plans to stop with
    static constexpr float kGapAtStand = 6;       ///< m from its middle to the middle of a car it stops behind

    struct Way {
        std::vector<Vec3> points;  ///< the way, about half a metre apart
        std::vector<float> pace;   ///< m/s wanted at each point
        float giveWayAt = -1;      ///< m along the way where it waits for the ring to clear; -1 for none
    };

    /// `clear` answers whether the ring at the learner's way in is free to enter now.
    RoutePilot(Hands& hands, Way way, float wheelbase, float lockDegrees, std::function<bool()> clear);

    /// One frame of `seconds`.
    void update(const OwnCar& car, const std::vector<OtherCar>& others, float seconds);
    bool done() const { return along_ >= length_ - 0.5f; }
    float along() const { return along_; }
    std::string where() const;

private:
    float distanceAt(std::size_t i) const { return distances_[i]; }
    Vec3 pointAt(float s) const;
    float paceAt(float s) const;
    void locate(const OwnCar& car);

    Hands& hands_;
    Way way_;
    std::vector<float> distances_;
    float length_ = 0;
    float wheelbase_, lock_;
    std::function<bool()> clear_;
    std::size_t nearest_ = 0;
    float along_ = 0;
    bool entered_ = false;  ///< past the give-way line
    bool prepared_ = false;
    std::string doing_ = "getting ready";
};

}  // namespace vesk::learner
