#include "content/planner/reverse_parking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace vesk::planner {

namespace {

// The phase thresholds of the item, m in the area frame.
constexpr float kBeginFrontZ = -9.5f;
constexpr float kInFrontZ = -8.0f;
constexpr float kToStopFrontZ = 2.0f;
constexpr float kFirstCheckBackZ = 1.17f;
constexpr float kSecondCheckBackZ = -2.47f;
constexpr float kSteerBackX = 0.9f;
constexpr float kParkBackX = 2.0f;
constexpr float kOutFrontZ = 3.0f;
constexpr float kFinishFrontZ = 6.0f;

// The over-the-line variant starts this much further out and on, m.
constexpr float kOverTheLineX = 4.5f;
constexpr float kOverTheLineZ = 4.0f;

constexpr float kPaving = 16.0f;        // m either side of the garage that the lane lines run
constexpr float kLeaveBeyond = 1.0f;    // m past the finish threshold before the car stops
constexpr float kWheelStand = 0.8f;     // s to turn the wheel while standing, at least
constexpr float kGearStand = 2.5f;      // s for a required stop with a change of gear
constexpr float kLastStand = 1.0f;      // s at the end
constexpr float kSameLane = 0.01f;      // m; closer than this the car needs no S-bend to line up
constexpr float kTuneStep = 0.05f;      // m between the drive-out turning points tried
constexpr float kTuneBelow = 0.6f;      // m below the mirror mark tried
constexpr float kTuneAbove = 1.2f;      // m above it
constexpr float kTraceSpacing = 0.02f;  // m between the poses the phase trace looks at

// What the learner sees at each control line, and does.
constexpr const char* kAtTheLineManual = "左后视镜里控制线压到下沿，停车。踩下离合，挂倒挡";
constexpr const char* kAtTheLineAuto = "左后视镜里控制线压到下沿，停车。踩住刹车，挂倒挡";

/// Words for the garage's side and the other one.
struct Sides {
    const char* toward;
    const char* away;
};

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float pointSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool insideConvex(const std::array<Vec2, 4>& quad, Vec2 p) {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        float c = cross(quad[(i + 1) % 4] - quad[i], p - quad[i]);
        positive |= c > 0;
        negative |= c < 0;
    }
    return !(positive && negative);
}

/// Distance from the outline to a segment; 0 when they overlap.
float outlineToSegment(const std::array<Vec2, 4>& quad, Vec2 a, Vec2 b) {
    if (insideConvex(quad, a) || insideConvex(quad, b)) return 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < 4; ++i) {
        Vec2 p = quad[i], q = quad[(i + 1) % 4];
        if (segmentsCross(p, q, a, b)) return 0;
        best = std::min({best, pointSegment(p, a, b), pointSegment(a, p, q), pointSegment(b, p, q)});
    }
    return best;
}

/// An axis-aligned box on the area's ground.
struct Box {
    Vec2 low{0.0f}, high{0.0f};
    static Box of(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
    static Box of(const std::array<Vec2, 4>& quad) {
        Box b{quad[0], quad[0]};
        for (Vec2 p : quad) b.low = glm::min(b.low, p), b.high = glm::max(b.high, p);
        return b;
    }
    /// 0 when they overlap.
    float distanceTo(const Box& o) const {
        Vec2 gap = glm::max(glm::max(o.low - high, low - o.high), Vec2(0.0f));
        return glm::length(gap);
    }
};

std::array<Vec2, 4> outlineAt(const Plan& plan, const CarPose& pose) {
    auto local = plan.car.body();
    std::array<Vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = pose.toArea(local[i]);
    return out;
}

/// Calls `each(step, pose)` for poses along every move, `spacing` apart, and once at each stand.
template <class F>
void walk(const Plan& plan, float spacing, F&& each) {
    auto poses = plan.poses();
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const Step& step = plan.steps[i];
        int index = static_cast<int>(i);
        if (step.kind == Step::Kind::Hold) {
            each(index, poses[i], true);
            continue;
        }
        int n = std::max(1, static_cast<int>(std::ceil(step.move.length / spacing)));
        for (int k = 0; k <= n; ++k)
            each(index, plan.advance(poses[i], step.move, step.move.length * static_cast<float>(k) / n), false);
    }
}

