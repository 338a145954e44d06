#include "content/planner/basic_parking.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/enum_names.h"

namespace vesk::planner {

namespace {

// Road-wheel angle at full steering: the lesson car's own in a demonstration, which basic practice leaves as it is.
constexpr float kLock = 35;          // degrees
constexpr float kWheelStand = 0.8f;  // s to turn the wheel while standing, at least
constexpr float kGearStand = 2.0f;   // s for a stop with a change of gear
constexpr float kLastStand = 1.5f;   // s at rest in the bay
constexpr float kShortest = 0.05f;   // m; a straight shorter than this is left out

bool isLeft(LessonType lesson) {
    return lesson == LessonType::BackParkingLeft || lesson == LessonType::SideParkingLeft ||
           lesson == LessonType::Xie60ParkingLeft;
}

Vec2 flat(Vec3 p) {
    return {p.x, p.z};
}

/// The bay of the right-hand lesson of the same kind: the left ones are planned mirrored.
std::array<Vec2, 4> rightHandBay(LessonType lesson, const BasicPracticeEnvData& areas) {
    auto bay = basicParkingBay(lesson, areas);
    if (!isLeft(lesson)) return bay;
    // Mirrored, the left corners become the right ones.
    auto m = [](Vec2 p) { return Vec2{-p.x, p.y}; };
    return {m(bay[1]), m(bay[0]), m(bay[3]), m(bay[2])};
}

}  // namespace

std::array<Vec2, 4> basicParkingBay(LessonType lesson, const BasicPracticeEnvData& areas) {
    auto box = [](float x0, float x1, float z0, float z1) {
        return std::array<Vec2, 4>{Vec2{x0, z0}, Vec2{x0, z1}, Vec2{x1, z1}, Vec2{x1, z0}};
    };
    switch (lesson) {
        case LessonType::BackParkingRight: {
            const auto& a = areas.backParkingRight;
            return box(0, a.parkLength, -a.parkWidth / 2, a.parkWidth / 2);
        }
        case LessonType::BackParkingLeft: {
            const auto& a = areas.backParkingLeft;
            return box(0, -a.parkLength, a.parkWidth / 2, -a.parkWidth / 2);
        }
        case LessonType::SideParkingRight: {
            const auto& a = areas.sideParkingRight;
            return {Vec2{0, a.parkLength / 2}, Vec2{a.parkWidth, a.parkLength / 2},
                    Vec2{a.parkWidth, -a.parkLength / 2}, Vec2{0, -a.parkLength / 2}};
        }
        case LessonType::SideParkingLeft: {
            const auto& a = areas.sideParkingLeft;
            return {Vec2{-a.parkWidth, a.parkLength / 2}, Vec2{0, a.parkLength / 2}, Vec2{0, -a.parkLength / 2},
                    Vec2{-a.parkWidth, -a.parkLength / 2}};
        }
        case LessonType::Xie60ParkingRight: {
            const auto& a = areas.xie60ParkingRight;
            return {flat(a.FrontLeft), flat(a.FrontRight), flat(a.BackRight), flat(a.BackLeft)};
        }
        case LessonType::Xie60ParkingLeft: {
            const auto& a = areas.xie60ParkingLeft;
            return {flat(a.FrontLeft), flat(a.FrontRight), flat(a.BackRight), flat(a.BackLeft)};
        }
        default: throw std::runtime_error(fmt::format("{} is no basic parking lesson", enumName(lesson)));
    }
}

Plan planBasicParking(LessonType lesson, const BasicPracticeEnvData& areas, const SpawnPoint& start,
                      const CarShape& car) {
    const bool left = isLeft(lesson);
    auto bay = rightHandBay(lesson, areas);
    Plan plan;
    plan.car = car;
    plan.lockDegrees = kLock;
    plan.start.position = {left ? -start.position.x : start.position.x, start.position.z};
    plan.start.heading = 0;
    const Vec2 centre = (bay[0] + bay[1] + bay[2] + bay[3]) * 0.25f;
    const Vec2 front = glm::normalize(bay[0] + bay[1] - bay[2] - bay[3]);
    const float x0 = plan.start.position.x;
    const char* side = left ? "左" : "右";
    const char* other = left ? "右" : "左";

    auto stand = [&](float steeringTo) { return plan.add(Step::stand({kWheelStand, steeringTo, {}, false})); };
    auto stop = [&](GearIntent gear) { return plan.add(Step::stand({kGearStand, 0, gear, true})); };
    auto straight = [&](Direction d, float length) {
        if (length < -kShortest)
            throw std::runtime_error(fmt::format("{}: the plan needs {} m the other way", enumName(lesson), length));
        return plan.add(Step::drive({d, 0, std::max(length, 0.0f)}));
    };
    // Where the origin goes over an arc from heading 0 at the origin.
    auto arcShift = [&](const Move& move) { return plan.advance(CarPose{}, move, move.length); };

    const bool parallel = lesson == LessonType::SideParkingRight || lesson == LessonType::SideParkingLeft;
    if (parallel) {
        // Two equal arcs, right lock then left lock, move the car across by the gap between lane and bay.
        const float R = plan.turningRadius(1);
        const float across = centre.x - x0;
        if (across <= 0 || across >= 2 * R)
            throw std::runtime_error(fmt::format("{}: the lane is {} m from the bay", enumName(lesson), across));
        const float degrees = std::acos(1 - across / (2 * R)) * kRadToDeg;
        Move in = plan.arc(Direction::Backward, 1, degrees), out = plan.arc(Direction::Backward, -1, degrees);
        CarPose mid = arcShift(in);
        CarPose end = plan.advance(mid, out, out.length);
        const float stopZ = centre.y - end.position.y;
        int along = straight(Direction::Forward, stopZ - plan.start.position.y);
        plan.say(along, fmt::format("沿通道直行，车身{}侧与车位边线保持约{}", side, sayMetres(-x0 - car.halfWidth)),
                 fmt::format("松开刹车，沿通道直行，车身{}侧与车位边线保持约{}", side, sayMetres(-x0 - car.halfWidth)));
        int gear = stop(GearIntent::Reverse);
        plan.say(gear, "车尾接近车位前端线，停车。踩下离合，挂倒挡", "车尾接近车位前端线，停车。踩住刹车，挂倒挡");
        int lock = stand(1);
        plan.say(lock, fmt::format("向{}打满方向", side));
        int first = plan.add(Step::drive(in));
        plan.say(first, "慢慢倒车，车尾转进车位", "松开刹车，慢慢倒车，车尾转进车位");
        int back = stand(-1);
        plan.say(back, fmt::format("车尾进入车位，停车，向{}打满方向", other));
        int second = plan.add(Step::drive(out));
        plan.say(second, "继续倒车，车头摆进车位");
        plan.sayWhen(second, {CueEvent::Kind::PointCrosses, CarPoint::Front, true, 0}, "车头进入车位");
    } else {
        // One arc at full lock turns the car to the bay's direction; then straight back to the bay's middle.
        const float heading = std::atan2(front.x, front.y);
        if (heading >= 0) throw std::runtime_error(fmt::format("{}: the bay faces away", enumName(lesson)));
        const float degrees = -heading * kRadToDeg;
        Move turn = plan.arc(Direction::Backward, 1, degrees);
        CarPose shifted = arcShift(turn);
        // After the arc the origin runs back along -front by `back` to the middle.
        const float back = (x0 + shifted.position.x - centre.x) / front.x;
        const float stopZ = centre.y - shifted.position.y + front.y * back;
        int along = straight(Direction::Forward, stopZ - plan.start.position.y);
        plan.say(along, fmt::format("沿通道直行，车身{}侧离车位线约{}", side, sayMetres(-x0 - car.halfWidth)),
                 fmt::format("松开刹车，沿通道直行，车身{}侧离车位线约{}", side, sayMetres(-x0 - car.halfWidth)));
        plan.sayWhen(along, {CueEvent::Kind::PointCrosses, CarPoint::Back, false, bay[1].y}, "车尾驶过车位，准备停车");
        int gear = stop(GearIntent::Reverse);
        plan.say(gear, "停车。踩下离合，挂倒挡", "停车。踩住刹车，挂倒挡");
        int lock = stand(1);
        plan.say(lock, fmt::format("向{}打满方向", side));
        int arc = plan.add(Step::drive(turn));
        plan.say(arc, "慢慢倒车，看后视镜，车尾转进车位", "松开刹车，慢慢倒车，看后视镜，车尾转进车位");
        int level = stand(0);
        plan.say(level, "车身与车位边线平行，方向回正");
        int in = straight(Direction::Backward, back);
        plan.say(in, "直线倒车，两侧后视镜里车身与边线距离相等");
        plan.sayWhen(in, {CueEvent::Kind::PointCrosses, CarPoint::Front, true, 0}, "车头进入车位，准备停车");
    }
    int parked = plan.add(Step::stand({kLastStand, 0, GearIntent::Neutral, true}));
    plan.say(parked, "停车，车身停正在车位中间，停车完成", "停车，车身停正在车位中间，停车完成");
    return left ? mirrored(plan) : plan;
}

}  // namespace vesk::planner
