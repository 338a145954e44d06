/*
 * Searches for the three numbers that let a car turn round on a narrow road and turns them into a
 * narrated plan of stands and moves. planNarrowRoad has tune try shapes through build and
 * clearanceScore, then builds the best one again and checks it. build rejects an unworkable shape
 * by throwing, which the search turns into the worst score. traceNarrowRoadPhases works from a
 * finished plan: it walks the poses and reports the phases reached, with the same finish distance
 * as build.
 */
#include "content/planner/narrow_road.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "content/planner/painted_lines.h"

namespace vesk::planner {

namespace {

constexpr float kFinishWithin = 30;     // degrees of the way back
constexpr float kFinishBeforeLine = 3;  // m of the rear before the turn line that end the item
constexpr float kStopBeyond = 1.0f;     // m further before the car stops
constexpr int kMostReverses = 2;
constexpr float kWheelStand = 0.8f;     // s
constexpr float kGearStand = 2.5f;      // s for a stop with a change of gear
constexpr float kLastStand = 1.0f;      // s
constexpr float kSearchSpacing = 0.1f;  // m
constexpr float kTraceSpacing = 0.02f;  // m

struct Shape {
    float turnRearZ;  // m, the rear axle where the first lock begins
    float first;      // degrees of the first forward arc
    float back;       // of the reverse arc
};

/// The nearest the body comes to any of `lines` standing at the plan's end, m to the paint.
float gapNow(const Plan& plan, const std::vector<BoundaryLine>& lines) {
    Plan still;
    still.car = plan.car;
    still.start = plan.end();
    still.add(Step::drive({Direction::Forward, 0, 0}));
    return closestApproach(still, lines);
}

Plan build(const NarrowRoadTurnAroundEnvData& env, const CarShape& car, const CarPose& start, const Shape& shape,
           const std::vector<BoundaryLine>& lines) {
    Plan plan;
    plan.car = car;
    plan.start = start;
    using P = CarPoint;
    using Kind = CueEvent::Kind;
    // The three arcs must add up to a half turn: 70 forward and 70 back leave 40 for the last,
    // while 100 and 90 would leave -10 and throw.
    const float last = 180 - shape.first - shape.back;
    if (last < 0) throw std::runtime_error("narrow road: the arcs turn too far");
    int ready = plan.add(Step::stand({kLastStand, 0, {}, true}));
    plan.say(ready, "起步，靠右直线行驶", "松开刹车起步，靠右直线行驶");
    const float rearZ = start.toArea({0, car.rearAxleZ()}).y;
    if (shape.turnRearZ < rearZ) throw std::runtime_error("narrow road: the turn begins behind the car");
    int along = plan.add(Step::drive({Direction::Forward, 0, shape.turnRearZ - rearZ}));
    plan.sayWhen(along, {Kind::PointCrosses, P::Front, false, env.toTurnLine}, "车头越过掉头线，准备掉头");
    if (!plan.eventDistance(plan.cues.back())) throw std::runtime_error("narrow road: the turn begins too soon");
    int lock = plan.add(Step::stand({kWheelStand, -1, {}, false}));
    plan.say(lock, "向左打满");
    plan.add(Step::drive(plan.arc(Direction::Forward, -1, shape.first)));
    int stop = plan.add(Step::stand({kGearStand, 1, GearIntent::Reverse, true}));
    // gapNow reads the plan's end, so this sentence has to be made before the reverse arc is
    // added.
    plan.say(stop, fmt::format("车头离路边线约{}，停车。挂倒挡，向右打满方向", sayMetres(gapNow(plan, lines))));
    int back = plan.add(Step::drive(plan.arc(Direction::Backward, 1, shape.back)));
    plan.say(back, "慢慢倒车，看后视镜里的路边线", "松开刹车慢慢倒车，看后视镜里的路边线");
    int again = plan.add(Step::stand({kGearStand, -1, GearIntent::Forward, true}));
    plan.say(again, fmt::format("车尾离路边线约{}，停车。挂一挡，向左打满方向", sayMetres(gapNow(plan, lines))),
             fmt::format("车尾离路边线约{}，停车。挂前进挡，向左打满方向", sayMetres(gapNow(plan, lines))));
    int turn = plan.add(Step::drive(plan.arc(Direction::Forward, -1, last)));
    plan.say(turn, "起步，完成掉头");
    plan.add(Step::stand({kWheelStand, 0, {}, false}));
    const float finishBackZ = env.toTurnLine - kFinishBeforeLine;
    const float originZ = plan.end().position.y;
    // The car now faces -z, so its rear lies at originZ - backZ. With the turn line at 20 and
    // backZ at -2, the finish is at 17, the rear stops at 16 and the origin at 14.
    int home = plan.add(Step::drive({Direction::Forward, 0, originZ - (finishBackZ - kStopBeyond + car.backZ)}));
    plan.say(home, "方向回正，沿来路驶回");
    plan.sayWhen(home, {Kind::PointCrosses, P::Back, false, finishBackZ}, "车身调头完成，窄路掉头完成");
    plan.add(Step::stand({kLastStand, 0, {}, true}));
    return plan;
}

}  // namespace

Plan planNarrowRoad(const NarrowRoadTurnAroundEnvData& env, const CarShape& car) {
    const auto lines = paintedLines(env);
    const CarPose start = poseOf(env.spawnPoint.position, env.spawnPoint.rotation);
    auto score = [&](const std::vector<float>& v) {
        try {
            return clearanceScore(build(env, car, start, {v[0], v[1], v[2]}, lines), lines, kSearchSpacing);
        } catch (const std::runtime_error&) {
            // Minus infinity can't beat a workable shape; if no shape works, the build after the
            // search throws to the caller.
            return -std::numeric_limits<float>::infinity();
        }
    };
    // With the rear axle here the front stands 0.5 m past the turn line, so the crossing cue can
    // happen.
    const float leastTurnZ = env.toTurnLine - car.frontZ + car.rearAxleZ() + 0.5f;
    // Over five rounds each angle's span narrows from 100 to 6.25 degrees, so the grid step
    // shrinks from about 4.2 to 0.26.
    auto best = tune({leastTurnZ + 1, 70, 70}, {{leastTurnZ, env.roadHeight}, {20, 120}, {20, 120}}, score, 5);
    Plan plan = build(env, car, start, {best[0], best[1], best[2]}, lines);
    // The search sampled at 0.1 m; the default 0.02 m here can still find a touch between those
    // poses.
    if (float gap = closestApproach(plan, lines); gap <= 0)
        throw std::runtime_error(fmt::format("narrow road: every plan touches a line (best {} m)", gap));
    return plan;
}

std::vector<PhaseReached> traceNarrowRoadPhases(const Plan& plan, const NarrowRoadTurnAroundEnvData& env) {
    using S = NarrowRoadPhase;
    std::vector<PhaseReached> out;
    int phase = -1;
    int reverses = 0;
    bool reversedEarly = false;
    int lastStep = -1;
    for (const auto& s : samplePoses(plan, kTraceSpacing)) {
        Vec2 front = s.pose.toArea(plan.car.point(CarPoint::Front));
        Vec2 back = s.pose.toArea(plan.car.point(CarPoint::Back));
        const Step& step = plan.steps[static_cast<std::size_t>(s.step)];
        // Counts a reverse once, at the first sample of its step, and judges it by the phase
        // reached before this pose.
        if (s.step != lastStep && step.kind == Step::Kind::Move && step.move.direction == Direction::Backward &&
            step.move.length > 0) {
            if (phase == static_cast<int>(S::ToTurnAround))
                ++reverses;
            else
                reversedEarly = true;
        }
        lastStep = s.step;
        auto reach = [&](S p, bool passed) {
            out.push_back({static_cast<int>(p), s.step, passed});
            phase = static_cast<int>(p);
        };
        // These tests are not exclusive, so one pose may pass through several phases in order.
        if (phase < 0 && front.y > 0) reach(S::Begin, true);
        if (phase == static_cast<int>(S::Begin) && front.y > env.toTurnLine) reach(S::ToTurnAround, !reversedEarly);
        if (phase == static_cast<int>(S::ToTurnAround)) {
            Vec2 direction = glm::normalize(front - back);
            // The angle between the heading and -z: 25 degrees off the way back qualifies, 35 does
            // not. Without the clamp, rounding could push the cosine past 1 and acos would give
            // NaN, which fails the comparison below.
            float degrees = std::acos(std::clamp(-direction.y, -1.0f, 1.0f)) * kRadToDeg;
            if (degrees < kFinishWithin && back.y < env.toTurnLine - kFinishBeforeLine)
                reach(S::Finish, reverses <= kMostReverses);
        }
    }
    return out;
}

}  // namespace vesk::planner