/// The part the lesson's plan shares for both garage sides, worked out for a garage on the right (+x).
struct Layout {
    float radius;     // m, rear axle at full lock
    float laneX;      // m, the car's origin while it drives along the lane
    float turnRearX;  // m, rear axle where the car turns between lane and garage
    float parkRearX;  // m, rear axle when parked
    float centreZ;    // m, the garage's middle
};

Plan buildRightHanded(const DaoCheEnvData& env, const CarShape& car, const Layout& layout, bool mirrorMark,
                      const Sides& side, CarPose start) {
    Plan plan;
    plan.car = car;
    plan.lockDegrees = kReverseParkingLock;
    plan.start = start;
    const float R = layout.radius;
    const float half = car.wheelbase / 2;
    const float topZ = env.TopStopLineZ(), bottomZ = env.BottomStopLineZ();
    using Kind = CueEvent::Kind;
    using P = CarPoint;
    auto stand = [&](float steeringTo, float seconds = kWheelStand) {
        return plan.add(Step::stand({seconds, steeringTo, {}, false}));
    };
    auto stop = [&](GearIntent gear, float seconds = kGearStand) {
        return plan.add(Step::stand({seconds, 0, gear, true}));
    };
    auto drive = [&](Direction d, float steering, float length) {
        if (length < 0) throw std::runtime_error(fmt::format("reverse parking: the garage leaves {} m", length));
        return plan.add(Step::drive({d, steering, length}));
    };
    auto arc = [&](Direction d, float steering) { return plan.add(Step::drive(plan.arc(d, steering, 90))); };
    auto poseNow = [&] { return plan.end(); };

    // Along the lane, lined up at `laneX`.
    int first = static_cast<int>(plan.steps.size());
    float shift = layout.laneX - start.position.x;
    float gapToEdge = -layout.laneX - car.halfWidth;
    if (std::abs(shift) > kSameLane) {
        if (std::abs(shift) > 2 * R) throw std::runtime_error("reverse parking: the spawn point lies too far out");
        float s = shift > 0 ? 1.0f : -1.0f;
        float degrees = std::acos(1 - std::abs(shift) / (2 * R)) * kRadToDeg;
        int wheel = stand(s);
        plan.say(wheel, fmt::format("起步，向{}转方向，向库口一侧靠近", shift > 0 ? side.toward : side.away));
        plan.add(Step::drive(plan.arc(Direction::Forward, s, degrees)));
        int back = stand(-s);
        plan.say(back, fmt::format("向{}回方向", shift > 0 ? side.away : side.toward));
        plan.add(Step::drive(plan.arc(Direction::Forward, -s, degrees)));
        int straight = stand(0);
        plan.say(straight,
                 fmt::format("方向回正，车身{}侧离库口边线约{}，直线前进", side.toward, sayMetres(gapToEdge)));
    }
    // The car stops when the control line shows at the lower edge of the left mirror's picture: by then the line
    // lies `mirrorSight` behind the mirror, and both front wheels are over it.
    const float topMark = topZ + car.mirrorSight, bottomMark = bottomZ - car.mirrorSight;
    int along = drive(Direction::Forward, 0, topMark - car.mirrorZ - poseNow().position.y);
    if (first == along)
        plan.say(along, fmt::format("起步，车身{}侧离库口边线约{}，直线前进", side.toward, sayMetres(gapToEdge)),
                 fmt::format("松开刹车起步，车身{}侧离库口边线约{}，直线前进", side.toward, sayMetres(gapToEdge)));
    plan.sayWhen(along, {Kind::PointCrosses, P::LeftMirrorBottom, false, topMark}, kAtTheLineManual, kAtTheLineAuto);
    stop(GearIntent::Reverse);

    // Into the garage the first time.
    auto reverseIn = [&](float steering, const char* lockSide, float armZ) {
        float rearZ = poseNow().toArea({0, -half}).y;
        float length = std::abs(rearZ - armZ);
        int straight = drive(Direction::Backward, 0, length);
        plan.say(straight, "松开离合，慢慢倒车", "松开刹车，慢慢倒车");
        int wheel = stand(steering);
        plan.say(wheel, fmt::format("倒车约{}，停车，向{}打满方向", sayMetres(length), lockSide));
        int turn = arc(Direction::Backward, steering);
        plan.sayWhen(turn, {Kind::PointCrosses, P::Back, true, 0}, "车尾进入库口，看两侧后视镜");
        int level = stand(0);
        plan.say(level, mirrorMark ? "后轮到库口线，车身与库边线平行，方向回正，继续倒车"
                                   : "车身与库边线平行，方向回正，继续倒车");
        int last = drive(Direction::Backward, 0, layout.parkRearX - layout.turnRearX);
        plan.sayWhen(last, {Kind::PointCrosses, P::Front, true, 0}, "车头进入库口，准备停车");
        int parked = stop(GearIntent::Forward);
        plan.say(parked, "停车，车身全部入库。踩下离合，挂一挡", "停车，车身全部入库。挂前进挡");
    };
    auto driveOut = [&](float steering, const char* lockSide, const char* levelLine) {
        int out = drive(Direction::Forward, 0, layout.parkRearX - layout.turnRearX);
        plan.say(out, "慢抬离合，起步出库", "松开刹车，起步出库");
        if (mirrorMark)
            plan.sayWhen(out, {Kind::PointCrosses, P::BackLeftWheel, true, 0},
                         fmt::format("左后视镜里后轮压到库口线，停车，向{}打满方向", lockSide));
        int wheel = stand(steering);
        if (!mirrorMark) {
            float frontOut = -(layout.turnRearX - half - car.frontZ);
            plan.say(wheel, fmt::format("车头驶出库口约{}，停车，向{}打满方向", sayMetres(frontOut), lockSide));
        }
        arc(Direction::Forward, steering);
        int level = stand(0);
        plan.say(level, levelLine);
    };

    reverseIn(1, side.toward, layout.centreZ + R);
    driveOut(-1, side.away, "车身摆正，方向回正");
    int down = drive(Direction::Forward, 0, poseNow().position.y - (bottomMark + car.mirrorZ));
    plan.sayWhen(down, {Kind::PointCrosses, P::LeftMirrorBottom, false, bottomMark}, kAtTheLineManual, kAtTheLineAuto);
    stop(GearIntent::Reverse);
    reverseIn(-1, side.away, layout.centreZ - R);
    driveOut(1, side.toward, "车身摆正，方向回正，直线驶离");
    float finishBackZ = env.parkWidth + env.controlLineH;
    int leave = drive(Direction::Forward, 0, finishBackZ + kLeaveBeyond - car.backZ - poseNow().position.y);
    plan.sayWhen(leave, {Kind::PointCrosses, P::Back, false, finishBackZ}, "车尾驶过控制线，倒车入库完成");
    plan.add(Step::stand({kLastStand, 0, {}, true}));
    return plan;
}

