// A door mirror's camera: what it draws into, what it skips, and how far the learner may aim it.

#include "vehicle/mirrors/rear_mirror_camera.h"

#include <gtest/gtest.h>

#include "engine/render/render_target.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/context.h"
#include "vehicle/mirrors/real_mirror.h"

namespace vesk {
namespace {

class RearMirror : public ::testing::Test {
protected:
    std::unique_ptr<render::Window> window =
        render::Window::open({.title = "mirror", .width = 64, .height = 64, .vsync = false});
    void TearDown() override { Context::ReleaseMirrors(); }
};

TEST_F(RearMirror, DrawsFlippedIntoTheMirrorPictureAndSkipsItsLayer) {
    scene::SceneObject mirror("RearMirrorLeft");
    mirror.setLocalRotation(quatFromEuler({15, 200, 0}));
    // The mirror is turned before the camera is built on it, so the drawing checks run against a
    // rotated mount, not the identity rotation.
    RearMirrorCamera camera(mirror, Context::LeftMirror());
    auto* view = camera.camera();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->settings.target.get(), &Context::LeftMirror());
    EXPECT_TRUE(view->settings.mirrored);
    // A layer number is a bit position in the mask, so each layer is tested by shifting 1 up to
    // it. The second check guards against a mask that passes the first merely by being empty.
    EXPECT_EQ(view->settings.layerMask & (1u << scene::Layers::NotSeeInRearMirror), 0u);
    EXPECT_NE(view->settings.layerMask & (1u << scene::Layers::Indicator), 0u);
    EXPECT_EQ(Context::LeftMirror().width(), 300);
    EXPECT_EQ(Context::LeftMirror().height(), 180);
    // Repeated calls must hand out the same target object, since the camera's target is compared
    // by address; left and right must still be two separate objects.
    EXPECT_EQ(&Context::LeftMirror(), &Context::LeftMirror());
    EXPECT_NE(&Context::LeftMirror(), &Context::RightMirror());
}

TEST_F(RearMirror, AimsWithinItsRangeOfTheAuthoredAngles) {
    scene::SceneObject mirror("RearMirrorRight");
    const Vec3 authored{15, 160, 0};
    mirror.setLocalRotation(quatFromEuler(authored));
    RearMirrorCamera camera(mirror, Context::RightMirror());
    struct Case {
        Vec2 aim;
        Vec3 angles;  // expected local Euler angles
    };
    // From the authored pitch 15 and yaw 160, a full x takes 30 off the yaw and a full y adds 20
    // to the pitch. So (-0.5, 0.5) gives 15 + 10 = 25 and 160 + 15 = 175, while (4, -3) is held to
    // (1, -1). Each aim counts from the authored angles, not from the previous case. The zero case
    // has to stay last, because the check after the loop expects the aim it leaves.
    for (Case c : {Case{{1, 0}, {15, 130, 0}}, Case{{0, -1}, {-5, 160, 0}}, Case{{-0.5f, 0.5f}, {25, 175, 0}},
                   Case{{4, -3}, {-5, 130, 0}}, Case{{0, 0}, authored}}) {
        camera.aim(c.aim);
        Vec3 e = eulerFromQuat(mirror.local().rotation);
        for (int i = 0; i < 3; ++i) {
            // Wraps the difference into -180 to 180, so that equal angles written a turn apart
            // agree: -200 against 160 gives -360 + 540 = 180, then 180 - 180 = 0.
            float d = std::fmod(e[i] - c.angles[i] + 540.0f, 360.0f) - 180.0f;
            EXPECT_NEAR(d, 0, 0.01f) << "aim " << c.aim.x << "," << c.aim.y << " axis " << i;
        }
    }
    EXPECT_EQ(camera.currentAim(), Vec2(0));
}

TEST_F(RearMirror, SwitchingToTheSameStateLeavesTheCameraAlone) {
    scene::SceneObject mirror("RearMirrorLeft");
    RearMirrorCamera camera(mirror, Context::LeftMirror());
    RealMirror real(mirror);
    EXPECT_TRUE(real.Enable());
    camera.camera()->setEnabled(false);  // switched off behind its back
    // Asking for the state it already holds must not reach the camera, which therefore stays off.
    // Only the real change below, off and then on, switches it back.
    real.Enable(true);
    EXPECT_FALSE(camera.camera()->enabled());
    real.Enable(false);
    real.Enable(true);
    EXPECT_TRUE(camera.camera()->enabled());
}

}  // namespace
}  // namespace vesk
