#include "learner/model_learner.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/grounds/roundabout/roundabout_layout.h"
#include "content/grounds/yard_layout.h"
#include "content/planner/basic_parking.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/context.h"
#include "foundation/data/yard_env_data.h"
#include "learner/item_routes.h"
#include "learner/yard_transit.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/practice/traffic/traffic_manager.h"
#include "lessons/road/base/k3.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "lessons/yard/base/k2.h"
#include "lessons/yard/wuxiang/wu_xiang.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDefaultLock = 35;  // degrees of the road wheels at full lock, when the car says nothing
// The whole road test's pace on the straight items: demonstrated paces from this (m/s) are driven this much faster,
// up to the last (m/s), well under the speed limit.
constexpr float kBriskFrom = 1.8f, kBrisk = 1.8f, kBriskest = 6.5f;
constexpr const char* kNotALorryItem = "not one of the lorry's own items";

float lockOf(VeskVehicle& car) {
    if (auto* controller = car.controller(); controller && controller->Config())
        return controller->Config()->MaxSteerAngle;
    return kDefaultLock;
}

bool lorryItem(LessonType lesson) {
    switch (lesson) {
        case LessonType::EmergencyStop:
        case LessonType::Highway:
        case LessonType::RainFog:
        case LessonType::NarrowGate:
        case LessonType::PoleTest:
        case LessonType::SharpBend:
        case LessonType::SingleSideBridge: return true;
        default: return false;
    }
}

/// The shape the plans keep off the lines: the saloon's body, or for the large-vehicle licence the lorry's tyres,
/// as its body overhangs them by metres and only the tyres are judged on a line.
planner::CarShape shapeOfTheLicence() {
    if (Context::LicenseType() != LicenseType::B2) return planner::CarShape::of(content::CarDimensions::saloon());
    auto shape = planner::CarShape::of(content::CarDimensions::lorry());
    shape.judgedByWheels = true;
    return shape;
}

constexpr float kPi = 3.14159265f;
constexpr float kStandBeforeFinish = 0.5f;  // s at rest in the bay before "完成" is pressed
constexpr float kStillSpeed = 0.02f;        // m/s
constexpr int kMostStraightenings = 2;      // tries at squaring the car in its bay before settling for what it is
constexpr float kSquareEnough = 1.0f;       // degrees off the bay's direction that need no straightening
constexpr float kCentredEnough = 0.1f;      // m off the bay's middle, along it, that needs no move
constexpr std::string_view kPerfect = "完美停车区域";
constexpr float kRoundaboutWayOut = 45;  // m from the roundabout's centre where the learner's way ends

template <class T>
const T* asShared(const std::any& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<const T>>(&data)) return shared->get();
    if (auto* shared = std::any_cast<std::shared_ptr<T>>(&data)) return shared->get();
    return nullptr;
}
}  // namespace

const EnvData* currentArea(const Lesson& lesson) {
    // A yard lesson keeps the record of the chosen route; the base knows only its item's first.
    if (auto* yard = dynamic_cast<const K2*>(&lesson); yard && yard->curEnv) return yard->curEnv;
    return lesson.curEnvData;
}

std::optional<std::string> ModelLearner::begin(const Lesson& lesson, VeskVehicle& car) {
    if (lesson.lesson == LessonType::RoundAbout && lesson.mode != LessonMode::Education && !lesson.isFinished) {
        car_ = &car;
        roundabout_ = true;
        return std::nullopt;
    }
    if (lesson.mode == LessonMode::Education) return "a demonstration drives itself";
    if (lesson.isFinished) return "the lesson has already finished";
    if (lesson.chapter == Chapter::BasicPractice) return beginBasicParking(lesson, car);
    if (dynamic_cast<const K3*>(&lesson)) return beginRoad(lesson, car);
    if (lesson.lesson == LessonType::WuXiang || dynamic_cast<const WuXiang*>(&lesson))
        return beginWholeTest(lesson, car);
    if (auto why = beginLorryItem(lesson, car); !why || *why != kNotALorryItem) return why;
    const EnvData* area = currentArea(lesson);
    if (!area) return "the lesson has no item area";
    // The route from where the car stands, which may differ from the record's start.
    area_ = area;
    car_ = &car;
    auto shape = shapeOfTheLicence();
    try {
        auto plan = planItem(*area, look().pose, shape);
        if (!plan)
            return fmt::format("the model learner cannot drive lesson {} ({})", static_cast<int>(lesson.lesson),
                               enumName(lesson.lesson));
        follow(std::move(*plan), *area, car);
    } catch (const std::exception& e) {
        return fmt::format("no route from where the car stands: {}", e.what());
    }
    return std::nullopt;
}