Vec2 pointAt(const Plan& plan, const CarPose& pose, CarPoint p) {
    return pose.toArea(plan.car.point(p));
}

}  // namespace

Plan planReverseParking(const DaoCheEnvData& env, const CarShape& car) {
    const bool right = env.type == DaoCheType::Right;
    // Planned for a garage on the right, then mirrored: the spawn point is stored as for the right.
    CarPose start;
    start.position = {env.spawnPoint.position.x, env.spawnPoint.position.z};
    start.heading = env.spawnPoint.rotation.y * kDegToRad;
    if (env.enterOverQimiLine) start.position += Vec2(-kOverTheLineX, kOverTheLineZ);

    DaoCheEnvData rightEnv = env;
    rightEnv.type = DaoCheType::Right;
    const Sides sides = right ? Sides{"右", "左"} : Sides{"左", "右"};

    Plan probe;
    probe.car = car;
    probe.lockDegrees = kReverseParkingLock;
    Layout layout{};
    layout.radius = probe.turningRadius(1);
    layout.centreZ = 0;
    float bodyLength = car.frontZ - car.backZ;
    float backGap = (env.parkLength - bodyLength) / 2;
    layout.parkRearX = env.parkLength - backGap - (-car.backZ - car.wheelbase / 2);
    // The mark: the car turns between lane and garage with its rear wheels on the garage mouth, which the learner
    // sees in the left mirror.
    const float markRearX = 0;

    auto build = [&](float turnRearX, bool mark) {
        Layout l = layout;
        l.turnRearX = turnRearX;
        l.laneX = turnRearX - l.radius;
        return buildRightHanded(rightEnv, car, l, mark, sides, start);
    };
    auto gapOf = [&](const Plan& plan) {
        auto checked = boundaryLines(rightEnv, false);
        if (env.enterOverQimiLine) {
            // A car that starts outside the lane crosses its far edge on the way in.
            int firstStop = 0;
            for (std::size_t i = 0; i < plan.steps.size(); ++i)
                if (plan.steps[i].kind == Step::Kind::Hold && plan.steps[i].hold.required) {
                    firstStop = static_cast<int>(i);
                    break;
                }
            for (auto& line : checked)
                if (line.name == "lane far edge") line.fromStep = firstStop;
        }
        return sweepLeastGap(plan, checked);
    };

    std::optional<Plan> best;
    float bestGap = -std::numeric_limits<float>::infinity();
    try {
        Plan plan = build(markRearX, true);
        bestGap = gapOf(plan);
        best = plan;
    } catch (const std::runtime_error&) {
    }
    if (bestGap < kLineClearance) {
        for (float x = markRearX - kTuneBelow; x <= markRearX + kTuneAbove; x += kTuneStep) {
            try {
                Plan plan = build(x, false);
                float gap = gapOf(plan);
                if (gap > bestGap) bestGap = gap, best = plan;
            } catch (const std::runtime_error&) {
            }
        }
    }
    if (!best || bestGap < kLineClearance)
        throw std::runtime_error(fmt::format("reverse parking: no plan keeps {} m off the lines", kLineClearance));
    return right ? *best : mirrored(*best);
}

