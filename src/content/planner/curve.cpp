#include "content/planner/curve.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "content/planner/painted_lines.h"

namespace vesk::planner {

namespace {

constexpr float kBeginFrontX = -3.7f, kInFrontX = -3.6f;
constexpr float kTurnBackZ = 10.8f, kTurnRightZ = 13.78f, kRightTipZ = 17.3f;
constexpr float kLeftFinishFrontX = 4.1f, kRightFinishFrontX = 5.2f;
constexpr float kArcDegrees = 135;
constexpr float kStopBeyond = 1.0f;     // m of the rear past the exit before the car stops
constexpr float kStand = 1.0f;          // s
constexpr int kAcrossSteps = 2;         // steady-wheel pieces where the bends meet
constexpr float kWheelStand = 0.8f;     // s, short of what the examiner counts as a stop
constexpr float kShiftSteering = 1.0f;  // of full lock, to move over before the bends
constexpr float kSearchSpacing = 0.2f;  // m
constexpr float kTraceSpacing = 0.02f;  // m

struct Shape {
    float shift;     // m the car moves over before the first bend: towards its inside, or its outside when negative
    float turnX;     // m, the car's origin x where the first bend begins
    float first;     // steering of the first bend, 0..1
    float second;    // of the second
    float between;   // m over which the wheel goes across where the bends meet
    float firstDeg;  // degrees the first bend turns at its steady wheel
};

Plan build(const QuXianEnvData& env, const CarShape& car, const CarPose& start, const Shape& shape) {
    const bool right = env.type == QuXianType::Right;
    const float side = right ? -1.0f : 1.0f;  // +z is on the car's left
    const char* firstSide = right ? "右" : "左";
    const char* secondSide = right ? "左" : "右";
    Plan plan;
    plan.car = car;
    plan.start = start;
    using P = CarPoint;
    using Kind = CueEvent::Kind;
    const bool inward = shape.shift >= 0;
    const float over = (inward ? -side : side) * kShiftSteering;
    const char* overSide = inward ? firstSide : secondSide;
    int ready = plan.add(Step::stand({kStand, over, {}, true}));
    plan.say(ready, fmt::format("起步，向{}稍靠", overSide), fmt::format("松开刹车起步，向{}稍靠", overSide));
    {
        float degrees = std::acos(1 - std::abs(shape.shift) / (2 * plan.turningRadius(kShiftSteering))) * kRadToDeg;
        plan.add(Step::drive(plan.arc(Direction::Forward, over, degrees)));
        plan.add(Step::stand({kWheelStand, -over, {}, false}));
        plan.add(Step::drive(plan.arc(Direction::Forward, -over, degrees)));
        int level = plan.add(Step::stand({kWheelStand, 0, {}, false}));
        plan.say(level, inward ? "回正，给外侧留出车头的位置" : "回正，给内侧留出后轮的位置");
    }
    const float lineUpX = plan.end().position.x;
    if (shape.turnX < lineUpX) throw std::runtime_error("curve: the bend starts behind the car");
    plan.add(Step::drive({Direction::Forward, 0, shape.turnX - lineUpX}));
    // A bend to the car's left turns the wheel left, which is negative.
    int bend = plan.add(Step::drive(plan.arc(Direction::Forward, -side * shape.first, shape.firstDeg)));
    // Once the car is in the bend the bonnet hides the lane ahead; the outer edge shows again only in the mirror.
    plan.say(bend, fmt::format("车头进入弯道，向{}转方向，稳住方向匀速走", firstSide));
    plan.sayWhen(bend, {Kind::PointCrosses, P::Front, false, side * kTurnBackZ}, "弯道过半，目光看向前方的反向弯");
    // The wheel goes across in steps while the car rolls on, as a driver turns it.
    int across = -1;
    for (int k = 1; k <= kAcrossSteps; ++k) {
        float u = static_cast<float>(k) / (kAcrossSteps + 1);
        float steering = side * (-shape.first + u * (shape.first + shape.second));
        int step = plan.add(Step::drive({Direction::Forward, steering, shape.between / kAcrossSteps}));
        if (across < 0) across = step;
    }
    plan.say(across, fmt::format("到了两弯交接处，向{}回方向，转入{}弯", secondSide, secondSide));
    const float secondDeg = side * (90 - plan.end().heading * kRadToDeg);
    if (secondDeg <= 0) throw std::runtime_error("curve: the first bend turns too far");
    int back = plan.add(Step::drive(plan.arc(Direction::Forward, side * shape.second, secondDeg)));
    // The second bend's outside is on the first one's side, and its mirror shows the edge line beside the body.
    plan.sayWhen(back, {Kind::PointCrosses, P::Front, false, side * kRightTipZ},
                 fmt::format("{}后视镜里外侧边线离车身约一米，出弯前慢慢回正", firstSide));
    const float exitX = env.height();
    const float originX = plan.end().position.x;
    int out = plan.add(Step::drive({Direction::Forward, 0, exitX + kStopBeyond - car.backZ - originX}));
    plan.say(out, "方向回正，直线驶出");
    plan.sayWhen(out, {Kind::PointCrosses, P::Back, true, exitX}, "车尾驶出曲线，曲线行驶完成");
    plan.add(Step::stand({kStand, 0, {}, true}));
    return plan;
}

}  // namespace

CarPose curveStart(const QuXianEnvData& env, float steeringWheelX) {
    const bool right = env.type == QuXianType::Right;
    Vec3 p = env.spawnPoint.position;
    p.z = (right ? -env.laneWidth : env.laneWidth) / 2 + steeringWheelX;
    return poseOf(p, env.spawnPoint.rotation);
}

Plan planCurve(const QuXianEnvData& env, const CarShape& car, float steeringWheelX) {
    const auto lines = paintedLines(env);
    const CarPose start = curveStart(env, steeringWheelX);
    auto score = [&](const std::vector<float>& v) {
        try {
            return clearanceScore(build(env, car, start, {v[0], v[1], v[2], v[3], v[4], v[5]}), lines, kSearchSpacing);
        } catch (const std::runtime_error&) {
            return -std::numeric_limits<float>::infinity();
        }
    };
    // A car keeps its nose clear of each bend's outside, so it keeps to the inside before the first. The rear
    // wheels of a long wheelbase cut far inside a bend: such a vehicle, judged by its tyres, turns in late, with its
    // rear axle about the lane's middle, and may have to keep to either side before the first bend.
    std::vector<float> from{0.8f, 0.0f, 0.75f, 0.75f, 1.5f, kArcDegrees - 10};
    std::vector<TuneRange> ranges{{0.01f, 1.2f}, {-2.5f, 2.5f}, {0.4f, 1.0f},
                                  {0.4f, 1.0f},  {0.1f, 4.0f},  {90, kArcDegrees}};
    if (car.judgedByWheels) {
        const float middle = env.radius - env.laneWidth / 2;
        const float steady = std::atan(car.wheelbase / middle) * kRadToDeg / Plan{}.lockDegrees;
        from = {-0.3f, car.wheelbase / 2, steady, steady, car.wheelbase / 2, kArcDegrees - 10};
        ranges[0] = {-1.2f, 1.2f};
        ranges[1] = {-2.5f, car.wheelbase};
        ranges[4] = {0.1f, car.wheelbase * 1.5f};
    }
    auto best = tune(from, ranges, score, 6, 16);
    Plan plan = build(env, car, start, {best[0], best[1], best[2], best[3], best[4], best[5]});
    if (float gap = closestApproach(plan, lines); gap <= 0)
        throw std::runtime_error(fmt::format("curve: every plan touches a line (best {} m)", gap));
    return plan;
}

std::vector<PhaseReached> traceCurvePhases(const Plan& plan, const QuXianEnvData& env) {
    const bool right = env.type == QuXianType::Right;
    const float side = right ? -1.0f : 1.0f;
    std::vector<PhaseReached> out;
    int phase = -1;
    auto at = [&](CurvePhase p) { return phase == static_cast<int>(p); };
    for (const auto& s : samplePoses(plan, kTraceSpacing)) {
        Vec2 front = s.pose.toArea(plan.car.point(CarPoint::Front));
        Vec2 back = s.pose.toArea(plan.car.point(CarPoint::Back));
        auto reach = [&](CurvePhase p) {
            out.push_back({static_cast<int>(p), s.step, true});
            phase = static_cast<int>(p);
        };
        if (phase < 0 && front.x > kBeginFrontX) reach(CurvePhase::Begin);
        if (at(CurvePhase::Begin) && front.x > kInFrontX) reach(CurvePhase::In);
        if (at(CurvePhase::In) && front.x > 0) reach(CurvePhase::ToAndTurnLeft);
        if (at(CurvePhase::ToAndTurnLeft) && side * front.y > kTurnBackZ) reach(CurvePhase::ToAndTurnBack);
        if (at(CurvePhase::ToAndTurnBack) && side * front.y > kTurnRightZ) reach(CurvePhase::ToAndTurnRight);
        if (at(CurvePhase::ToAndTurnRight) && side * front.y > kRightTipZ) reach(CurvePhase::TurnRightTip);
        if (at(CurvePhase::TurnRightTip) && front.x > (right ? kRightFinishFrontX : kLeftFinishFrontX))
            reach(CurvePhase::ToFinish);
        if (at(CurvePhase::ToFinish) && back.x > env.height()) reach(CurvePhase::Finish);
    }
    return out;
}

}  // namespace vesk::planner
