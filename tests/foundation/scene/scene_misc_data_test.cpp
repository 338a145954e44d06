/*
 * Checks that a K2SceneMiscData holder can switch its kerb colliders off and on again after one of
 * them has been destroyed. The handles are filled first, then KerbB is destroyed and the frame
 * ends, so both switch calls meet a handle whose collider is gone.
 */
#include "foundation/scene/scene_misc_data.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace vesk {
namespace {

TEST(K2SceneMiscData, SwitchesTheKerbsThatAreStillThere) {
    scene::World world;
    auto& holder = world.activeScene().addRoot("Holder").addComponent<K2SceneMiscData>();
    physics::TriangleMesh kerb{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    auto& a = world.activeScene().addRoot("KerbA").addComponent<physics::MeshCollider>(kerb);
    auto& b = world.activeScene().addRoot("KerbB").addComponent<physics::MeshCollider>(kerb);
    holder.curbColliders = {Handle<physics::MeshCollider>(&a), Handle<physics::MeshCollider>(&b)};
    b.object().destroy();
    world.endFrame();
    holder.SetCurbsEnabled(false);
    EXPECT_FALSE(a.enabled());
    holder.SetCurbsEnabled(true);
    EXPECT_TRUE(a.enabled());
}

}  // namespace
}  // namespace vesk
