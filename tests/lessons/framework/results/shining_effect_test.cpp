/*
 * Checks the pulsing highlight on scene objects and the lookup from a lesson to its track. The
 * highlight starts with a world update and then runs on the process-wide tweens, which the test
 * advances by hand.
 */
#include "lessons/framework/effects/shining_effect.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "lessons/framework/effects/track_provider.h"

namespace vesk {
namespace {

TEST(ShiningEffectTest, EverySurfaceUnderTheObjectPulsesAndASharedMaterialStaysAsItWas) {
    scene::World world;
    auto shared = std::make_shared<render::Material>();
    shared->colour = {1, 0.5f, 0, 1};
    auto& mark = world.activeScene().addRoot("Mark");
    auto& part = mark.addChild("Part");
    auto& top = mark.addComponent<render::MeshRenderer>(nullptr, shared);
    auto& child = part.addComponent<render::MeshRenderer>(nullptr, shared);
    auto& effect = mark.addComponent<ShiningEffect>();
    world.update();
    // The effect's speed is the length of one fade, so one such step takes alpha from 1 to 0 and
    // the next brings it back.
    animation::Tweens::main().update(effect.speed);
    EXPECT_NEAR(effect.colour().w, 0, 1e-4f) << "faded out after one fade";
    EXPECT_EQ(Vec3(effect.colour()), Vec3(1, 0.5f, 0));
    EXPECT_NEAR(top.material->colour.w, 0, 1e-4f);
    EXPECT_NEAR(child.material->colour.w, 0, 1e-4f);
    EXPECT_TRUE(top.material->transparent);
    // The renderers fade on materials of their own; the shared one keeps alpha 1, so other objects
    // using it would not blink.
    EXPECT_FLOAT_EQ(shared->colour.w, 1);
    animation::Tweens::main().update(effect.speed);
    EXPECT_NEAR(effect.colour().w, 1, 1e-4f) << "and back in, for ever";
    // The pulse has no end, so it is killed before the world and its effect go out of scope.
    animation::Tweens::main().killAll();
}

TEST(ShiningEffectTest, AnObjectWithNothingToDrawSaysSo) {
    std::vector<std::string> errors;
    int sink = log::addErrorSink([&](std::string_view line) { errors.emplace_back(line); });
    scene::World world;
    world.activeScene().addRoot("Empty").addComponent<ShiningEffect>();
    world.update();
    log::removeErrorSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>{"renderers is null."});
}

TEST(TrackProviderTest, EachYardItemHasItsTrackAndOtherLessonsNone) {
    TrackProviderK2 tracks;
    tracks.daoChe = AssetRef{"daoche"};
    tracks.narrowRoadTurnAround = AssetRef{"narrow"};
    EXPECT_EQ(tracks.GetTrack(LessonType::DaoChe)->key, "daoche");
    EXPECT_EQ(tracks.GetTrack(LessonType::NarrowRoad)->key, "narrow");
    // A lesson without a track gives a null pointer, not an empty reference.
    EXPECT_EQ(tracks.GetTrack(LessonType::DaoChePrinciple), nullptr);
}

}  // namespace
}  // namespace vesk