std::optional<std::string> ModelLearner::beginBasicParking(const Lesson& lesson, VeskVehicle& car) {
    auto* areas = asShared<BasicPracticeEnvData>(lesson.rawEnvData);
    const EnvData* area = areas ? areas->GetEnvData(lesson.lesson) : nullptr;
    if (!area) return "the lesson has no parking area";
    area_ = area;
    car_ = &car;
    // The route from where the car stands, in the bay's frame.
    auto seen = look();
    SpawnPoint from{{seen.pose.position.x, 0, seen.pose.position.y}, {0, seen.pose.heading * kDegreesPerRadian, 0}};
    auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    try {
        route_ = planner::planBasicParking(lesson.lesson, *areas, from, shape);
    } catch (const std::exception& e) {
        return fmt::format("no way into the bay from where the car stands: {}", e.what());
    }
    goal_ = route_.end();
    follow(route_, *area, car);
    finishesByButton_ = true;
    return std::nullopt;
}

std::optional<RoadPlan> ModelLearner::roadPlanOf(LessonType item) {
    // The demonstration the learner has watched: its path, its pace and where it worked which control. It starts
    // at the spawn point, this far before the item.
    const auto* demonstration = EduPath::Find(item);
    if (!demonstration) return std::nullopt;
    const float startAt = K3::SpawnPlace(item).second;
    return RoadPlan::of(*demonstration, startAt, item == LessonType::PullOver);
}

std::optional<float> ModelLearner::lightedStopLine(const K3& lesson, const RoadPlan& plan, LessonType item) {
    // The items that meet a traffic light at the stop line their start road ends in.
    if (item != LessonType::CrossWalk && item != LessonType::IntersectionStraight && item != LessonType::StreetTurnLeft)
        return std::nullopt;
    const auto* map = lesson.roadData.get();
    const auto* place = map ? map->getStartEnd(item) : nullptr;
    if (!place || place->startSpline < 0 || place->startSpline >= static_cast<int>(map->worldSplines().size()) ||
        place->startSpline >= static_cast<int>(map->segmentData.size()))
        return std::nullopt;
    const auto& segment = map->segmentData[static_cast<std::size_t>(place->startSpline)];
    const float t = place->startDir == LaneDir::Uplane ? segment.uplaneStopline : segment.downlaneStopline;
    if (t < 0) return std::nullopt;
    const Vec3 line = map->worldSplines()[static_cast<std::size_t>(place->startSpline)].position(t);
    // The path's metre nearest the line, across the carriageway.
    float best = 1e9f, at = 0;
    for (std::size_t i = 0; i < plan.path.size(); ++i) {
        const Vec3 d = plan.path[i] - line;
        const float along =
            std::abs(glm::dot(d, map->worldSplines()[static_cast<std::size_t>(place->startSpline)].tangent(t)));
        if (along < best) best = along, at = static_cast<float>(i);
    }
    return at;
}

TrafficLightState ModelLearner::lightSeen() const {
    // The light the screen shows beside the checklist, by its name.
    auto* label = dynamic_cast<ui::Label*>(screen_.find({"TrafficLight", "Label"}));
    if (!label) return TrafficLightState::Invalid;
    const auto text = label->text();
    if (text == "红灯") return TrafficLightState::Red;
    if (text == "黄灯") return TrafficLightState::Yellow;
    if (text == "绿灯") return TrafficLightState::Green;
    return TrafficLightState::Invalid;
}

std::optional<std::string> ModelLearner::beginRoad(const Lesson& lesson, VeskVehicle& car) {
    auto item = Context::selectedLesson.lesson;
    if (item == LessonType::K3Exam) return beginWholeRoadTest(lesson, car);
    auto plan = roadPlanOf(item);
    if (!plan) return fmt::format("the road has no demonstration of {} to drive by", enumName(item));
    if (auto* k3 = dynamic_cast<const K3*>(&lesson))
        if (auto line = lightedStopLine(*k3, *plan, item)) plan->stopLines.push_back(*line);
    followRoad(std::move(*plan), car);
    return std::nullopt;
}

