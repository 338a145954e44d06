/*
 * Turns the tunnel's entrance and exit positions into a plan of one straight drive between two
 * stands, and replays a plan to judge it. The light, horn and speech cues hang on the drive step
 * and are tied to the car's front or back crossing a line. The replay walks sampled poses, moves
 * through the phases in order and reads the switches at each portal. Both halves share the finish
 * margin, so the last cue and the Finish phase use the same line.
 */
#include "content/planner/tunnel.h"

namespace vesk::planner {

namespace {

constexpr float kSwitchBefore = 4.0f;   // m before each portal that the lights and horn are worked
constexpr float kFinishBeyond = 2.0f;   // m of the rear past the exit that end the item
constexpr float kStopBeyond = 1.0f;     // m further before the car stops
constexpr float kLastStand = 1.0f;      // s
constexpr float kTraceSpacing = 0.02f;  // m

}  // namespace

Plan planTunnel(const TunnelDrivingEnvData& env, const CarShape& car) {
    Plan plan;
    plan.car = car;
    plan.start = poseOf(env.spawnPoint.position, env.spawnPoint.rotation);
    using P = CarPoint;
    const float finishBackZ = env.leaveTunnelZ + kFinishBeyond;
    int ready = plan.add(Step::stand({kLastStand, 0, {}, true}));
    plan.say(ready, "慢抬离合起步，车身保持在道路中间，直线行驶", "松开刹车起步，车身保持在道路中间，直线行驶");
    // The distance brings the car's back to the stopping line. With the exit at 50, a start at 0
    // and a backZ of -1 it is 50 + 2 + 1 + 1 = 54 m, so the back ends at 53, beyond the last cue
    // at 52.
    int go =
        plan.add(Step::drive({Direction::Forward, 0, finishBackZ + kStopBeyond - car.backZ - plan.start.position.y}));
    plan.act(go, {CueEvent::Kind::PointCrosses, P::Front, false, env.enterTunnelZ - kSwitchBefore},
             {.headlight = true, .horn = true}, "前方是隧道，进入前打开前照灯，鸣一声喇叭");
    plan.sayWhen(go, {CueEvent::Kind::PointCrosses, P::Front, false, env.enterTunnelZ},
                 "车头进入隧道，握稳方向，保持直线");
    plan.act(go, {CueEvent::Kind::PointCrosses, P::Front, false, env.leaveTunnelZ - kSwitchBefore},
             {.headlight = false, .horn = true}, "快到出口了，驶出前关闭前照灯，再鸣一声喇叭");
    plan.sayWhen(go, {CueEvent::Kind::PointCrosses, P::Back, false, finishBackZ}, "车尾驶出隧道两米，隧道行驶完成");
    int last = plan.add(Step::stand({kLastStand, 0, {}, true}));
    plan.say(last, "停车");
    return plan;
}

std::vector<PhaseReached> traceTunnelPhases(const Plan& plan, const TunnelDrivingEnvData& env) {
    std::vector<PhaseReached> out;
    int phase = -1;
    int hornsAtCheck = 0;
    for (const auto& s : samplePoses(plan, kTraceSpacing)) {
        float front = s.pose.toArea(plan.car.point(CarPoint::Front)).y;
        float back = s.pose.toArea(plan.car.point(CarPoint::Back)).y;
        SwitchesAt sw = switchesAt(plan, s.step, s.distance);
        auto reach = [&](TunnelPhase p, bool passed) {
            out.push_back({static_cast<int>(p), s.step, passed});
            phase = static_cast<int>(p);
        };
        if (phase < 0 && front > 0) reach(TunnelPhase::Begin, true);
        if (phase == static_cast<int>(TunnelPhase::Begin) && front > env.enterTunnelZ) {
            // Counting presses since the previous check makes each portal need its own horn: one
            // press gives 1 > 0 here, but the exit then needs 2 > 1. A failed check still advances
            // the phase.
            reach(TunnelPhase::InTunnel, sw.headlight && sw.hornPresses > hornsAtCheck);
            hornsAtCheck = sw.hornPresses;
        }
        if (phase == static_cast<int>(TunnelPhase::InTunnel) && front > env.leaveTunnelZ) {
            reach(TunnelPhase::OutTunnel, !sw.headlight && sw.hornPresses > hornsAtCheck);
            hornsAtCheck = sw.hornPresses;
        }
        if (phase == static_cast<int>(TunnelPhase::OutTunnel) && back > env.leaveTunnelZ + kFinishBeyond)
            reach(TunnelPhase::Finish, true);
    }
    return out;
}

}  // namespace vesk::planner
