#pragma once
/// The model learner on the town's roads: it follows a route of the car's middle at a steady road speed, slowing
/// for bends and to stand before a stop line while the light is against it, and does what the item asks as it
/// passes each place (a look, the turn signal, a touch of the brake). It steers for a point a little ahead on the
/// route and drives with the throttle and brake; a manual car goes in second gear with the clutch up.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "learner/hands.h"

namespace vesk::learner {

struct RoadAct {
    enum Kind : std::uint8_t { LookLeft, LookRight, SignalLeft, SignalRight, SignalOff, Brake };
    float at = 0;  ///< m along the route
    Kind kind = LookLeft;
};

struct RoadPlan {
    std::vector<Vec3> points;   ///< the route of the car's middle, in the world
    std::vector<RoadAct> acts;  ///< in route order
    float cruise = 5.5f;        ///< m/s on the straight
    /// m along the route where the car's middle must stand while the light is against it.
    std::optional<float> holdAt;
};

class RoadPilot {
public:
    static constexpr float kSideGrip = 1.2f;     ///< m/s² across the car in a bend
    static constexpr float kSlowest = 1.6f;      ///< m/s in the tightest bend
    static constexpr float kEasing = 1.2f;       ///< m/s² of slowing ahead of a bend or a stop
    static constexpr float kBrakeTouch = 0.35f;  ///< s of a brake press that the item asks for
    static constexpr float kStep = 0.5f;         ///< m between the route's samples

    /// `mayGo`: whether the light the car approaches lets it on; none lets it always.
    RoadPilot(Hands& hands, RoadPlan plan, float lockDegrees, float wheelbase, std::function<bool()> mayGo = {});

    /// One frame: the car's middle, its heading and its speed (m/s) as the learner sees them.
    void update(Vec3 position, Vec3 forward, float speed, float seconds);
    /// The whole route driven and the car standing at its end.
    bool done() const { return stage_ == Stage::Done; }
    float along() const { return along_; }
    float length() const { return samples_.empty() ? 0 : samples_.back().s; }
    /// m off the route at the last look, and the worst so far.
    float offset() const { return offset_; }
    float worstOffset() const { return worstOffset_; }
    std::string where() const;

private:
    enum class Stage : std::uint8_t { Prepare, Drive, Done };
    struct Sample {
        float s = 0;
        Vec3 p{0};
        float vmax = 0;  ///< m/s allowed here
    };

    void buildSamples();
    void prepare(float seconds);
    void act(const RoadAct& a);
    float targetSpeed() const;
    Vec3 pointAt(float s) const;

    Hands& hands_;
    RoadPlan plan_;
    float lock_, wheelbase_;
    std::function<bool()> mayGo_;
    std::vector<Sample> samples_;
    Stage stage_ = Stage::Prepare;
    std::size_t nearest_ = 0;
    std::size_t nextAct_ = 0;
    float along_ = 0, offset_ = 0, worstOffset_ = 0;
    float prepareFor_ = 0;  ///< s spent getting ready
    float brakeFor_ = 0;    ///< s the item's brake press still lasts
    float speed_ = 0;
};

}  // namespace vesk::learner