std::optional<std::string> ModelLearner::beginWholeRoadTest(const Lesson& lesson, VeskVehicle& car) {
    // The items in the order the town's route meets them, each driven as its demonstration showed it, joined by
    // the stretches between them.
    using L = LessonType;
    const L route[] = {L::StartToGo,      L::StraightDriving, L::CrossWalk,  L::IntersectionStraight,
                       L::BusStation,     L::SchoolArea,      L::GearUpDown, L::ChangeLanes,
                       L::StreetTurnLeft, L::MeetingCar,      L::TurnAround, L::StreetTurnRight,
                       L::Overtake,       L::PullOver};
    const bool manual = Context::VehicleGear() == GearType::Manual;
    const auto* k3 = dynamic_cast<const K3*>(&lesson);
    RoadPlan whole;
    for (L item : route) {
        if (item == L::GearUpDown && !manual) continue;
        auto plan = roadPlanOf(item);
        if (!plan) return fmt::format("the road has no demonstration of {} to drive by", enumName(item));
        // A learner who knows the way drives the straight items faster than their demonstrations show them, and
        // keeps to the demonstrated pace in the turns and at the kerb.
        const bool straight = item != L::StartToGo && item != L::StreetTurnLeft && item != L::StreetTurnRight &&
                              item != L::TurnAround && item != L::PullOver;
        if (straight)
            for (auto& [at, pace] : plan->speed)
                if (pace >= kBriskFrom) pace = std::min(pace * kBrisk, kBriskest);
        if (k3)
            if (auto line = lightedStopLine(*k3, *plan, item)) plan->stopLines.push_back(*line);
        whole.append(*plan);
    }
    followRoad(std::move(whole), car);
    return std::nullopt;
}

void ModelLearner::followRoad(RoadPlan plan, VeskVehicle& car) {
    car_ = &car;
    float lock = kDefaultLock;
    if (auto* controller = car.controller(); controller && controller->Config())
        lock = controller->Config()->MaxSteerAngle;
    roadPilot_ = std::make_unique<RoadPilot>(hands_, std::move(plan), lock);
    roadPilot_->watchLight([this] { return lightSeen(); }, runsRedLights_);
}

RoadCarSeen ModelLearner::lookOnRoad() const {
    RoadCarSeen seen;
    if (!car_) return seen;
    auto& body = car_->object();
    seen.position = body.position();
    seen.forward = body.forward();
    if (auto* controller = car_->controller(); controller && controller->rigidbody())
        seen.speed = glm::dot(controller->rigidbody()->body().velocity(), body.forward());
    return seen;
}

bool ModelLearner::park(float seconds) {
    if (roadPilot_) return roadPilot_->park(lookOnRoad(), seconds);
    return !pilot_ || pilot_->park(look(), seconds);
}

std::optional<std::string> ModelLearner::beginLorryItem(const Lesson& lesson, VeskVehicle& car) {
    if (!lorryItem(lesson.lesson)) return kNotALorryItem;
    const EnvData* area = currentArea(lesson);
    if (!area) return fmt::format("the lesson {} has no area", enumName(lesson.lesson));
    area_ = area;
    car_ = &car;
    auto drive = planLorryItem(lesson.lesson, *area, shapeOfTheLicence(), lockOf(car), look().pose);
    if (!drive) return fmt::format("no route for lesson {} in its area", enumName(lesson.lesson));
    follow(std::move(drive->plan), *area, car, Creep::kSpeed, std::move(drive->presses));
    return std::nullopt;
}

void ModelLearner::follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, float pace,
                          std::vector<ButtonPress> presses) {
    area_ = &area;
    car_ = &car;
    presses_ = std::move(presses);
    shape_ = plan.car;
    pilot_ = std::make_unique<Pilot>(hands_, std::move(plan), lockOf(car), pace);
    pilot_->throttleOnMoveOff = throttleOnMoveOff;
    pilot_->creepAlone = creepAlone;
}

