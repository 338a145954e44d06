// The minimap's fit of a road network: the whole of it inside the map, east to the right and north up.

#include "lessons/road/network/minimap_spline_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"

namespace vesk {
namespace {

animation::Spline line(Vec3 a, Vec3 b) {
    std::vector<Vec3> points{a, b};
    return animation::Spline::fromPoints(points, false);
}

TEST(MinimapSplineInfoTest, FitsTheNetworkWithNorthUpAndEastRight) {
    scene::SceneObject o{"MinimapSpline"};
    auto& info = o.addComponent<MinimapSplineInfo>();
    // A road 600 m north and a cross road 300 m west of its north end: 340 px for 600 m.
    info.Fit({{line({0, 0, -400}, {0, 0, 200}), line({0, 0, 200}, {-300, 0, 200})}}, 360, 10);
    auto map = [&](Vec3 p) { return Vec3(info.worldToLocal * Vec4(p, 1)); };
    const struct {
        Vec3 world;
        Vec2 px;
    } cases[] = {
        {{0, 0, -400}, {180, 350}},  // south end: bottom right
        {{0, 0, 200}, {180, 10}},    // north end: top right
        {{-300, 0, 200}, {10, 10}},  // west end: top left
    };
    for (const auto& c : cases) {
        const Vec3 q = map(c.world);
        EXPECT_NEAR(q.x, c.px.x, 0.01f) << c.world.z;
        EXPECT_NEAR(q.z, c.px.y, 0.01f) << c.world.z;
    }
    EXPECT_NEAR(info.size.x, 190, 0.01f);
    EXPECT_NEAR(info.size.y, 360, 0.01f);
    // A car driving north moves up the map, and a left turn from it turns left on the map too.
    const Vec3 north = Vec3(info.worldToLocal * Vec4(kForward, 0));
    const Vec3 west = Vec3(info.worldToLocal * Vec4(-kRight, 0));
    EXPECT_LT(north.z, 0);
    EXPECT_LT(west.x, 0);
}

TEST(MinimapSplineInfoTest, AnEmptyNetworkLeavesTheMapAlone) {
    scene::SceneObject o{"MinimapSpline"};
    auto& info = o.addComponent<MinimapSplineInfo>();
    info.Fit({}, 360, 10);
    EXPECT_EQ(info.size, Vec2(0));
    EXPECT_EQ(info.worldToLocal, Mat4(1));
}

}  // namespace
}  // namespace vesk
