#pragma once
/// A manoeuvre as the demonstrator drives it: straights and arcs forward or backward, stands where the wheel is
/// turned or the gear changed, the controls at each point, and the instructor's lines, each spoken at the moment a
/// mark of the ground meets a point of the car. Poses are in an item's area frame, on the ground plane (x, z); the car
/// moves as the lesson car's dead reckoning does: straight along its axis, or round a circle through the middle of
/// its rear axle.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vesk::content {
struct CarDimensions;
}

namespace vesk::planner {

enum class Direction : std::uint8_t { Forward, Backward };

/// Where the car stands: its origin (midway between the axles) and where its nose points.
struct CarPose {
    Vec2 position{0.0f};  ///< (x, z), m
    float heading = 0;    ///< rad, clockwise from +z seen from above

    Vec2 forward() const { return {std::sin(heading), std::cos(heading)}; }
    Vec2 right() const { return {std::cos(heading), -std::sin(heading)}; }
    /// A point given in the car's frame (x right, z forward) in the area.
    Vec2 toArea(Vec2 local) const { return position + right() * local.x + forward() * local.y; }
};

/// The points of the car that the plan and the examiner look at.
enum class CarPoint : std::uint8_t {
    Front,
    Back,
    Left,
    Right,
    LeftMirrorBottom,
    FrontLeftWheel,
    FrontRightWheel,
    BackLeftWheel,
    BackRightWheel,
};

/// The car's outline and reference points in its own frame (x right, z forward, origin midway between the axles).
struct CarShape {
    float wheelbase = 2.623602f;  ///< m
    float track = 1.5f;           ///< m
    float halfWidth = 0.875f;     ///< m
    float frontZ = 2.2618f;       ///< m, front bumper
    float backZ = -2.2382f;       ///< m, rear bumper
    float mirrorZ = 0.75f;        ///< m, the door mirrors
    float mirrorOut = 0.12f;      ///< m beyond the body side
    /// m behind the door mirrors where the lower edge of a mirror's picture meets the ground, in the middle of the
    /// picture: a line across the car's way shows at that edge once it lies so far behind the mirror.
    float mirrorSight = 1.2033f;
    /// Where the driver's sight line past the mark at the left mirror's lower edge meets level ground: m ahead of
    /// the front bumper, and x. A line across the car's way that reaches so far out is seen to touch that edge
    /// once it lies there.
    float mirrorLineAhead = 1.0382f;
    float mirrorLineX = -3.19f;
    float steeringWheelX = -0.37f;  ///< m across the car to the steering wheel, left negative
    /// Only the tyres may not touch a line, as for the lorry, whose body overhangs them far: the outline that the
    /// plans keep off the lines is then the one round the four tyres.
    bool judgedByWheels = false;
    float tyreHalfWidth = 0.15f;  ///< m
    float tyreRadius = 0.5f;      ///< m

    static CarShape of(const content::CarDimensions& dims);

    Vec2 point(CarPoint p) const;
    /// Front left, front right, back right, back left: of the body, or round the tyres when judged by them.
    std::array<Vec2, 4> body() const;
    float rearAxleZ() const { return -wheelbase / 2; }
};

/// What the gear lever is set to, whatever the gearbox: the writer makes it first gear or D, reverse or neutral.
enum class GearIntent : std::uint8_t { Forward, Reverse, Neutral };

/// One straight or arc. An arc is driven at a steady steering value; its length is the way of the rear axle.
struct Move {
    Direction direction = Direction::Forward;
    float steering = 0;  ///< -1 (full left) .. 1 (full right); 0 is straight
    float length = 0;    ///< m

    bool straight() const;
};

/// The car stands still: the wheel may turn to a new value meanwhile, and the gear may change.
struct Hold {
    float seconds = 0.6f;                 ///< at least; the writer may stand longer to let a line be spoken
    float steeringTo = 0;                 ///< the wheel's value when the stand ends
    std::optional<GearIntent> gear = {};  ///< a change of gear during the stand
    bool required = false;                ///< a stop the item asks for (the learner must stand here too)
};

struct Step {
    enum class Kind : std::uint8_t { Move, Hold };
    Kind kind = Kind::Move;
    Move move = {};
    Hold hold = {};

