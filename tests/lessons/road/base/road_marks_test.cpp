// The road's guide marks: copies of the scene's mark templates that arrive a frame after they are asked for, the
// lane-change arrows that keep ahead of the car along the lane-change area, and marks given up before they arrive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../framework/fake_car.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "lessons/road/base/k3_indicator_manager.h"
#include "lessons/road/base/road_mark.h"

namespace vesk {
namespace {

constexpr double kFrame = 1.0 / 60;

struct RoadMarksTest : ::testing::Test {
    RoadMarksTest() {
        auto& templates = world.activeScene().addRoot(std::string(RoadMark::kRoot));
        for (auto name : {K3IndicatorManager::kToLeft, K3IndicatorManager::kToRight})
            templates.addChild(std::string(name));
        templates.setActive(false);
        // The lane-change area heads west from x = 100 along z = 50: its right edge on the north kerb.
        env.changeLanes.pivot.position = {100, 0, 57.4f};
        env.changeLanes.pivot.rotation = {0, 270, 0};
        env.changeLanes.laneWidth = 3.5f;
        env.changeLanes.roadWidth = 7.4f;
        manager = std::make_unique<K3IndicatorManager>(nullptr, &car, &env);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            world.update();
            manager->Update();
            world.endFrame();
        }
    }
    /// The live copies of a template.
    int copies(std::string_view key) {
        int n = 0;
        for (auto& root : world.activeScene().roots())
            if (root->name() == key && !root->destroying()) ++n;
        return n;
    }
    scene::SceneObject* arrow(K3Indicator kind) const {
        auto* lane = dynamic_cast<LaneIndicator*>(manager->get(kind));
        return lane ? lane->object() : nullptr;
    }

    scene::World world;
    K3EnvData env;
    testing::FakeCar car;
    std::unique_ptr<K3IndicatorManager> manager;
};

TEST_F(RoadMarksTest, ALaneArrowKeepsFiveMetresAheadOfTheFrontHalfALaneLeftOfTheAreasLine) {
    car.placeAt({80, 0, 52});  // the arrow follows the front's place along the area, not the car's heading
    manager->Show(K3Indicator::ChangeLane_ToLeft, 1);
    EXPECT_EQ(arrow(K3Indicator::ChangeLane_ToLeft), nullptr) << "arrives a frame later";
    frames(1);
    auto* a = arrow(K3Indicator::ChangeLane_ToLeft);
    ASSERT_NE(a, nullptr);
    // Local z of the front is 100 - 80 = 20 m along; the arrow 5 m further west, 1.75 m left of the kerb line.
    const Vec3 front = car.front()->position();
    const Vec3 at = a->position();
    EXPECT_NEAR(at.x, front.x - 5, 1e-3f);
    EXPECT_NEAR(at.z, 57.4f - 1.75f, 1e-3f);
    EXPECT_NEAR(at.y, 0.02f, 1e-3f);
    EXPECT_NEAR(glm::dot(a->forward(), Vec3(-1, 0, 0)), 1, 1e-4f) << "points along the area";

    car.placeAt({60, 0, 55.5f});  // further on, across the lane line
    frames(1);
    EXPECT_NEAR(a->position().x, car.front()->position().x - 5, 1e-3f);
    EXPECT_NEAR(a->position().z, 57.4f - 1.75f, 1e-3f) << "whatever the car's place across the road";
}

TEST_F(RoadMarksTest, BothArrowsShareTheirPlaceAndOnlyADestroyingHideRemovesOne) {
    manager->Show(K3Indicator::ChangeLane_ToLeft, 0);
    manager->Show(K3Indicator::ChangeLane_ToRight, 0);
    frames(1);
    ASSERT_NE(arrow(K3Indicator::ChangeLane_ToLeft), nullptr);
    ASSERT_NE(arrow(K3Indicator::ChangeLane_ToRight), nullptr);
    EXPECT_EQ(arrow(K3Indicator::ChangeLane_ToLeft)->position(), arrow(K3Indicator::ChangeLane_ToRight)->position());

    manager->Hide(K3Indicator::ChangeLane_ToLeft, false);
    frames(1);
    EXPECT_EQ(copies(K3IndicatorManager::kToLeft), 1) << "lane arrows ignore hiding";
    manager->Hide(K3Indicator::ChangeLane_ToLeft, true);
    frames(1);
    EXPECT_EQ(copies(K3IndicatorManager::kToLeft), 0);
    EXPECT_EQ(manager->count(), 1u);

    manager->HideAll();
    frames(1);
    EXPECT_EQ(copies(K3IndicatorManager::kToRight), 0);
    manager->HideAll();  // on an empty manager
    EXPECT_EQ(manager->count(), 0u);
}

TEST_F(RoadMarksTest, AMarkGivenUpBeforeItArrivesNeverAppears) {
    manager->Show(K3Indicator::ChangeLane_ToLeft, 0);
    manager->Release();
    frames(3);
    EXPECT_EQ(copies(K3IndicatorManager::kToLeft), 0);

    // A second arrow of a kind replaces the first, which goes with its load.
    manager->Show(K3Indicator::ChangeLane_ToLeft, 0);
    frames(1);
    manager->Show(K3Indicator::ChangeLane_ToLeft, 0);
    frames(2);
    EXPECT_EQ(copies(K3IndicatorManager::kToLeft), 1);

    RoadMark mark("changelane_toright", nullptr);
    mark.Release();
    frames(2);
    EXPECT_EQ(copies(K3IndicatorManager::kToRight), 0);
}

TEST_F(RoadMarksTest, AMissingTemplateArrivesAsNothing) {
    bool called = false;
    scene::SceneObject* got = &world.activeScene().addRoot("x");
    RoadMark mark("overtake_toleftlane", [&](scene::SceneObject* o) {
        called = true;
        got = o;
    });
    frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(mark.object(), nullptr);
}

}  // namespace
}  // namespace vesk