std::vector<BoundaryLine> boundaryLines(const DaoCheEnvData& env, bool startsOutsideTheLane) {
    float side = env.type == DaoCheType::Right ? 1.0f : -1.0f;
    float L = env.parkLength * side, hw = env.parkWidth / 2;
    float far = -env.laneWidht * side;
    float reach = std::max(kPaving, env.TopStopLineZ() + kPaving / 2);
    return {
        {"garage upper side", {0, hw}, {L, hw}},
        {"garage lower side", {0, -hw}, {L, -hw}},
        {"garage back", {L, -hw}, {L, hw}},
        {"lane edge above the garage", {0, hw}, {0, reach}},
        {"lane edge below the garage", {0, -hw}, {0, -reach}},
        {"lane far edge", {far, -reach}, {far, reach}, startsOutsideTheLane ? std::numeric_limits<int>::max() : 0},
    };
}

std::vector<Approach> sweepFootprint(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing) {
    std::vector<Approach> out;
    for (const auto& line : lines) out.push_back({line.name, std::numeric_limits<float>::infinity(), -1});
    // A segment's box is never nearer the outline's box than the segment is to the outline, so a line whose box
    // lies further off than its least gap so far cannot lower it: a curve's arcs are hundreds of short pieces.
    std::vector<Box> boxes;
    boxes.reserve(lines.size());
    for (const auto& line : lines) boxes.push_back(Box::of(line.from, line.to));
    walk(plan, spacing, [&](int step, const CarPose& pose, bool) {
        auto outline = outlineAt(plan, pose);
        const Box body = Box::of(outline);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (step < lines[i].fromStep) continue;
            if (body.distanceTo(boxes[i]) - kLineWidth / 2 >= out[i].gap) continue;
            float d = outlineToSegment(outline, lines[i].from, lines[i].to);
            float gap = d > 0 ? d - kLineWidth / 2 : -kLineWidth / 2;
            if (gap < out[i].gap) out[i].gap = gap, out[i].step = step;
        }
    });
    return out;
}

float sweepLeastGap(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing, float enough) {
    std::vector<Box> boxes;
    boxes.reserve(lines.size());
    for (const auto& line : lines) boxes.push_back(Box::of(line.from, line.to));
    float least = std::numeric_limits<float>::infinity();
    walk(plan, spacing, [&](int step, const CarPose& pose, bool) {
        if (least <= enough) return;
        auto outline = outlineAt(plan, pose);
        const Box body = Box::of(outline);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (step < lines[i].fromStep || body.distanceTo(boxes[i]) - kLineWidth / 2 >= least) continue;
            float d = outlineToSegment(outline, lines[i].from, lines[i].to);
            least = std::min(least, d > 0 ? d - kLineWidth / 2 : -kLineWidth / 2);
        }
    });
    return least;
}

bool inGarage(const DaoCheEnvData& env, Vec2 p) {
    float L = env.parkLength, hw = env.parkWidth / 2;
    bool inX = env.type == DaoCheType::Right ? (p.x >= 0 && p.x <= L) : (p.x <= 0 && p.x >= -L);
    return inX && std::abs(p.y) <= hw;
}

