#pragma once
/// The model learner on the road: it drives an item the way its demonstration showed, along the demonstrated path at
/// the demonstrated pace, and works the controls the demonstration worked where it worked them: looks, the turn
/// signal, the gears, a touch of the brake, the handbrake. It moves off as a learner is taught (look, signal,
/// gear, handbrake, then the throttle), steers by aiming at a point of the path ahead, holds the pace with the
/// throttle, and at the end brakes to a stand, on the handbrake where the item ends standing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "foundation/data/traffic_light_state.h"
#include "learner/hands.h"
#include "vehicle/car/demo_path.h"

namespace vesk::learner {

/// The car as the learner sees it, in the world.
struct RoadCarSeen {
    Vec3 position{0};  ///< midway between the axles
    Vec3 forward{0, 0, 1};
    float speed = 0;  ///< m/s, negative backing
};

/// What the learner does at a place of the path.
struct RoadStep {
    enum class Kind : std::uint8_t { Look, Signal, Shift, Brake, Handbrake };
    float at = 0;  ///< m of the car front along the path
    Kind kind = Kind::Look;
    int value = 0;  ///< look: -1 left, 1 right; signal: a `TurnLightState`; shift: a gear number; handbrake: pulled
};

/// A demonstration read as a learner's plan.
struct RoadPlan {
    std::vector<Vec3> path;                      ///< every metre
    std::vector<std::pair<float, float>> speed;  ///< (m along the path, m/s)
    std::vector<RoadStep> steps;                 ///< in path order
    bool endsStanding = false;                   ///< the item is judged at a stand at the path's end
    /// m of the car front along the path to a stop line with a traffic light, where the learner stands while the
    /// light is against it; none without one.
    std::optional<float> stopLine;

    /// The demonstration's path, pace and cues. The item starts `startAt` m along the path (its front passes
    /// there); what the demonstration does before, at once from its spawn point, the learner does just inside.
    static RoadPlan of(const EduPathData& demonstration, float startAt, bool endsStanding);
};

class RoadPilot {
public:
    static constexpr float kWheelbase = 2.62f;  ///< m, the saloon's
    static constexpr float kHalfWheelbase = 1.31f;
    static constexpr float kFrontOffset = 2.26f;  ///< m from the car's middle to its front point

    RoadPilot(Hands& hands, RoadPlan plan, float lockDegrees);

    /// The light the learner sees ahead (Invalid while none shows); unset, it reads every light as green. With
    /// `ignore` it drives on whatever the light shows, as a faulty learner would.
    void watchLight(std::function<TrafficLightState()> seen, bool ignore = false) {
        lightSeen_ = std::move(seen);
        ignoreLight_ = ignore;
    }
    /// Whether it has stood at a red or yellow light in this drive.
    bool waitedAtLight() const { return waitedAtLight_; }

    void update(const RoadCarSeen& car, float seconds);
    /// Driven to the end of the path and standing (on the handbrake where the item ends so).
    bool done() const { return stage_ == Stage::Done; }
    bool park(const RoadCarSeen& car, float seconds);
    std::string where() const;
    float along() const { return along_; }

private:
    enum class Stage : std::uint8_t { Prepare, Go, Stopping, Done };
    enum class Shifting : std::uint8_t { None, ClutchDown, Lever, ClutchUp };

    float progress(const RoadCarSeen& car);
    float targetSpeed(float at) const;
    void steer(const RoadCarSeen& car);
    void doStep(const RoadStep& step);
    void holdPace(const RoadCarSeen& car, float target, float seconds);
    GearEnum gearOf(int number);
    void startShift(GearEnum gear);
    void shiftWork();
    /// Whether the light holds the car at the stop line now; stands it there if so.
    bool holdAtLight(const RoadCarSeen& car);

    Hands& hands_;
    RoadPlan plan_;
    float lock_;
    Stage stage_ = Stage::Prepare;
    std::size_t nextStep_ = 0;
    std::size_t nearest_ = 0;
    float along_ = 0;       ///< m of the car front along the path
    float offset_ = 0;      ///< m off the path, right positive
    float waited_ = 0;      ///< s in the present wait
    float signalWait_ = 0;  ///< s still to wait with the signal on before moving off
    float brakeFor_ = 0;    ///< s the brake is still touched
    float stillFor_ = 0;    ///< s standing
    Shifting shifting_ = Shifting::None;
    GearEnum shiftTo_ = GearEnum::Count;
    int prepareStage_ = -1;
    TurnLightState wantSignal_ = TurnLightState::Off;
    std::function<TrafficLightState()> lightSeen_;
    bool ignoreLight_ = false;
    bool holding_ = false;
    bool waitedAtLight_ = false;
};

}  // namespace vesk::learner