CarSeen ModelLearner::look() const {
    CarSeen seen;
    if (!area_ || !car_) return seen;
    auto& body = car_->object();
    Vec3 p = area_->ToLocalPos(body.position());
    Vec3 f = area_->ToLocalDir(body.forward());
    seen.pose.position = {p.x, p.z};
    seen.pose.heading = std::atan2(f.x, f.z);
    if (auto* controller = car_->controller(); controller && controller->rigidbody())
        seen.speed = glm::dot(controller->rigidbody()->body().velocity(), body.forward());
    return seen;
}

void ModelLearner::update(float seconds) {
    if (roundabout_) return updateRoundabout(seconds);
    if (roadPilot_) {
        roadPilot_->update(lookOnRoad(), seconds);
        return;
    }
    if (!pilot_) return;
    if (pilot_->done() && !queue_.empty()) {
        // Between one stretch and the next the car stands on the handbrake, as on the slope it must.
        if (!pilot_->park(look(), seconds)) return;
        auto next = std::move(queue_.front());
        queue_.pop_front();
        follow(std::move(next.plan), *next.area, *car_, next.pace, std::move(next.presses));
    }
    auto seen = look();
    pilot_->update(seen, seconds);
    pressButtons();
    if (!finishesByButton_ || !pilot_->done()) return;
    stoodFor_ = std::abs(seen.speed) < kStillSpeed ? stoodFor_ + seconds : 0;
    if (stoodFor_ < kStandBeforeFinish) return;
    stoodFor_ = 0;
    // At rest in the bay: when the screen says it is not yet perfect, the learner squares the car up first.
    bool perfect = false;
    if (auto* text = hands_.screen().find({"AttentionText", "Label"})) perfect = text->text() == kPerfect;
    if (!perfect && straightenings_ < kMostStraightenings) {
        ++straightenings_;
        auto fix = straightening();
        if (!fix.steps.empty()) {
            follow(std::move(fix), *area_, *car_);
            return;
        }
    }
    hands_.press({"BasicPracticeFinish"});
}

void ModelLearner::pressButtons() {
    if (presses_.empty()) return;
    auto pose = look().pose;
    auto& next = presses_.front();
    Vec2 at = pose.toArea(shape_.point(next.point));
    if ((next.alongX ? at.x : at.y) < next.value) return;
    // Pressed once; a button not in view is tried again next frame.
    if (hands_.pressButton(next.button)) presses_.erase(presses_.begin());
}

namespace {
/// Where a lesson of the item places the car in its area, as a pose of that area's frame.
planner::CarPose startOf(LessonType item, const EnvData& area, const planner::CarShape& car) {
    Vec3 p = area.spawnPoint.position;
    float heading = area.spawnPoint.rotation.y / kDegreesPerRadian;
    if (auto* garage = dynamic_cast<const DaoCheEnvData*>(&area); garage && garage->type == DaoCheType::Left)
        p.x = -p.x;
    if (auto* corner = dynamic_cast<const ZhiJiaoEnvData*>(&area); corner && corner->type == ZhiJiaoType::Right)
        p.x = -p.x;
    // The curve is entered with the driver's seat over the middle of the lane.
    if (auto* curve = dynamic_cast<const QuXianEnvData*>(&area))
        p.z = (curve->type == QuXianType::Right ? -curve->laneWidth : curve->laneWidth) / 2 + car.steeringWheelX;
    (void)item;
    return {{p.x, p.z}, heading};
}

planner::CarPose toWorld(const EnvData& area, const planner::CarPose& pose) {
    Vec3 p = area.ToWorldPos({pose.position.x, 0, pose.position.y});
    Vec3 f = area.ToWorldDir({std::sin(pose.heading), 0, std::cos(pose.heading)});
    return {{p.x, p.z}, std::atan2(f.x, f.z)};
}
}  // namespace

