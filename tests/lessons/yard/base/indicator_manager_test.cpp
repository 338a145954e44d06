// The guide-mark manager's rhythm and requests, with marks built from templates in a small world: a car point, a
// garage of reverse parking and a scene guide line.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/yard/base/k2_indicator_manager.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {
namespace {

// A Show half and a Hide half together take 28 frames, 1.26 s. The frame counts in the tests below
// rest on this step, so changing it means working them out again.
constexpr double kFrame = 0.045;  // s; the 14th frame of a half passes 0.6 s and flips it

/// A car with every reference point, standing at the origin.
class PointCar : public VehicleInterface {
public:
    // The position of a name in this list is the index the accessors below use, so a name inserted
    // in the middle would shift the points after it. The scene owns the objects; the car only
    // keeps pointers to them.
    explicit PointCar(scene::Scene& scene) : root_(scene.addRoot("Car")) {
        for (auto* name : {"Front", "Back", "Left", "Right", "Mirror", "Middle", "Light", "Zero", "Wiper", "Wheel",
                           "Bonnet", "FL", "FR", "BL", "BR"})
            points_.push_back(&root_.addChild(name));
    }
    Point front() override { return points_[0]; }
    Point back() override { return points_[1]; }
    Point left() override { return points_[2]; }
    Point right() override { return points_[3]; }
    Vec3 direction() override { return kForward; }
    Point leftRealMirrorBottom() override { return points_[4]; }
    Point frontMiddle() override { return points_[5]; }
    Point headLightLeft() override { return points_[6]; }
    // Both headlights share one point, which is enough here because no test tells them apart.
    Point headLightRight() override { return points_[6]; }
    Point steeringWheelZeroPoint() override { return points_[7]; }
    float speed() override { return 0; }
    Point frontLeftWheel() override { return points_[11]; }
    Point frontRightWheel() override { return points_[12]; }
    Point backLeftWheel() override { return points_[13]; }
    Point backRightWheel() override { return points_[14]; }
    Point rightWiperRoot() override { return points_[8]; }
    Point backLeftWheelForIndicator() override { return points_[9]; }
    Point engineCoverLeftEdge() override { return points_[10]; }
    void SetHeadLightVisible(bool) override {}
    void SetBreakLightVisible(bool) override {}

private:
    scene::SceneObject& root_;
    std::vector<Point> points_;
};

// The renderer gets no mesh or material, since the tests only look at its visible flag.
render::MeshRenderer& drawn(scene::SceneObject& o) {
    return o.addComponent<render::MeshRenderer>();
}

struct IndicatorManagerTest : ::testing::Test {
    IndicatorManagerTest() {
        // The main clock is shared by all tests, so each one starts it afresh to keep the blink
        // rhythm countable from zero.
        Clock::main().reset();
        auto& scene = world.activeScene();
        // The odd spellings are deliberate parts of the lookup: a built mark carries its
        // template's name, and the corner test expects a root called ParkConer.
        auto& templates = scene.addRoot("Indicators");
        for (auto* name :
             {"LeftRealMirrorBottom", "SteeringWheelZeroPoint", "CarFront", "ParkConer", "CheFang_BackRightCorner"})
            drawn(templates.addChild(name));
        // The templates are switched off as a group once they are filled, so that only the marks
        // built from them count as shown.
        templates.setActive(false);
        auto& line = scene.addRoot("Yard").addChild("TopStopLine");
        lineRenderer = &drawn(line);
        // The line starts dark, so finding it visible later shows that the manager lit it.
        lineRenderer->visible = false;
        DaoCheEnvData garage;
        garage.parkLength = 5.2f;
        garage.parkWidth = 2.3f;
        garage.laneWidht = 6.7f;
        garage.controlLineH = 6.7f;
        area.daoChe = {garage, garage};
        // The two garages have the same sizes and pivot and differ only in side. A corner taken
        // from the wrong route therefore shows up in the sign of its x.
        area.daoChe[1].type = DaoCheType::Left;
        CheFangEnvData bay;
        bay.parkLength = 7.75f;
        bay.parkWidth = 2.55f;
        bay.laneWidth = 3.4f;
        area.cheFang = {bay, bay};
        area.cheFang[0].pivot.position = {40, 0, 12};
        area.cheFang[1].pivot.position = {-25, 0, 60};
        // The second bay lies far from the first and is turned, so a mark on the wrong bay, or one
        // that ignores the bay's rotation, misses its corner clearly.
        area.cheFang[1].pivot.rotation = {0, 90, 0};
        // The path must match the objects created above, Yard and its child TopStopLine.
        lines.daoChe = {{"Yard/TopStopLine", "", "", ""}, {"", "", "", ""}};
        car = std::make_unique<PointCar>(scene);
        manager = std::make_unique<K2IndicatorManager>(nullptr, car.get(), &area, &lines, 0, true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the world and the manager both see the new frame's time;
            // endFrame closes the frame after the manager has acted.
            Clock::main().beginFrame(kFrame);
            world.update();
            manager->Update();
            world.endFrame();
        }
    }
    /// Runs to the start of the next Show half.
    void toNextShow() {
        // Called during a Show half, this passes through the whole Hide half first, because a
        // request only takes effect at a flip to Show. That needs at most 28 frames, so the bound
        // of 40 is reached only if the rhythm stands still; the helper then returns without an
        // error and the caller's own checks must notice.
        auto before = manager->status();
        for (int i = 0; i < 40; ++i) {
            frames(1);
            if (manager->status() == K2IndicatorManager::IndicatorStatus::Show &&
                before == K2IndicatorManager::IndicatorStatus::Hide)
                return;
            before = manager->status();
        }
    }

