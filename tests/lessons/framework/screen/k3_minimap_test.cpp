// The road minimap: the fit of a road network (the whole of it inside the map, east to the right and north up), its
// strokes, and a car marker that sits on the car and turns the way the car turns.

#include "lessons/framework/views/minimap_spline_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/panel.h"
#include "lessons/framework/views/k3_minimap_view.h"
#include "vehicle/controls/control_style.h"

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
    info.Fit({line({0, 0, -400}, {0, 0, 200}), line({0, 0, 200}, {-300, 0, 200})}, 360, 10);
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

/// A map on a panel with a car object whose pose a test sets.
struct MinimapTest : ::testing::Test {
    MinimapTest() { panel.setScreenSize({1920, 1080}); }
    ~MinimapTest() override { ui::deleteDestroyed(); }
    K3MinimapView& make(const MinimapSplineInfo& info, std::vector<animation::Spline> lines) {
        auto& view = doc.root().make<K3MinimapView>(std::move(lines), info, Handle<scene::SceneObject>(&car));
        view.content()->car()->setStyle(ui::StyleProperty::Width, ui::Length::px(20));
        view.content()->car()->setStyle(ui::StyleProperty::Height, ui::Length::px(10));
        return view;
    }
    void frame() {
        panel.update(1.0 / 60);
        panel.endFrame();
    }
    void place(Vec3 at, float yaw) { car.setPose(at, quatFromEuler({0, yaw, 0})); }

    ui::Panel panel;
    ui::Document& doc = panel.createDocument("main");
    scene::SceneObject carObject{"Car"};
    scene::SceneObject& car = carObject;
};

TEST_F(MinimapTest, AnIdentityMapDrawsWorldXAndZAsPixels) {
    scene::SceneObject o{"MinimapSpline"};
    auto& info = o.addComponent<MinimapSplineInfo>();
    info.size = {200, 100};
    auto& view = make(info, {line({10, 0, 20}, {110, 0, 20})});
    auto* content = view.content();
    EXPECT_EQ(content->toMap({30, 5, 40}), Vec2(30, 40));
    // One straight stroke 4 px wide along y = 20.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const auto& v : content->strokeVertices()) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(minX, 10, 1e-3f);
    EXPECT_NEAR(maxX, 110, 1e-3f);
    EXPECT_NEAR(minY, 18, 1e-3f);
    EXPECT_NEAR(maxY, 22, 1e-3f);
    EXPECT_EQ(content->strokeVertices().front().colour >> 24, 179u) << "white at 70 %";
}

TEST_F(MinimapTest, TheMarkerStaysPutBeforeTheFirstLayoutThenSitsOnTheCar) {
    scene::SceneObject o{"MinimapSpline"};
    auto& info = o.addComponent<MinimapSplineInfo>();
    info.size = {200, 100};
    auto& view = make(info, {});
    place({50, 0, 30}, 0);
    view.Update();
    EXPECT_EQ(controls::translateOf(*view.content()->car()), Vec2(0));
    frame();
    view.Update();
    EXPECT_EQ(controls::translateOf(*view.content()->car()), Vec2(40, 25)) << "its centre on the car";
}

TEST_F(MinimapTest, TheMarkerTurnsTheWayTheCarTurnsOnANorthUpMap) {
    scene::SceneObject o{"MinimapSpline"};
    auto& info = o.addComponent<MinimapSplineInfo>();
    info.Fit({line({0, 0, -400}, {0, 0, 200}), line({0, 0, 200}, {-300, 0, 200})}, 360, 10);
    auto& view = make(info, info.splines);
    frame();
    // yaw 0 heads north, 90 east: clockwise on the screen as in the world seen from above.
    const struct {
        float yaw;
        float screen;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {45, 45}};
    for (const auto& c : cases) {
        place({0, 0, 0}, c.yaw);
        view.Update();
        float r = std::fmod(controls::rotationOf(*view.content()->car()) + 720.0f, 360.0f);
        EXPECT_NEAR(r, c.screen, 0.01f) << c.yaw;
    }
    // Standing still keeps the heading: it is the car's, not its motion's.
    place({0, 0, 0}, 90);
    view.Update();
    view.Update();
    EXPECT_NEAR(std::fmod(controls::rotationOf(*view.content()->car()) + 720.0f, 360.0f), 90, 0.01f);
}

}  // namespace
}  // namespace vesk