std::optional<std::string> ModelLearner::beginWholeTest(const Lesson& lesson, VeskVehicle& car) {
    auto* test = dynamic_cast<const WuXiang*>(&lesson);
    auto* yardData = test ? test->envData() : nullptr;
    if (!yardData) return "the whole test has no yard";
    car_ = &car;
    world_ = std::make_unique<EnvData>();
    area_ = world_.get();
    const auto yard = content::planYard(*yardData);
    const auto shape = shapeOfTheLicence();
    const float lock = lockOf(car);
    // Each item on its first route.
    struct Visit {
        LessonType item;
        const EnvData* area;
        planner::CarPose start;  ///< world
    };
    std::vector<Visit> visits;
    for (const auto& info : test->envInfos) {
        if (info.envData.empty()) continue;
        const EnvData* area = info.envData.front();
        visits.push_back({info.lesson, area, toWorld(*area, startOf(info.lesson, *area, shape))});
    }
    if (order.empty()) {
        std::sort(visits.begin(), visits.end(),
                  [](const Visit& a, const Visit& b) { return a.start.position.x < b.start.position.x; });
    } else {
        std::vector<Visit> chosen;
        for (LessonType item : order)
            for (const auto& v : visits)
                if (v.item == item) chosen.push_back(v);
        // A shorter list drives only the items it names.
        if (chosen.size() != order.size()) return "the order names other items than the test's";
        visits = std::move(chosen);
    }
    planner::CarPose at = look().pose;
    std::optional<float> exitX;
    try {
        for (const auto& v : visits) {
            queue_.push_back({planTransit(yard, at, v.start, shape, exitX), world_.get(), kTransitPace});
            if (lorryItem(v.item)) {
                auto drive = planLorryItem(v.item, *v.area, shape, lock, startOf(v.item, *v.area, shape));
                if (!drive)
                    return fmt::format("the model learner has no route for {} in the whole test", enumName(v.item));
                at = toWorld(*v.area, drive->plan.end());
                queue_.push_back({std::move(drive->plan), v.area, Creep::kSpeed, std::move(drive->presses)});
            } else {
                auto plan = planItem(*v.area, startOf(v.item, *v.area, shape), shape);
                if (!plan)
                    return fmt::format("the model learner has no route for {} in the whole test", enumName(v.item));
                at = toWorld(*v.area, plan->end());
                queue_.push_back({std::move(*plan), v.area});
            }
            exitX.reset();
            for (const auto& placed : yard.items)
                if (placed.record == v.area) exitX = (placed.exit.minX + placed.exit.maxX) / 2;
        }
    } catch (const std::exception& e) {
        return fmt::format("no route round the yard: {}", e.what());
    }
    auto first = std::move(queue_.front());
    queue_.pop_front();
    follow(std::move(first.plan), *first.area, car, first.pace, std::move(first.presses));
    return std::nullopt;
}

planner::Plan ModelLearner::straightening() const {
    using namespace planner;
    Plan fix;
    fix.car = route_.car;
    fix.lockDegrees = route_.lockDegrees;
    fix.start = look().pose;
    float error = fix.start.heading - goal_.heading;
    while (error > kPi) error -= 2 * kPi;
    while (error < -kPi) error += 2 * kPi;
    CarPose at = fix.start;
    if (std::abs(error) * kDegreesPerRadian > kSquareEnough) {
        // Forward with the wheel turned against the error: right turns the nose clockwise.
        float steering = error < 0 ? 1.0f : -1.0f;
        fix.add(Step::stand({0.6f, steering, GearIntent::Forward, false}));
        Move turn = fix.arc(Direction::Forward, steering, std::abs(error) * kDegreesPerRadian);
        fix.add(Step::drive(turn));
        at = fix.advance(at, turn, turn.length);
    }
    // Then along the bay to its middle.
    float along = glm::dot(at.position - goal_.position, goal_.forward());
    if (std::abs(along) > kCentredEnough) {
        Direction way = along > 0 ? Direction::Backward : Direction::Forward;
        fix.add(Step::stand({0.6f, 0, way == Direction::Backward ? GearIntent::Reverse : GearIntent::Forward, false}));
        fix.add(Step::drive({way, 0, std::abs(along)}));
    }
    if (!fix.steps.empty()) fix.add(Step::stand({0.6f, 0, {}, false}));
    return fix;
}

int ModelLearner::exitShown() {
    auto* label = hands_.screen().find({"TaskList", "label"});
    if (!label) return 0;
    std::string_view text = label->text();
    // "…即从环岛第3出口驶出"
    auto at = text.find("第");
    if (at == std::string_view::npos) return 0;
    at += std::string_view("第").size();
    if (at >= text.size() || text[at] < '1' || text[at] > '4') return 0;
    return text[at] - '0';
}