    // Members are destroyed in reverse order, so the manager goes before the car, lines and area
    // it was given, and the car before the world that owns its points. Keep this order when adding
    // members.
    scene::World world;
    K2EnvData area;
    K2EnvIndicatorData lines;
    std::unique_ptr<PointCar> car;
    std::unique_ptr<K2IndicatorManager> manager;
    render::MeshRenderer* lineRenderer = nullptr;
};

TEST_F(IndicatorManagerTest, AShowWaitsForTheNextShowHalfAndMarksBlinkTogether) {
    frames(1);  // just after the start of a Show half
    manager->Show(K2Indicator::DaoCheTopStopLine);
    manager->Show(K2Indicator::CarFront);
    // With the frame before the request this makes 26 frames, 1.17 s, still short of the next Show
    // half. Two more reach 1.26 s, past the flip.
    frames(25);
    EXPECT_FALSE(manager->IsActive(K2Indicator::CarFront)) << "still in the first 1.2 s";
    frames(2);
    ASSERT_TRUE(manager->IsActive(K2Indicator::CarFront));
    ASSERT_TRUE(manager->IsActive(K2Indicator::DaoCheTopStopLine));
    EXPECT_TRUE(lineRenderer->visible);
    frames(14);
    EXPECT_EQ(manager->status(), K2IndicatorManager::IndicatorStatus::Hide);
    EXPECT_FALSE(lineRenderer->visible) << "blinks off";
    // The mark's own visible() means it is wanted; the renderer's flag also follows the blink. In
    // the Hide half the first stays true while the second is false.
    EXPECT_TRUE(manager->active(K2Indicator::DaoCheTopStopLine)->visible()) << "and is still shown";
}

TEST_F(IndicatorManagerTest, AKindAskedTwiceBeforeTheFlipIsBuiltOnce) {
    manager->Show(K2Indicator::CarFront);
    manager->Show(K2Indicator::CarFront);
    toNextShow();
    ASSERT_TRUE(manager->IsActive(K2Indicator::CarFront));
    // The mark hangs under the car's point, so counting children reveals a duplicate that IsActive
    // could not.
    EXPECT_EQ(car->frontMiddle()->children().size(), 1u);
}

TEST_F(IndicatorManagerTest, HideAllThenShowOfTheSameKindEndsHiddenAndDropsWaitingShows) {
    manager->Show(K2Indicator::DaoCheTopStopLine);
    toNextShow();
    ASSERT_TRUE(manager->IsActive(K2Indicator::DaoCheTopStopLine));
    manager->Show(K2Indicator::CarFront);  // waiting when the phase changes
    // The hide does not act at once: the line still counts as active on the next call, which is
    // why that Show is ignored and the hide wins at the flip.
    manager->HideAll();
    manager->Show(K2Indicator::DaoCheTopStopLine);  // active still: ignored
    toNextShow();
    EXPECT_FALSE(manager->IsActive(K2Indicator::DaoCheTopStopLine));
    // A hidden mark is kept though no longer active, unlike after a route change, where both
    // answers are false.
    EXPECT_TRUE(manager->IsKept(K2Indicator::DaoCheTopStopLine));
    EXPECT_FALSE(manager->IsActive(K2Indicator::CarFront)) << "a show of the old phase";
    EXPECT_FALSE(lineRenderer->visible);
}

TEST_F(IndicatorManagerTest, TheSwitchHidesWithoutForgettingAndShowsAtOnce) {
    manager->SetVisible(false);
    manager->Show(K2Indicator::DaoCheTopStopLine);
    // The switch does not hold back the request: the kind becomes active at the flip as usual, and
    // only its drawing is suppressed.
    toNextShow();
    ASSERT_TRUE(manager->IsActive(K2Indicator::DaoCheTopStopLine));
    EXPECT_FALSE(lineRenderer->visible);
    frames(14);
    EXPECT_FALSE(lineRenderer->visible) << "no blinking while switched off";
    // The 14 frames have led into the Hide half. Switching on shows the line without another frame
    // and puts the rhythm back to Show, so nobody waits for a flip.
    manager->SetVisible(true);
    EXPECT_TRUE(lineRenderer->visible);
    EXPECT_EQ(manager->status(), K2IndicatorManager::IndicatorStatus::Show);
}

TEST_F(IndicatorManagerTest, CornerMarksLieOnTheRoutesGarageAndARouteChangeDiscardsThem) {
    manager->Show(K2Indicator::DaoCheBackLeftCorner);
    toNextShow();
    ASSERT_TRUE(manager->IsActive(K2Indicator::DaoCheBackLeftCorner));
    // A new corner mark is added as the last root of the scene, so back() finds it as long as
    // nothing else adds a root afterwards.
    EXPECT_EQ(world.activeScene().roots().back()->name(), "ParkConer");
    Vec3 right = world.activeScene().roots().back()->position();
    EXPECT_NEAR(right.x, area.daoChe[0].GetCorner(ParkCorner::BackLeft, 0.2f).position.x, 1e-4f);
    manager->Show(K2Indicator::DaoCheTopStopLine);
    // The line has to be lit before the route changes, or finding it dark afterwards would prove
    // nothing.
    toNextShow();
    manager->setEnvIndex(1);
    EXPECT_FALSE(manager->IsActive(K2Indicator::DaoCheBackLeftCorner));
    EXPECT_FALSE(manager->IsKept(K2Indicator::DaoCheBackLeftCorner));
    EXPECT_FALSE(lineRenderer->visible) << "the old route's line is put out";
    // This closes the frame in which the old mark was discarded, before the next one is asked for.
    world.endFrame();
    manager->Show(K2Indicator::DaoCheBackLeftCorner);
    toNextShow();
    Vec3 left = world.activeScene().roots().back()->position();
    EXPECT_NEAR(left.x, area.daoChe[1].GetCorner(ParkCorner::BackLeft, 0.2f).position.x, 1e-4f);
    EXPECT_LT(left.x, 0);
    EXPECT_GT(right.x, 0);
}

// Side parking's mark at the bay's inner rear corner: on the route's own bay, and dark while guide marks are off.
TEST_F(IndicatorManagerTest, TheSideParkingCornerLiesOnTheRoutesBayAndStaysDarkWhileMarksAreOff) {
    // The mark is looked up anew on each call, because each route builds its own and a stored
    // reference would point at the discarded one.
    auto mark = [&]() -> scene::SceneObject& { return *world.activeScene().roots().back(); };
    manager->SetVisible(false);
    for (int route : {0, 1}) {
        SCOPED_TRACE(route);
        manager->setEnvIndex(route);
        world.endFrame();
        manager->Show(K2Indicator::CheFangBackRightCorner);
        toNextShow();
        ASSERT_TRUE(manager->IsActive(K2Indicator::CheFangBackRightCorner));
        ASSERT_EQ(mark().name(), "CheFang_BackRightCorner");
        const auto& bay = area.cheFang[static_cast<std::size_t>(route)];
        // In the bay's frame this is (2.55, 0, -3.875): the full width across and half of the 7.75
        // length back. The tolerance of 0.2 below leaves room for a small offset of the mark.
        Vec3 corner = bay.ToWorldPos({bay.parkWidth, 0, -bay.parkLength / 2});
        EXPECT_LT(glm::distance(mark().position(), corner), 0.2f);
        auto* renderer = mark().getComponentInChildren<render::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->visible) << "built dark with guide marks off";
        frames(14);
        EXPECT_FALSE(renderer->visible);
    }
    // The last 14 frames ended in a Hide half, yet switching on must light the mark immediately.
    manager->SetVisible(true);
    EXPECT_TRUE(mark().getComponentInChildren<render::MeshRenderer>()->visible);
}

