#pragma once
/// The model learner's driving: it follows a planned route leg by leg with its hands on the controls. On each leg it
/// creeps at the engine's idle (no throttle, so no examiner hears one), steers the leg's wheel with a correction
/// for how far the car stands off the planned line and heading, and brakes so as to stand still where the leg ends
/// when the route asks for a stop or the direction changes. At a stand it puts in the gear and turns the wheel for
/// the next leg before it lets the car go. Between legs in one direction it turns the wheel on the move, centred
/// on the leg's end, so that it never stops where the item does not ask for it. It works the turn signal as the
/// instructor's lines say, pulls the handbrake at a stop where the instructor does, and moves off from such a stop
/// as from a hill: with a press of the throttle.

#include <string>
#include <vector>

#include "content/planner/timeline_writer.h"
#include "learner/hands.h"

namespace vesk::learner {

/// Holds a walking pace with no throttle: by the clutch's bite on a manual car, by a touch of the brake on an
/// automatic one. The engine's idle alone would carry the car on to nearly half as fast again.
class Creep {
public:
    static constexpr float kSpeed =
        0.83f;  ///< m/s: the engine's idle speed, which the car holds by itself once down to it
    /// How far the clutch may come down, or the brake go on, to hold the pace.
    static constexpr float kLowestBite = 0.3f;
    static constexpr float kMostBrake = 0.4f;

    explicit Creep(Hands& hands, float speed = kSpeed) : hands_(hands), speed_(speed) {}

    /// Below this share of the pace with nothing holding back, as up a slope, the throttle is pressed until the car
    /// is back up to this other share.
    static constexpr float kGasBelow = 0.5f;
    static constexpr float kGasUntil = 0.9f;
    static constexpr float kGasAfter = 0.8f;  ///< s below that share before the throttle goes on
    /// s below it and still slowing before the throttle goes on: where the idle pulls weakly, as the lorry's does on
    /// its large wheels, the car would stand still on a climb within `kGasAfter`.
    static constexpr float kGasWhenSlowingAfter = 0.1f;
    /// False: the idle alone carries the car, and the throttle is never touched, as on level ground with an
    /// automatic gearbox.
    bool throttleWhenSlow = true;

    /// Lets the car go: brake off, clutch up.
    void start();
    /// A frame of `seconds` at `speed` (m/s, either way).
    void update(float speed, float seconds);
    float speed() const { return speed_; }
    /// Whether it holds the throttle down.
    bool throttling() const { return gas_; }

private:
    void apply();

    Hands& hands_;
    float speed_;
    float hold_ = 1;  ///< 1 lets the idle drive fully, 0 holds back most
    bool gas_ = false;
    float slowFor_ = 0;     ///< s below the share with nothing holding back
    float slowingFor_ = 0;  ///< s of that in which the car has kept slowing
    float lastSpeed_ = 0;   ///< m/s, either way, at the last frame
};

/// The car as the learner sees it, in the item's area frame.
struct CarSeen {
    planner::CarPose pose;
    float speed = 0;  ///< m/s, negative backing
};

class Pilot {
public:
    /// `carLockDegrees`: the road wheels' angle at full lock of the car being driven; `pace`: m/s it keeps to, the
    /// idle's creep in the items, faster on the lanes between them.
    Pilot(Hands& hands, planner::Plan plan, float carLockDegrees, float pace = Creep::kSpeed);

    /// One frame of `seconds`: looks at the car and moves the fingers.
    void update(const CarSeen& car, float seconds);
    bool done() const { return stage_ == Stage::Done; }
    /// Brings the car to a stand wherever it is and pulls the handbrake; true once it is parked so.
    bool park(const CarSeen& car, float seconds);
    /// Where on the route it is, in words, for a report.
    std::string where() const;

    /// Whether it touches the throttle as it moves off from each stand, as many learners do; the examiners hear
    /// each touch.
    bool throttleOnMoveOff = false;
    /// Whether it leaves the throttle alone throughout and lets the idle carry the car (see
    /// `Creep::throttleWhenSlow`).
    bool creepAlone = false;

    int leg() const { return leg_; }
    int legs() const { return static_cast<int>(route_.legs.size()); }
    /// m off the planned line of the rear axle at the last look (positive to the right), and the worst so far.
    float offset() const { return offset_; }
    float worstOffset() const { return worstOffset_; }
    const planner::LearnerRoute& route() const { return route_; }

private:
    enum class Stage : std::uint8_t { Prepare, Go, Braking, Stand, Done };

    /// What the route asks of the switches at a point of a leg: the controls of an instructor's line.
    struct Action {
        int leg = 0;
        float distance = 0;  ///< m into the leg; 0 or less acts before the car moves off
        planner::Controls controls;
    };

    struct Sample {
        float s = 0;  ///< m along the leg
        Vec2 rear{0.0f};
        float heading = 0;
    };

    void buildSamples();
    void buildActions();
    /// Works the switches whose point the car has reached.
    void act();
    /// Where the car's rear axle is along the current leg, m; updates the offset and the heading error.
    float progress(const CarSeen& car);
    bool stopsAfter(int leg) const;
    GearEnum gearFor(const planner::RouteLeg& leg);
    /// The wheel for the leg's curvature plus the correction, -1..1.
    float steering(const planner::RouteLeg& leg, float headingError) const;
    void prepare(const CarSeen& car, float seconds);
    void go(const CarSeen& car, float seconds);
    void brakeHard();
    /// The turn signal as the plan has it at `distance` m into leg `leg`; changed only when the plan changes it, so
    /// that a stalk the wheel has put back is not put on again.
    void signal(int leg, float distance);
    void hillStart(const CarSeen& car, float seconds);

    Hands& hands_;
    Creep creep_;
    planner::Plan plan_;
    planner::LearnerRoute route_;
    float carLock_;
    Stage stage_ = Stage::Prepare;
    int leg_ = 0;
    std::vector<Sample> samples_;
    std::vector<Action> actions_;
    std::size_t nextAction_ = 0;
    std::size_t nearest_ = 0;
    float along_ = 0, offset_ = 0, worstOffset_ = 0, headingError_ = 0;
    float standFor_ = 0;  ///< s still to stand
    float stillFor_ = 0;  ///< s the car has stood still
    float settle_ = 0;    ///< s the controls have been set at a stand
    bool throttleTouched_ = false;
    int signalWanted_ = 0;
    bool hillStart_ = false;      ///< moving off from a stop held on the handbrake
    bool fromHandbrake_ = false;  ///< the handbrake was let off at this stand
    float throttleFor_ = 0;       ///< s the throttle has been held for it
};

}  // namespace vesk::learner