void ModelLearner::updateRoundabout(float seconds) {
    waited_ += seconds;
    if (!route_pilot_) {
        hands_.update(seconds);
        hands_.brake(1);
        constexpr float kPressEvery = 0.5f;  // s between presses on the popups, as the screen takes them in
        if (waited_ < kPressEvery) return;
        if (hands_.press({"ModeSelect", "ExerciseBtn"})) {
            waited_ = 0;
            return;
        }
        int exit = exitShown();
        if (exit == 0) {
            // No task yet: the first one offered.
            if (hands_.press({"PopupTasks", "Accept"})) waited_ = 0;
            return;
        }
        // The box fades in after the pick; once it shows, the way is known.
        if (forcedExit_ > 0) exit = forcedExit_;
        content::RoundaboutLayout layout;
        RoutePilot::Way way;
        auto parts = layout.route(exit, kRoundaboutWayOut);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const auto& part = parts[k];
            for (float s = 0; s < part.length(); s += 0.5f) {
                Vec3 p = part.positionAtDistance(s);
                if (k == 0 && way.giveWayAt < 0 && glm::length(p - layout.centre) < layout.ringOuter() + 1.5f)
                    way.giveWayAt = static_cast<float>(way.points.size()) * 0.5f;
                way.points.push_back(p);
                way.pace.push_back(k == 1 ? RoutePilot::kRingPace : RoutePilot::kCruise);
            }
        }
        auto clear = [layout]() {
            auto* world = scene::World::current();
            auto* traffic = world ? world->activeScene().findComponent<TrafficManager>() : nullptr;
            auto* sim = traffic ? traffic->simulation() : nullptr;
            if (!sim) return true;
            // Nobody on the ring coming up to the way in, nor just past it.
            const float join =
                content::RoundaboutLayout::armAngle(content::RoundaboutLayout::kStartArm) + layout.joinAngle;
            for (const auto& c : sim->cars()) {
                Vec3 p = sim->position(c) - layout.centre;
                float r = glm::length(Vec2(p.x, p.z));
                if (r < layout.islandRadius - 1 || r > layout.ringOuter() + 4) continue;
                float a = std::atan2(p.z, p.x) * kDegreesPerRadian;
                float before = std::fmod(join - a + 720.0f, 360.0f);
                if (before < 110 || before > 345) return false;
            }
            return true;
        };
        float lock = kDefaultLock;
        if (auto* controller = car_->controller(); controller && controller->Config())
            lock = controller->Config()->MaxSteerAngle;
        auto shape = planner::CarShape::of(content::CarDimensions::saloon());
        route_pilot_ = std::make_unique<RoutePilot>(hands_, std::move(way), shape.wheelbase, lock, clear);
    }
    OwnCar own;
    own.position = car_->object().position();
    own.forward = car_->object().forward();
    if (auto* controller = car_->controller(); controller && controller->rigidbody())
        own.speed = glm::dot(controller->rigidbody()->body().velocity(), own.forward);
    std::vector<OtherCar> others;
    if (auto* world = scene::World::current())
        if (auto* traffic = world->activeScene().findComponent<TrafficManager>())
            if (auto* sim = traffic->simulation())
                for (const auto& c : sim->cars()) others.push_back({sim->position(c), sim->forward(c), c.speed});
    route_pilot_->update(own, others, seconds);
}

std::string ModelLearner::where() const {
    if (route_pilot_) return route_pilot_->where();
    if (roundabout_) return "before the roundabout's way is known";
    if (roadPilot_) {
        Vec3 p = lookOnRoad().position;
        return fmt::format("{}; the car at ({:.1f}, {:.1f})", roadPilot_->where(), p.x, p.z);
    }
    if (!pilot_) return "before any route";
    auto seen = look();
    return fmt::format("{}; the car at ({:.2f}, {:.2f}) heading {:.1f} degrees in the area", pilot_->where(),
                       seen.pose.position.x, seen.pose.position.y, seen.pose.heading * kDegreesPerRadian);
}

}  // namespace vesk::learner