TEST_F(IndicatorManagerTest, ReleasePutsOutSceneLinesDropsWaitingShowsAndIsHarmlessTwice) {
    manager->Show(K2Indicator::DaoCheTopStopLine);
    toNextShow();
    // This request is still waiting when the manager is released, so it must vanish along with the
    // lit line.
    manager->Show(K2Indicator::CarFront);
    manager->Release();
    manager->Release();
    EXPECT_FALSE(lineRenderer->visible);
    EXPECT_NE(world.find("Yard/TopStopLine"), nullptr) << "a scene line is never destroyed";
    // Update still runs on the released manager here. Whether or not its rhythm goes on, enough
    // frames pass for a leftover request to show itself.
    toNextShow();
    EXPECT_FALSE(manager->IsActive(K2Indicator::CarFront)) << "no mark from a released manager";
}

TEST_F(IndicatorManagerTest, KindsWithoutAMarkAreDroppedAndAskedAgainLater) {
    manager->Show(K2Indicator::CarBodyLeftEdge);
    manager->Show(K2Indicator::DaoCheQimiLine);  // the route has no such line
    toNextShow();
    EXPECT_FALSE(manager->IsActive(K2Indicator::CarBodyLeftEdge));
    EXPECT_FALSE(manager->IsActive(K2Indicator::DaoCheQimiLine));
    // An empty queue shows that the requests were dropped rather than held for another try, so a
    // caller who still wants such a mark has to ask again.
    EXPECT_EQ(manager->pendingShows(), 0u);
}

}  // namespace
}  // namespace vesk