std::vector<StageReached> tracePhases(const Plan& plan, const DaoCheEnvData& env) {
    using S = ParkingStage;
    using P = CarPoint;
    const bool right = env.type == DaoCheType::Right;
    const float side = right ? 1.0f : -1.0f;
    S stage = S::Invalid;
    std::vector<StageReached> out;
    auto allIn = [&](const CarPose& pose, std::initializer_list<P> points) {
        return std::all_of(points.begin(), points.end(), [&](P p) { return inGarage(env, pointAt(plan, pose, p)); });
    };
    auto frontWheelsZ = [&](const CarPose& pose) {
        return std::pair{pointAt(plan, pose, P::FrontLeftWheel).y, pointAt(plan, pose, P::FrontRightWheel).y};
    };
    // The next phase and the examiner's check there, if the pose and whether the car stands allow it.
    auto next = [&](const CarPose& pose, bool standing) -> std::optional<StageReached> {
        Vec2 front = pointAt(plan, pose, P::Front), back = pointAt(plan, pose, P::Back);
        auto wheelsIn = [&] {
            return allIn(pose, {P::FrontLeftWheel, P::FrontRightWheel, P::BackLeftWheel, P::BackRightWheel});
        };
        auto bodyIn = [&] { return allIn(pose, {P::Front, P::Back, P::Left, P::Right}); };
        switch (stage) {
            case S::Invalid:
                if (front.y > kBeginFrontZ) return StageReached{S::Begin};
                break;
            case S::Begin:
                if (front.y > kInFrontZ && front.x > -env.laneWidht) return StageReached{S::In};
                break;
            case S::In:
                if (front.y > kToStopFrontZ) return StageReached{S::ToStopForRPark};
                break;
            case S::ToStopForRPark:
                if (standing && front.y > env.TopStopLineZ()) {
                    auto [l, r] = frontWheelsZ(pose);
                    return StageReached{S::StopAndToBackR, -1, l >= env.TopStopLineZ() && r >= env.TopStopLineZ()};
                }
                break;
            case S::StopAndToBackR:
                if (back.y < kFirstCheckBackZ) return StageReached{S::ToCheckIfNeedSteelBackR};
                break;
            case S::ToCheckIfNeedSteelBackR:
                if (back.x * side > -kSteerBackX) return StageReached{S::ToSteelRightForRPark};
                break;
            case S::ToSteelRightForRPark:
                if (back.x * side > kParkBackX) return StageReached{S::ToParkStopR};
                break;
            case S::ToParkStopR:
                if (standing && wheelsIn()) return StageReached{S::StopAndToOutForLPark, -1, bodyIn()};
                break;
            case S::StopAndToOutForLPark:
                if (front.y < -kOutFrontZ) return StageReached{S::ToStopForLPark};
                break;
            case S::ToStopForLPark:
                if (standing && front.y < env.BottomStopLineZ()) {
                    auto [l, r] = frontWheelsZ(pose);
                    return StageReached{S::StopAndToBackL, -1,
                                        l <= env.BottomStopLineZ() && r <= env.BottomStopLineZ()};
                }
                break;
            case S::StopAndToBackL:
                if (back.y > kSecondCheckBackZ) return StageReached{S::ToCheckIfNeedSteelBackL};
                break;
            case S::ToCheckIfNeedSteelBackL:
                if (back.x * side > -kSteerBackX) return StageReached{S::ToSteelRightForLPark};
                break;
            case S::ToSteelRightForLPark:
                if (back.x * side > kParkBackX) return StageReached{S::ToParkStopL};
                break;
            case S::ToParkStopL:
                if (standing && wheelsIn()) return StageReached{S::StopAndToOutForFinish, -1, bodyIn()};
                break;
            case S::StopAndToOutForFinish:
                if (front.y > kFinishFrontZ) return StageReached{S::ToFinish};
                break;
            case S::ToFinish:
                if (back.y > env.parkWidth + env.controlLineH) return StageReached{S::Finish};
                break;
            case S::Finish: break;
        }
        return std::nullopt;
    };
    walk(plan, kTraceSpacing, [&](int step, const CarPose& pose, bool standing) {
        while (auto reached = next(pose, standing)) {
            reached->step = step;
            stage = reached->stage;
            out.push_back(*reached);
        }
    });
    return out;
}

}  // namespace vesk::planner
