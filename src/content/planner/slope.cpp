#include "content/planner/slope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vesk::planner {

namespace {

constexpr float kBeginFrontZ = -16.5f, kInFrontZ = -7.5f, kToStopFrontZ = 8.5f;
constexpr float kOnTheLine = 0.25f;     // m from bumper to stop line
constexpr float kSideLimit = -0.4f;     // m, the right point's x at most this far from the edge
constexpr float kFinishBeyond = 2.0f;   // m of the rear past the stop line that end the item
constexpr float kStopBeyond = 1.0f;     // m further before the car stops
constexpr float kSlowDownLead = 4.0f;   // m before the mirror's cue that the demonstrator says to slow
constexpr float kWheelStand = 0.8f;     // s
constexpr float kStopStand = 3.0f;      // s on the line
constexpr float kBendSteering = 0.15f;  // of full lock, to move over on the flat
constexpr float kTraceSpacing = 0.02f;  // m

}  // namespace

Plan planSlope(const PoDaoEnvData& env, const CarShape& car) {
    Plan plan;
    plan.car = car;
    plan.start = poseOf(env.spawnPoint.position, env.spawnPoint.rotation);
    using P = CarPoint;
    using Kind = CueEvent::Kind;
    const float laneX = -kSlopeSideGap - car.halfWidth;
    const float shift = laneX - plan.start.position.x;
    int ready = plan.add(Step::stand({kWheelStand, std::abs(shift) > 0 ? kBendSteering : 0, {}, true}));
    plan.say(ready, "起步，向右靠，让车身右侧贴近右边线", "松开刹车起步，向右靠，让车身右侧贴近右边线");
    if (std::abs(shift) > 0) {
        float s = shift > 0 ? kBendSteering : -kBendSteering;
        float degrees = std::acos(1 - std::abs(shift) / (2 * plan.turningRadius(s))) * kRadToDeg;
        plan.add(Step::drive(plan.arc(Direction::Forward, s, degrees)));
        int back = plan.add(Step::stand({kWheelStand, -s, {}, false}));
        plan.say(back, "向左回方向");
        plan.add(Step::drive(plan.arc(Direction::Forward, -s, degrees)));
        int level = plan.add(Step::stand({kWheelStand, 0, {}, false}));
        plan.say(level, "方向回正，车身右侧离右边线约三十厘米，对准坡道直行");
    }
    const float stopZ = env.stopDistance;
    const float climb = stopZ - car.frontZ - plan.end().position.y;
    // The bonnet hides the line long before the bumper is on it; from the seat it is seen to touch the lower edge
    // of the left mirror the braking distance short of it.
    const float mirrorCue = stopZ - car.mirrorLineAhead;
    // A car that sets off close to the line, as a high cab's far-reaching sight line or a restart near it leaves
    // it, hears to slow down as it moves off.
    const float frontNow = plan.end().position.y + car.frontZ;
    if (mirrorCue < frontNow) throw std::runtime_error("slope: no room before the stop line");
    const float slowDownAt = std::max(mirrorCue - kSlowDownLead, frontNow);
    int up = plan.add(Step::drive({Direction::Forward, 0, climb}));
    plan.sayWhen(up, {Kind::PointCrosses, P::Front, false, 0}, "上坡了，稳住油门，右侧继续贴边");
    plan.sayWhen(up, {Kind::PointCrosses, P::Front, false, slowDownAt}, "快到停车线，踩离合，慢慢减速",
                 "快到停车线，轻踩刹车，慢慢减速");
    plan.sayWhen(up, {Kind::PointCrosses, P::Front, false, mirrorCue}, "停车线到左后视镜下沿，踩刹车停车");
    int stop = plan.add(Step::stand({kStopStand, 0, {}, true}));
    plan.act(stop, {}, {.handbrake = true}, "停稳了，车头正压停车线。拉紧手刹");
    plan.act(stop, {}, {.handbrake = false}, "坡道起步：挂一挡，慢抬离合到车身抖动，松开手刹，加油起步",
             "坡道起步：挂前进挡，踩住刹车松开手刹，换踩油门起步");
    int on = plan.add(Step::drive({Direction::Forward, 0, kFinishBeyond + kStopBeyond + car.frontZ - car.backZ}));
    plan.sayWhen(on, {Kind::PointCrosses, P::Back, false, stopZ + kFinishBeyond},
                 "车尾驶过停车线两米，坡道定点停车和起步完成");
    plan.add(Step::stand({kWheelStand, 0, {}, true}));
    return plan;
}

std::vector<PhaseReached> traceSlopePhases(const Plan& plan, const PoDaoEnvData& env) {
    std::vector<PhaseReached> out;
    int phase = -1;
    bool pulledSinceStop = false;
    auto at = [&](SlopePhase p) { return phase == static_cast<int>(p); };
    for (const auto& s : samplePoses(plan, kTraceSpacing)) {
        Vec2 front = s.pose.toArea(plan.car.point(CarPoint::Front));
        Vec2 back = s.pose.toArea(plan.car.point(CarPoint::Back));
        Vec2 right = s.pose.toArea(plan.car.point(CarPoint::Right));
        auto reach = [&](SlopePhase p, bool passed) {
            out.push_back({static_cast<int>(p), s.step, passed});
            phase = static_cast<int>(p);
        };
        if (phase < 0 && front.y > kBeginFrontZ) reach(SlopePhase::Begin, true);
        if (at(SlopePhase::Begin) && front.y > kInFrontZ) reach(SlopePhase::In, true);
        if (at(SlopePhase::In) && front.y > kToStopFrontZ) reach(SlopePhase::ToStop, true);
        if (at(SlopePhase::ToStop) && s.standing) {
            bool onLine = std::abs(front.y - env.stopDistance) <= kOnTheLine;
            reach(SlopePhase::StopAndToStart, onLine && right.x >= kSideLimit && right.x < 0);
        }
        if (at(SlopePhase::StopAndToStart)) {
            // The handbrake goes on at the stop; the throttle comes with the next move.
            const auto& current = plan.steps[static_cast<std::size_t>(s.step)];
            if (s.standing) {
                for (const Cue& cue : plan.cues)
                    if (cue.step == s.step && cue.controls.handbrake && *cue.controls.handbrake) pulledSinceStop = true;
            } else if (current.kind == Step::Kind::Move) {
                reach(SlopePhase::ToFinish, pulledSinceStop && !switchesAt(plan, s.step, s.distance).handbrake);
            }
        }
        if (at(SlopePhase::ToFinish) && back.y > env.stopDistance + kFinishBeyond) reach(SlopePhase::Finish, true);
    }
    return out;
}

}  // namespace vesk::planner
