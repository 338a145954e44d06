// The traffic on the ground: one object a car in "TrafficHolder", placed where the simulation has it; with the
// manager's object switched off every car stays where it is, and switched on again the traffic goes on as it was.

#include <gtest/gtest.h>

#include "content/grounds/roundabout/roundabout_layout.h"
#include "engine/core/clock.h"
#include "engine/scene/world.h"
#include "lessons/practice/traffic/traffic_manager.h"

namespace vesk {
namespace {

TEST(TrafficManagerTest, FreezesWithItsObjectAndGoesOnAsItWas) {
    scene::World world;
    auto& scene = world.activeScene();
    content::RoundaboutLayout layout;
    scene.addRoot(std::string(TrafficRoads::kObjectName)).addComponent<TrafficRoads>().network =
        layout.trafficNetwork();
    auto& holder = scene.addRoot(std::string(TrafficManager::kHolderName));
    auto& learner = scene.addRoot("Learner");
    learner.setPosition({500, 0, 500});
    auto* traffic = TrafficManager::Init(learner, 10, nullptr, 60, 60, -1, -1);
    ASSERT_NE(traffic, nullptr);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.fixedStep();
            world.update();
            world.endFrame();
        }
    };
    steps(10);
    const auto& cars = traffic->simulation()->cars();
    ASSERT_GE(cars.size(), 5u);
    EXPECT_EQ(holder.children().size(), 10u);
    const int id = cars.front().id;
    auto* object = traffic->carObject(id);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->activeSelf());
    // Between two looks of the drivers a car rolls on at its speed.
    EXPECT_LT(glm::length(object->position() - traffic->simulation()->position(cars.front())),
              cars.front().speed * TrafficManager::kDecisionStep + 0.01f);

    Vec3 before = object->position();
    traffic->object().setActive(false);
    holder.setActive(false);
    steps(200);
    EXPECT_EQ(object->position(), before) << "frozen";
    traffic->object().setActive(true);
    holder.setActive(true);
    steps(200);
    EXPECT_GT(glm::length(object->position() - before), 1) << "and on again";
}

}  // namespace
}  // namespace vesk
