/*
 * Checks the camera maths by numbers alone, with nothing drawn. A helper aims a camera from one
 * point at another, and the tests run pixels, points and boxes through the screen, ray and frustum
 * conversions and compare the results with values worked out by hand. Screen positions are in
 * pixels of one shared target size, with z as the distance ahead of the camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace vesk::render {
namespace {

constexpr Vec2 kTarget{640, 360};

Camera lookingFrom(Vec3 eye, Vec3 at) {
    Camera c;
    c.pose.position = eye;
    // The two points must differ, or there is no direction to look along.
    c.pose.rotation = lookRotation(at - eye);
    return c;
}

TEST(CameraMaths, ScreenToRayAndBackLandOnTheSamePixel) {
    Camera perspective = lookingFrom({3, 4, -10}, {0, 0, 0});
    Camera ortho = perspective;
    ortho.projection = Projection::Orthographic;
    ortho.orthographicSize = 8;
    Camera mirror = perspective;
    mirror.mirrored = true;
    Camera corner = perspective;
    // Off the origin and smaller than the target, so the round trip fails if only one of the two
    // conversions takes the viewport into account.
    corner.viewport = Rect{0.5f, 0.25f, 0.5f, 0.5f};
    for (const Camera* camera : {&perspective, &ortho, &mirror, &corner}) {
        Rect vp = viewportPixels(*camera, kTarget);
        for (Vec2 f : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.2f), Vec2(0.9f, 0.95f), Vec2(0.0f, 1.0f)}) {
            Vec2 pixel{vp.x + f.x * vp.width, vp.y + f.y * vp.height};
            Ray ray = screenToRay(*camera, kTarget, pixel);
            // The distance is arbitrary: every point along the ray should project to the pixel it
            // was cast through.
            Vec3 world = ray.at(25.0f);
            Vec3 back = worldToScreen(*camera, kTarget, world);
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
            // The pixel alone can't tell a point in front from its reflection through the eye, so
            // the sign of the depth is checked too.
            EXPECT_GT(back.z, 0.0f);
        }
    }
}

TEST(CameraMaths, LeftHandedAxesLandWhereTheyShould) {
    Camera c = lookingFrom({0, 0, 0}, {0, 0, 10});
    Vec3 ahead = worldToScreen(c, kTarget, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 320, 0.01f);
    EXPECT_NEAR(ahead.y, 180, 0.01f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    Vec3 right = worldToScreen(c, kTarget, {1, 0, 10});
    Vec3 up = worldToScreen(c, kTarget, {0, 1, 10});
    EXPECT_GT(right.x, 320);                                // +x is to the right
    EXPECT_LT(up.y, 180);                                   // +y is up, which is towards row 0
    EXPECT_LT(worldToScreen(c, kTarget, {0, 0, -5}).z, 0);  // behind
    c.mirrored = true;
    EXPECT_LT(worldToScreen(c, kTarget, {1, 0, 10}).x, 320);
}

TEST(CameraMaths, FrustumKeepsWhatTheCameraCanSee) {
    Camera c = lookingFrom({0, 1, 0}, {0, 1, 10});
    c.farPlane = 100;
    // Projection times view takes world positions to clip space, so the frustum can be tested
    // against world boxes directly.
    Frustum f = frustumFromMatrix(projectionMatrix(c, 16.0f / 9.0f) * viewMatrix(c));
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    };
    // A box counts as seen if it overlaps the view at all: the one from x = -30 to -5 straddles
    // the left edge and passes, while -60 to -50 lies wholly outside at the same depth.
    const Case cases[] = {
        {"ahead", {{-1, 0, 9}, {1, 2, 11}}, true},
        {"behind", {{-1, 0, -11}, {1, 2, -9}}, false},
        {"beyond the far plane", {{-1, 0, 150}, {1, 2, 152}}, false},
        {"far to the left", {{-60, 0, 9}, {-50, 2, 11}}, false},
        {"across the left edge", {{-30, 0, 9}, {-5, 2, 11}}, true},
        {"round the camera", {{-1, 0, -1}, {1, 2, 1}}, true},
        {"empty", Bounds{}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(f.intersects(k.box), k.seen) << k.what;
}

TEST(CameraMaths, BoundsFollowARotation) {
    Bounds b{{-1, -1, -2}, {1, 1, 2}};
    // A quarter turn about the vertical swaps the half sizes 1 and 2, so x becomes 10 ± 2 and z
    // becomes 0 ± 1.
    Bounds turned = b.transformed(Transform{{10, 0, 0}, angleAxis(90, kUp), Vec3(1)}.matrix());
    EXPECT_NEAR(turned.min.x, 8, 1e-4f);
    EXPECT_NEAR(turned.max.x, 12, 1e-4f);
    EXPECT_NEAR(turned.min.z, -1, 1e-4f);
    EXPECT_NEAR(turned.max.z, 1, 1e-4f);
}

}  // namespace
}  // namespace vesk::render
