#include "content/planner/side_parking.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "content/planner/painted_lines.h"

namespace vesk::planner {

namespace {

constexpr float kBeginFrontZ = -11.5f, kInFrontZ = -7.79f, kToStopFrontZ = 3.0f;
constexpr float kSteerBackX = -0.94f, kFullLeftWheelX = -0.8f, kParkWheelX = 0.1f, kOutFrontX = -0.5f;
constexpr float kFinishBeyond = 1.0f;   // m of the rear past the stop line that end the item
constexpr float kStopBeyond = 1.0f;     // m further before the car stops
constexpr float kWheelStand = 0.8f;     // s, short of a stay the examiner counts
constexpr float kGearStand = 2.5f;      // s for a required stop with a change of gear
constexpr float kLastStand = 1.0f;      // s
constexpr float kPastTheLine = 0.3f;    // m the front wheels stop beyond the stop line
constexpr float kBayMargin = 0.25f;     // m the body keeps inside the bay's open side
constexpr float kLaneSteering = 0.2f;   // of full lock, to move over in the lane: the nose swings wide
constexpr float kAligned = 0.15f;       // m; closer than this a mark is on its line
constexpr float kSearchSpacing = 0.1f;  // m
constexpr float kTraceSpacing = 0.02f;  // m

struct Shape {
    float laneX;   // m, the car's origin while it drives along the lane
    float parkX;   // m, its origin in the bay
    float parkZ;   // m
    float inDeg;   // degrees of each full-lock arc going in
    float outDeg;  // of each going out
};

/// The straight between two equal full-lock arcs of `degrees` that moves the car `shift` m across; negative when
/// the arcs alone move it further.
float straightBetween(float radius, float shift, float degrees) {
    float a = degrees * kDegToRad;
    return (std::abs(shift) - 2 * radius * (1 - std::cos(a))) / std::sin(a);
}

Plan build(const CheFangEnvData& env, const CarShape& car, CarPose start, const Shape& shape) {
    Plan plan;
    plan.car = car;
    plan.start = start;
    using P = CarPoint;
    using Kind = CueEvent::Kind;
    const float R = plan.turningRadius(1), half = car.wheelbase / 2;
    auto stand = [&](float steeringTo, float seconds = kWheelStand, bool required = false,
                     std::optional<GearIntent> gear = {}) {
        return plan.add(Step::stand({seconds, steeringTo, gear, required}));
    };
    auto drive = [&](Direction d, float steering, float length) {
        if (length < 0) throw std::runtime_error("side parking: a move runs backwards");
        return plan.add(Step::drive({d, steering, length}));
    };

    // Along the lane, over to `laneX` first where the spawn point lies elsewhere.
    const float sideGap = -shape.laneX - car.halfWidth;
    int ready = stand(0, kLastStand, true);
    plan.say(ready, "起步，沿车道直线行驶", "松开刹车起步，沿车道直线行驶");
    const float shift = shape.laneX - start.position.x;
    if (std::abs(shift) > 1e-3f) {
        float s = shift > 0 ? kLaneSteering : -kLaneSteering;
        float degrees = std::acos(1 - std::abs(shift) / (2 * plan.turningRadius(s))) * kRadToDeg;
        int wheel = stand(s);
        plan.say(wheel, fmt::format("向{}靠，车身右侧离右边线约{}", shift > 0 ? "右" : "左", sayMetres(sideGap)));
        plan.add(Step::drive(plan.arc(Direction::Forward, s, degrees)));
        stand(-s);
        plan.add(Step::drive(plan.arc(Direction::Forward, -s, degrees)));
        stand(0);
    }
    // Back in: full right lock, a straight, full left lock, all worked out from where the car must stand.
    const float inShift = shape.parkX - shape.laneX;
    const float inStraight = straightBetween(R, inShift, shape.inDeg);
    if (inStraight < 0) throw std::runtime_error("side parking: the arcs overshoot the bay");
    const float inAlong = 2 * R * std::sin(shape.inDeg * kDegToRad) + inStraight * std::cos(shape.inDeg * kDegToRad);
    // The front wheels must be past the stop line when the car stops, and the learner stops where the line shows
    // at the lower edge of the left mirror's picture; any way left over is reversed straight.
    const float atTheMirrorsEdge = env.stopLine + car.mirrorSight - car.mirrorZ;
    const float leastStopZ = std::max(env.stopLine - half + kPastTheLine, atTheMirrorsEdge);
    const float firstBack = std::max(0.0f, leastStopZ - (shape.parkZ + inAlong));
    const float stopZ = shape.parkZ + inAlong + firstBack;
    int along = drive(Direction::Forward, 0, stopZ - plan.end().position.y);
    plan.sayWhen(along, {Kind::PointCrosses, P::Front, false, env.stopLine}, "车头越过停止线，准备停车");
    // In the picture the line comes down to its lower edge as the car reaches the stop; a stop further on, where
    // the turn wants more room, is so much past it.
    const float beyondTheEdge = stopZ - atTheMirrorsEdge;
    const std::string mirror = beyondTheEdge < kAligned
                                   ? std::string("左后视镜里停止线压到下沿")
                                   : "左后视镜里停止线压到下沿后，再往前约" + sayMetres(beyondTheEdge);
    if (firstBack > 1e-3f) {
        int stop = stand(0, kGearStand, true, GearIntent::Reverse);
        plan.say(stop, mirror + "，停车。踩下离合，挂倒挡", mirror + "，停车。踩住刹车，挂倒挡");
        int straight = drive(Direction::Backward, 0, firstBack);
        plan.say(straight, fmt::format("慢慢倒车约{}", sayMetres(firstBack)));
        int lock = stand(1);
        plan.say(lock, "向右打满");
    } else {
        int stop = stand(1, kGearStand, true, GearIntent::Reverse);
        plan.say(stop, mirror + "，停车。挂倒挡，向右打满方向", mirror + "，停车。挂倒挡，向右打满方向");
    }
    int swing = plan.add(Step::drive(plan.arc(Direction::Backward, 1, shape.inDeg)));
    plan.say(swing, "慢慢倒车，看右后视镜里的库角", "松开刹车慢慢倒车，看右后视镜里的库角");
    plan.sayWhen(swing, {Kind::PointCrosses, P::BackLeftWheel, true, 0}, "左后轮进入库口");
    if (inStraight > 1e-3f) {
        stand(0);
        int straight = drive(Direction::Backward, 0, inStraight);
        plan.say(straight, fmt::format("车身斜了{}度，方向回正，直线倒车", static_cast<int>(std::lround(shape.inDeg))));
        // The back wheel reaches the bay's mouth in the swing or in this straight.
        Cue& wheelIn = plan.cues[plan.cues.size() - 2];
        if (!plan.eventDistance(wheelIn)) wheelIn.step = straight;
    }
    int counter = stand(-1);
    plan.say(counter, "向左打满");
    plan.add(Step::drive(plan.arc(Direction::Backward, -1, shape.inDeg)));
    // The wheel stays at full left lock for the way out.
    int parked = stand(-1, kGearStand, true, GearIntent::Forward);
    plan.act(parked, {}, {.turnSignal = -1}, "车身与库边线平行，停车，全部入库。挂一挡，打开左转向灯",
             "车身与库边线平行，停车，全部入库。挂前进挡，打开左转向灯");

    // Out to the left and back into the lane.
    const float outShift = shape.parkX - shape.laneX;
    const float outStraight = straightBetween(R, outShift, shape.outDeg);
    if (outStraight < 0) throw std::runtime_error("side parking: the arcs overshoot the lane");
    int out = plan.add(Step::drive(plan.arc(Direction::Forward, -1, shape.outDeg)));
    plan.say(out, "方向保持左满，起步出库", "方向保持左满，松开刹车起步出库");
    plan.sayWhen(out, {Kind::PointCrosses, P::Front, true, 0}, "车头驶出库口");
    if (outStraight > 1e-3f) {
        stand(0);
        drive(Direction::Forward, 0, outStraight);
    }
    int back = stand(1);
    plan.say(back, "向右回");
    plan.add(Step::drive(plan.arc(Direction::Forward, 1, shape.outDeg)));
    stand(0);
    const float finishBackZ = env.stopLine + kFinishBeyond;
    int leave = drive(Direction::Forward, 0, finishBackZ + kStopBeyond - car.backZ - plan.end().position.y);
    plan.act(leave, {}, {.turnSignal = 0}, "车身回到车道，方向回正，关闭转向灯，直线驶离");
    plan.sayWhen(leave, {Kind::PointCrosses, P::Back, false, finishBackZ}, "车尾驶过停止线，侧方停车完成");
    stand(0, kLastStand, true);
    return plan;
}

bool inBay(const CheFangEnvData& env, Vec2 p) {
    return p.x >= 0 && p.x <= env.parkWidth && std::abs(p.y) <= env.parkLength / 2;
}

}  // namespace

Plan planSideParking(const CheFangEnvData& env, const CarShape& car) {
    const auto lines = paintedLines(env);
    const CarPose start = poseOf(env.spawnPoint.position, env.spawnPoint.rotation);
    auto score = [&](const std::vector<float>& v) {
        try {
            Plan plan = build(env, car, start, {v[0], v[1], v[2], v[3], v[4]});
            return clearanceScore(plan, lines, kSearchSpacing);
        } catch (const std::runtime_error&) {
            return -std::numeric_limits<float>::infinity();
        }
    };
    const float bayMiddle = env.parkWidth / 2;
    auto best = tune({start.position.x, std::max(bayMiddle, car.halfWidth + kBayMargin), 0.0f, 40.0f, 40.0f},
                     {{-env.laneWidth + car.halfWidth, -car.halfWidth},
                      {car.halfWidth + kBayMargin, env.parkWidth - car.halfWidth - kBayMargin},
                      {-env.parkLength / 2, env.parkLength / 2},
                      {15.0f, 89.0f},
                      {15.0f, 89.0f}},
                     score, 4, 16);
    Plan plan = build(env, car, start, {best[0], best[1], best[2], best[3], best[4]});
    if (float gap = closestApproach(plan, lines); gap <= 0)
        throw std::runtime_error(fmt::format("side parking: every plan touches a line (best {} m)", gap));
    return plan;
}

std::vector<PhaseReached> traceSideParkingPhases(const Plan& plan, const CheFangEnvData& env) {
    using S = SideParkingPhase;
    std::vector<PhaseReached> out;
    int phase = -1;
    auto at = [&](S p) { return phase == static_cast<int>(p); };
    GearIntent gear = plan.startGear;
    bool movedOff = false;
    for (const auto& s : samplePoses(plan, kTraceSpacing)) {
        auto point = [&](CarPoint p) { return s.pose.toArea(plan.car.point(p)); };
        Vec2 front = point(CarPoint::Front), back = point(CarPoint::Back);
        const Step& step = plan.steps[static_cast<std::size_t>(s.step)];
        auto reach = [&](S p, bool passed) {
            out.push_back({static_cast<int>(p), s.step, passed});
            phase = static_cast<int>(p);
        };
        if (phase < 0 && front.y > kBeginFrontZ) reach(S::Begin, true);
        if (at(S::Begin) && front.y > kInFrontZ) reach(S::In, true);
        if (at(S::In) && front.y > kToStopFrontZ) reach(S::ToStopForBack, true);
        if (at(S::ToStopForBack) && s.standing && front.y > env.stopLine)
            reach(S::StopAndToBack, point(CarPoint::FrontLeftWheel).y >= env.stopLine &&
                                        point(CarPoint::FrontRightWheel).y >= env.stopLine);
        if (at(S::StopAndToBack) && back.x > kSteerBackX) reach(S::ToSteeringBack, true);
        if (at(S::ToSteeringBack) && point(CarPoint::BackLeftWheel).x > kFullLeftWheelX)
            reach(S::ToSteerFullLeft, true);
        if (at(S::ToSteerFullLeft) && point(CarPoint::BackLeftWheel).x > kParkWheelX) reach(S::ToParkStop, true);
        if (at(S::ToParkStop) && s.standing) {
            bool wheelsIn = true, bodyIn = true;
            for (auto p : {CarPoint::FrontLeftWheel, CarPoint::FrontRightWheel, CarPoint::BackLeftWheel,
                           CarPoint::BackRightWheel})
                wheelsIn = wheelsIn && inBay(env, point(p));
            for (auto p : {CarPoint::Front, CarPoint::Back, CarPoint::Left, CarPoint::Right})
                bodyIn = bodyIn && inBay(env, point(p));
            if (wheelsIn) reach(S::ParkStopAndToOut, bodyIn);
        }
        if (s.standing && step.hold.gear) gear = *step.hold.gear;
        if (at(S::ParkStopAndToOut) && !s.standing && !movedOff) {
            // The first touch of the throttle: the car moves off in a forward gear with the left signal on.
            movedOff = true;
            bool ready = gear == GearIntent::Forward && switchesAt(plan, s.step, s.distance).turnSignal == -1;
            out.back().passed = out.back().passed && ready;
        }
        if (at(S::ParkStopAndToOut) && movedOff && front.x < kOutFrontX) reach(S::ToWheelRightOneCircle, true);
        if (at(S::ToWheelRightOneCircle) && front.y > env.stopLine) reach(S::ToFinish, true);
        if (at(S::ToFinish) && back.y > env.stopLine + kFinishBeyond) reach(S::Finish, true);
    }
    return out;
}

}  // namespace vesk::planner
