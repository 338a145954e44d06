/*
 * Drives a stalk built from a small model made in code, and checks its tilts, its two light rings
 * and its release without any asset file. The fixture registers a builder under a key, and a stalk
 * given that key gets its model once frames run. The tests therefore step a frame before they
 * touch the model, then step enough frames for a move to settle before measuring angles. States
 * are read straight after a call, with no frames between.
 */
#include "lightsim/bo_gan.h"

#include <gtest/gtest.h>

#include "engine/animation/tween.h"
#include "engine/core/task.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vesk::lightsim {
namespace {

constexpr const char* kKey = "test/stalk";
constexpr float kFrame = 1.0f / 60;

/// A stalk whose rings and marks stand where a model's author would put them.
struct BoGanTest : ::testing::Test {
    // Each test gets a fresh fixture and so an empty scene, which lets the last test take a
    // missing "BoGan" root as proof that nothing was built.
    scene::Scene scene{"stalk"};
    BoGanTest() {
        BoGanModels::main().add(kKey, [](scene::Scene& s) -> scene::SceneObject& {
            auto& root = s.addRoot("BoGan");
            auto& light = root.addChild(std::string(BoGan::NearLightName));
            light.addChild("CloseLightPivot").setLocalPosition({0, 1, 0});
            auto& fog = root.addChild(std::string(BoGan::WuDengName));
            fog.addChild("CloseFogLightPivot").setLocalPosition({0, 2, 0});
            fog.addChild("BackFogLightPivot").setLocalPosition({0, 3, 0});
            return root;
        });
    }
    // Twelve frames come to 0.2 s of tween time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Scheduler::main().runFrame();
            animation::Tweens::main().update(kFrame);
        }
    }
    // The angle has no sign: 5 degrees above rest and 5 below both give 5.
    static float angleBetween(Quat a, Quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }
};

TEST_F(BoGanTest, MovesTiltFromRestAndQuickFlashesLeaveNoSkew) {
    BoGan stalk(AssetRef{kKey}, true, scene);
    frames(1);
    auto* model = stalk.model();
    ASSERT_NE(model, nullptr);
    const Quat rest = model->rotation();
    stalk.Up();
    stalk.Up();  // already up: no second tilt
    frames(12);
    EXPECT_NEAR(angleBetween(rest, model->rotation()), 5, 0.01);
    stalk.Down();  // 10 degrees through rest to 5 below
    frames(12);
    EXPECT_NEAR(angleBetween(rest, model->rotation()), 5, 0.01);
    // Measured from a pose 5 degrees to one side of rest, a stalk on the other side is 5 + 5 = 10
    // away, while one that never crossed would be 0 away.
    EXPECT_NEAR(angleBetween(rest * Quat(angleAxis(5, Vec3(0, 0, -1))), model->rotation()), 10, 0.01);
    // Flashes far shorter than a move: each target comes from the rest pose, so the stalk ends where it started.
    stalk.AllCenter();
    for (int i = 0; i < 5; ++i) {
        stalk.BackWard();
        frames(1);
        stalk.ForBackCenter();
        frames(1);
    }
    frames(12);
    EXPECT_NEAR(angleBetween(rest, model->rotation()), 0, 0.01);
}

TEST_F(BoGanTest, RingsStepWithinTheirPositionsAndFogNeedsTheLamps) {
    BoGan stalk(AssetRef{kKey}, true, scene);
    frames(1);
    EXPECT_EQ(stalk.RotateWuDeng(1), WuDengState::Off);  // springs, but the lamps are off
    EXPECT_EQ(stalk.RotateNearLight(1), NearLightState::WidthLight);
    EXPECT_EQ(stalk.RotateNearLight(1), NearLightState::NearLight);
    // A third step stays at the last position instead of wrapping round to Off.
    EXPECT_EQ(stalk.RotateNearLight(1), NearLightState::NearLight);
    EXPECT_EQ(stalk.RotateWuDeng(1), WuDengState::FrontWuDeng);
    EXPECT_EQ(stalk.RotateWuDeng(1), WuDengState::FrontBackWuDeng);
    frames(20);
    auto* fog = stalk.model()->child(BoGan::WuDengName);
    EXPECT_NEAR(glm::degrees(glm::angle(fog->local().rotation)), 0, 0.01) << "the fog ring springs back";
    EXPECT_EQ(stalk.RotateNearLight(-1), NearLightState::WidthLight);
    EXPECT_EQ(stalk.RotateNearLight(-1), NearLightState::Off);
    // The fog ring was not turned back; putting the lamps off cleared its state.
    EXPECT_EQ(stalk.wuDengState(), WuDengState::Off);
    EXPECT_EQ(stalk.CloseFogPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(stalk.BackGogPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(stalk.FogPosition(), Vec3(0)) << "a mark the model lacks";
    stalk.Reset();
    EXPECT_EQ(stalk.nearLightState(), NearLightState::Off);
}

TEST_F(BoGanTest, ReleasedBeforeItsModelComesTheStalkMakesNone) {
    auto stalk = std::make_unique<BoGan>(AssetRef{kKey}, true, scene);
    stalk->Up();  // only the state, until the model is there
    stalk->Release();
    // Gives a pending load the frames in which it would have built the model.
    frames(2);
    EXPECT_EQ(scene.find("BoGan"), nullptr);
    EXPECT_EQ(stalk->upDownState(), BoGan::UpDownState::Up);
    BoGan missing(AssetRef{"no/such/stalk"}, true, scene);
    frames(1);
    EXPECT_EQ(missing.model(), nullptr);
    // With no model the ring does not step, so the state stays Off.
    EXPECT_EQ(missing.RotateNearLight(1), NearLightState::Off);
}

}  // namespace
}  // namespace vesk::lightsim
