#include "content/planner/right_angle_turn.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "content/planner/painted_lines.h"

namespace vesk::planner {

namespace {

constexpr float kBeginFrontZ = -14.5f, kInFrontZ = -10.5f, kToSteerFrontZ = -5.0f;
constexpr float kExitWithin = 45;       // degrees of the exit direction that the signal is judged at
constexpr float kStopBeyond = 0.5f;     // m of the rear past the finish before the car stops
constexpr float kWheelStand = 0.8f;     // s, under what the examiner counts as a stop
constexpr float kLastStand = 1.0f;      // s
constexpr float kSearchSpacing = 0.1f;  // m between the poses a tried plan is checked at
constexpr float kLaneStep = 0.05f;      // m between the lines of approach tried
constexpr float kSmallMoveOver = 0.3f;  // m; less is "a little"
constexpr float kTurnStep = 0.05f;      // m between the turning points tried
constexpr float kTraceSpacing = 0.02f;  // m

struct Words {
    const char* side;  // the turn's side
    int signal;        // its turn signal
    int glance;        // where the driver looks for the door mirror on the turn's side; the left one is in view
};

/// A left turn: approach at x = `laneX`, full left lock once the rear axle reaches z = `turnRearZ`.
Plan buildLeft(const ZhiJiaoEnvData& env, const CarShape& car, CarPose start, float laneX, float turnRearZ,
               const Words& w) {
    Plan plan;
    plan.car = car;
    plan.start = start;
    using P = CarPoint;
    const float half = env.laneWidth / 2;
    int ready = plan.add(Step::stand({kLastStand, 0, {}, true}));
    plan.act(ready, {}, {.turnSignal = w.signal}, fmt::format("打开{}转向灯，起步", w.side),
             fmt::format("打开{}转向灯，松开刹车起步", w.side));
    const float shift = laneX - start.position.x;
    if (std::abs(shift) > 1e-3f) {
        float s = shift > 0 ? 1.0f : -1.0f;
        float degrees = std::acos(1 - std::abs(shift) / (2 * plan.turningRadius(s))) * kRadToDeg;
        int wheel = plan.add(Step::stand({kWheelStand, s, {}, false}));
        plan.say(wheel,
                 std::abs(shift) < kSmallMoveOver ? "稍向外侧靠一点，让出转弯的空间" : "向外侧靠，让出转弯的空间");
        plan.add(Step::drive(plan.arc(Direction::Forward, s, degrees)));
        plan.add(Step::stand({kWheelStand, -s, {}, false}));
        plan.add(Step::drive(plan.arc(Direction::Forward, -s, degrees)));
        int level = plan.add(Step::stand({kWheelStand, 0, {}, false}));
        plan.say(level, fmt::format("方向回正，车身外侧离边线约{}", sayMetres(half - laneX - car.halfWidth)));
    }
    using Kind = CueEvent::Kind;
    const float rearZ = plan.end().toArea({0, car.rearAxleZ()}).y;
    if (turnRearZ < rearZ) throw std::runtime_error("right-angle turn: no room before the corner");
    int along = plan.add(Step::drive({Direction::Forward, 0, turnRearZ - rearZ}));
    // From the seat the exit road's near edge line meets the door mirror's lower edge while it still lies
    // `mirrorLineAhead` beyond the bumper; the wheel goes over once the car has covered the rest of the way.
    const float seenAtTheMirror = -half - car.mirrorLineAhead;
    const float frontAtTheTurn = turnRearZ - car.rearAxleZ() + car.frontZ;
    const float onwards = frontAtTheTurn - seenAtTheMirror;
    if (onwards < 0) throw std::runtime_error("right-angle turn: the turn comes before the line is seen");
    plan.act(along, {Kind::PointCrosses, P::Front, false, seenAtTheMirror}, {.glance = w.glance},
             fmt::format("{}后视镜下沿压到路口边线，再往前约{}，准备转向", w.side, sayMetres(onwards)));
    int lock = plan.add(Step::stand({kWheelStand, -1, {}, false}));
    plan.say(lock, fmt::format("向{}打满方向", w.side));
    int turn = plan.add(Step::drive(plan.arc(Direction::Forward, -1, 90)));
    plan.sayWhen(turn, {Kind::PointCrosses, P::Front, true, -half}, "车头进入出口车道，保持满舵");
    int level = plan.add(Step::stand({kWheelStand, 0, {}, false}));
    plan.act(level, {}, {.turnSignal = 0}, "车身摆正，方向回正，关闭转向灯");
    const float finishBackX = half - env.roadHeight;
    const float originX = plan.end().position.x;
    int out = plan.add(Step::drive({Direction::Forward, 0, originX - (finishBackX - kStopBeyond + car.backZ)}));
    plan.sayWhen(out, {Kind::PointCrosses, P::Back, true, finishBackX}, "车尾驶出路口，直角转弯完成");
    plan.add(Step::stand({kLastStand, 0, {}, true}));
    return plan;
}

}  // namespace

Plan planRightAngleTurn(const ZhiJiaoEnvData& env, const CarShape& car) {
    const bool right = env.type == ZhiJiaoType::Right;
    ZhiJiaoEnvData left = env;
    left.type = ZhiJiaoType::Left;
    left.pivot = {};
    CarPose start = poseOf(env.spawnPoint.position, env.spawnPoint.rotation);
    // Planned as a left turn and mirrored, signal and glance included; only the words know the side.
    const Words words = right ? Words{"右", -1, -1} : Words{"左", -1, 0};
    const auto lines = paintedLines(left);
    const float half = env.laneWidth / 2;
    std::optional<Plan> best;
    float bestGap = -std::numeric_limits<float>::infinity();
    for (float laneX = 0; laneX <= half - car.halfWidth; laneX += kLaneStep)
        for (float turnZ = -half - 2 * car.wheelbase; turnZ <= half; turnZ += kTurnStep) {
            try {
                Plan plan = buildLeft(left, car, start, laneX, turnZ, words);
                float gap = closestApproach(plan, lines, kSearchSpacing);
                if (gap > bestGap) bestGap = gap, best = std::move(plan);
            } catch (const std::runtime_error&) {
            }
        }
    if (!best || bestGap <= 0)
        throw std::runtime_error(fmt::format("right-angle turn: every plan touches a line (best {} m)", bestGap));
    return right ? mirrored(*best) : *best;
}

std::vector<PhaseReached> traceRightAngleTurnPhases(const Plan& plan, const ZhiJiaoEnvData& env) {
    const bool right = env.type == ZhiJiaoType::Right;
    const float half = env.laneWidth / 2;
    std::vector<PhaseReached> out;
    int phase = -1;
    auto at = [&](RightAngleTurnPhase p) { return phase == static_cast<int>(p); };
    const Vec2 exit{right ? 1.0f : -1.0f, 0.0f};
    for (const auto& s : samplePoses(plan, kTraceSpacing)) {
        Vec2 front = s.pose.toArea(plan.car.point(CarPoint::Front));
        Vec2 back = s.pose.toArea(plan.car.point(CarPoint::Back));
        auto reach = [&](RightAngleTurnPhase p, bool passed) {
            out.push_back({static_cast<int>(p), s.step, passed});
            phase = static_cast<int>(p);
        };
        if (phase < 0 && front.y > kBeginFrontZ) reach(RightAngleTurnPhase::Begin, true);
        if (at(RightAngleTurnPhase::Begin) && front.y > kInFrontZ) reach(RightAngleTurnPhase::In, true);
        if (at(RightAngleTurnPhase::In) && front.y > kToSteerFrontZ) reach(RightAngleTurnPhase::ToSteelLeft, true);
        if (at(RightAngleTurnPhase::ToSteelLeft)) {
            Vec2 direction = glm::normalize(front - back);
            float degrees = std::acos(std::clamp(glm::dot(direction, exit), -1.0f, 1.0f)) * kRadToDeg;
            if (degrees < kExitWithin)
                reach(RightAngleTurnPhase::ToSteelBack,
                      switchesAt(plan, s.step, s.distance).turnSignal == (right ? 1 : -1));
        }
        if (at(RightAngleTurnPhase::ToSteelBack) &&
            (right ? back.x > env.roadHeight - half : back.x < half - env.roadHeight))
            reach(RightAngleTurnPhase::Finish, true);
    }
    return out;
}

}  // namespace vesk::planner
