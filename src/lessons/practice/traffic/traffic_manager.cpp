/*
 * Joins the traffic simulation to scene objects: the simulation decides where cars are, and a
 * fixed set of pre-built objects is moved to match. Init builds the objects and puts down the
 * first cars. Each fixed update then advances the simulation when a decision is due and calls
 * `place`, which frees the slots of removed cars, gives new cars a slot and sets the poses.
 */
#include "lessons/practice/traffic/traffic_manager.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/world.h"

namespace vesk {

namespace {
constexpr float kBodyHeight = 1.4f;  // m of the traffic car's box
// Half sizes, so the learner's car counts as a box 4.6 m long and 1.8 m wide.
constexpr float kLearnerHalfLength = 2.3f;
constexpr float kLearnerHalfWidth = 0.9f;
}  // namespace

TrafficManager* TrafficManager::Init(scene::SceneObject& focus, int count,
                                     std::shared_ptr<const TrafficVehiclePool> pool, float addDistance,
                                     float removeDistance, float greenTime, float yellowTime) {
    auto* world = scene::World::current();
    if (!world) return nullptr;
    auto& scene = world->activeScene();
    auto* roads = scene.findComponent<TrafficRoads>(true);
    if (!roads) {
        log::error("The scene has no traffic lanes.");
        return nullptr;
    }
    // An existing holder is reused; one is added at the scene's root only if none is found.
    auto* holder = scene.find(kHolderName);
    if (!holder) holder = &scene.addRoot(std::string(kHolderName));
    auto& manager = scene.addRoot(std::string(kObjectName)).addComponent<TrafficManager>();
    TrafficSettings settings;
    settings.vehicleCount = count;
    settings.addDistance = addDistance;
    settings.removeDistance = removeDistance;
    // The pool's sizes must be in the settings before the simulation is built from them, so that
    // its gaps match the colliders made below.
    if (pool) {
        settings.halfLength = pool->halfLength;
        settings.halfWidth = pool->halfWidth;
    }
    manager.simulation_.emplace(roads->network, settings, seed);
    manager.pool_ = std::move(pool);
    manager.focus_ = Handle<scene::SceneObject>(&focus);
    manager.holder_ = Handle<scene::SceneObject>(holder);
    manager.greenTime_ = greenTime;
    manager.yellowTime_ = yellowTime;
    // One object for each car there can be, made now and shown while a car stands for it.
    for (int i = 0; i < count; ++i) {
        auto& car = holder->addChild("TrafficCar" + std::to_string(i));
        physics::BodySettings body;
        body.kinematic = true;
        body.mass = kTrafficMass;
        car.addComponent<physics::Rigidbody>(body);
        auto& box = car.addChild("Box");
        // The car's origin lies on the ground, so the box is raised by half its height, 0.7 m, to
        // span 0 to 1.4 m.
        box.setLocalPosition({0, kBodyHeight / 2, 0});
        box.addComponent<physics::BoxCollider>(Vec3(settings.halfWidth, kBodyHeight / 2, settings.halfLength));
        // Looks are dealt out in turn: with 3 looks, cars 0 to 4 get 0, 1, 2, 0, 1. The `max`
        // prevents a remainder by zero.
        if (manager.pool_ && manager.pool_->build) manager.pool_->build(car, i % std::max(1, manager.pool_->looks));
        car.setActive(false);
        manager.slots_.push_back({Handle<scene::SceneObject>(&car), -1});
    }
    manager.simulation_->populate(focus.position());
    manager.place();
    return &manager;
}

void TrafficManager::ClearCircle(Vec3 centre, float radius) {
    if (!simulation_) return;
    // Cleared cars only join the simulation's removed list; `place` is what hides their objects,
    // here without waiting for the next fixed update.
    simulation_->clearCircle(centre, radius);
    place();
}

scene::SceneObject* TrafficManager::carObject(int id) const {
    for (const auto& slot : slots_)
        if (slot.carId == id) return slot.object.get();
    return nullptr;
}

std::optional<TrafficObstacle> TrafficManager::learnerBox() const {
    auto* focus = focus_.get();
    // With no box the drivers ignore the learner's car.
    if (!focus || !focus->activeInHierarchy()) return std::nullopt;
    Vec3 forward = focus->forward();
    forward.y = 0;
    // A car pointing straight up or down leaves almost no flat direction, and normalizing that
    // would give an unusable vector.
    if (glm::length(forward) < 1e-3f) forward = kForward;
    return TrafficObstacle{focus->position(), glm::normalize(forward), kLearnerHalfLength, kLearnerHalfWidth};
}

void TrafficManager::fixedUpdate() {
    if (!simulation_) return;
    // The drivers decide at their own pace; in between, each car rolls on at its speed.
    sinceStep_ += static_cast<float>(Clock::kFixedStep);
    // The small tolerance keeps rounding in the summed steps from delaying a decision by one more
    // fixed step.
    if (sinceStep_ >= kDecisionStep - 1e-4f) {
        auto* focus = focus_.get();
        Vec3 at = focus ? focus->position() : Vec3(0);
        simulation_->step(sinceStep_, at, learnerBox());
        sinceStep_ = 0;
    }
    place();
}

void TrafficManager::place() {
    if (!simulation_) return;
    // Removals come first, so a car added in the same step can take a slot just freed.
    // `takeRemoved` empties the list, so each id is handled once.
    for (int id : simulation_->takeRemoved())
        for (auto& slot : slots_)
            if (slot.carId == id) {
                slot.carId = -1;
                if (auto* o = slot.object.get()) o->setActive(false);
            }
    for (const auto& car : simulation_->cars()) {
        Slot* slot = nullptr;
        for (auto& s : slots_)
            if (s.carId == car.id) slot = &s;
        // A car keeps its slot from one call to the next; only a car without one claims a free
        // slot whose object still exists.
        if (!slot)
            for (auto& s : slots_)
                if (s.carId < 0 && s.object) {
                    slot = &s;
                    s.carId = car.id;
                    break;
                }
        auto* object = slot ? slot->object.get() : nullptr;
        if (!object) continue;
        Vec3 forward = simulation_->forward(car);
        forward.y = 0;
        Transform pose;
        // Between decisions the car is shown ahead of its simulated place: at 10 m/s, 0.02 s after
        // a decision, by 0.2 m. `positionAhead` stops at the lane's end, since only a simulation
        // step changes lanes.
        pose.position = simulation_->positionAhead(car, car.speed * sinceStep_);
        pose.rotation = lookRotation(glm::length(forward) > 1e-4f ? glm::normalize(forward) : kForward);
        if (!object->activeSelf()) object->setActive(true);
        if (auto* body = object->getComponent<physics::Rigidbody>())
            body->teleport(pose);
        else
            object->setPose(pose.position, pose.rotation);
    }
}

}  // namespace vesk