    static Step drive(Move m) { return {Kind::Move, m, {}}; }
    static Step stand(Hold h) { return {Kind::Hold, {}, h}; }
};

/// When a line is spoken: as its step begins, or in a move at the instant a point of the car crosses a line of the
/// ground (x = value or z = value in the area).
struct CueEvent {
    enum class Kind : std::uint8_t { StepStart, PointCrosses };
    Kind kind = Kind::StepStart;
    CarPoint point = CarPoint::Front;
    bool alongX = false;  ///< the line is x = value; else z = value
    float value = 0;      ///< m
};

/// What the demonstrator does with the switches and levers as a line is spoken; unset ones stay as they are.
struct Controls {
    std::optional<int> turnSignal = {};  ///< -1 left, 0 off, 1 right
    std::optional<bool> headlight = {};
    std::optional<bool> handbrake = {};
    bool horn = false;  ///< a short press
    /// The driver glances out to a side (-1 left, 1 right) and back, fully round as the line is said: at a mark
    /// that the view ahead does not take in, such as the right door mirror.
    int glance = 0;

    bool any() const { return turnSignal || headlight || handbrake || horn || glance != 0; }
};

/// An instructor's line; the automatic gearbox may say it otherwise.
struct Cue {
    int step = 0;  ///< the step it belongs to
    CueEvent event;
    std::string text;
    std::string automaticText = {};  ///< empty: the same for both gearboxes
    Controls controls = {};

    const std::string& textFor(bool automatic) const {
        return automatic && !automaticText.empty() ? automaticText : text;
    }
};

class Plan {
public:
    CarShape car;
    float lockDegrees = 35;  ///< road-wheel angle at full steering
    CarPose start;           ///< where the car is placed, wheels straight
    GearIntent startGear = GearIntent::Forward;
    std::vector<Step> steps;
    std::vector<Cue> cues;

    /// m, of the rear axle at steering `s`; infinite for straight.
    float turningRadius(float s) const;
    /// The pose `distance` metres into `move`, from `from`.
    CarPose advance(const CarPose& from, const Move& move, float distance) const;
    /// The pose at the start of each step, and at the end of the last as one more.
    std::vector<CarPose> poses() const;
    CarPose end() const { return poses().back(); }
    /// The move length where the event of a PointCrosses cue happens, from the start of its move; empty when the
    /// point never crosses in that move.
    std::optional<float> eventDistance(const Cue& cue) const;

    /// Arcs by their swept angle at full lock.
    Move arc(Direction direction, float steering, float degrees) const;
    int add(Step step) {
        steps.push_back(step);
        return static_cast<int>(steps.size()) - 1;
    }
    void say(int step, std::string text, std::string automaticText = {}) {
        cues.push_back({step, {}, std::move(text), std::move(automaticText)});
    }
    void sayWhen(int step, CueEvent event, std::string text, std::string automaticText = {}) {
        cues.push_back({step, event, std::move(text), std::move(automaticText)});
    }
    /// A line with what the demonstrator does as he says it.
    void act(int step, CueEvent event, Controls controls, std::string text, std::string automaticText = {}) {
        cues.push_back({step, event, std::move(text), std::move(automaticText), controls});
    }
};

/// A pose along a plan, and whether the car stands there.
struct PoseSample {
    int step = 0;
    CarPose pose;
    bool standing = false;
    float distance = 0;  ///< m into its move
};

/// The switches as the car reaches `distance` m into `step`: every line said up to there has acted.
struct SwitchesAt {
    int turnSignal = 0;
    bool headlight = false;
    bool handbrake = false;
    int hornPresses = 0;
};
SwitchesAt switchesAt(const Plan& plan, int step, float distance);

/// The item's spawn point as a pose, wheels straight (rotation about y in degrees).
CarPose poseOf(const Vec3& position, const Vec3& rotation);

/// Poses along every move `spacing` metres apart (both ends included), and one at each stand.
std::vector<PoseSample> samplePoses(const Plan& plan, float spacing);

/// A phase of an item reached along a plan, and whether the examiner's check there passed.
struct PhaseReached {
    int phase = 0;
    int step = -1;
    bool passed = true;
};

/// The same manoeuvre mirrored left for right (x negated): for an item laid out the other way round.
Plan mirrored(const Plan& plan);

/// Metres as an instructor says them, in characters ("一米三", "两米", "零点五米"), to a tenth.
std::string sayMetres(float metres);

}  // namespace vesk::planner
