// The roundabout demonstration's arrows: the ribbon's mesh for a spline, the head that shows once the arrow starts
// to grow, the car copy behind it, the island arrow's exit marks, and a progress that changes before the head has
// been made.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/scene/world.h"
#include "lessons/practice/roundabout/spline_arrow.h"

namespace vesk {
namespace {

// Runs from the origin along z, so a share of the length can be read off as a z value: half of 10
// is z 5.
animation::Spline straight(float length) {
    std::vector<Vec3> points{{0, 0, 0}, {0, 0, length}};
    return animation::Spline::fromPoints(points, false);
}

TEST(RibbonMeshTest, ThreeSegmentsAMetreRoundedUpAndAMetreAndAFifthWide) {
    struct Case {
        float length;
        int segments;
    };
    // 10 m times 3 is 30 exactly, while 10.1 m gives 30.3 and is rounded up to 31.
    for (auto c : {Case{10, 30}, Case{10.1f, 31}}) {
        auto spline = straight(c.length);
        auto ribbon = SplineArrow::generateMesh(&spline);
        ASSERT_TRUE(ribbon) << c.length;
        EXPECT_EQ(ribbon->segments, c.segments);
        // Two edge points for each cross-section, and one section more than there are segments: 30
        // segments need 62 points. Two triangles a segment make 180 indices.
        EXPECT_EQ(ribbon->mesh.positions.size(), static_cast<std::size_t>(2 * (c.segments + 1)));
        EXPECT_EQ(ribbon->mesh.indices.size(), static_cast<std::size_t>(6 * c.segments));
        EXPECT_FLOAT_EQ(ribbon->mesh.uvs.back().y, 1) << "the last section is at the end";
    }
    auto spline = straight(10);
    // At twice the scale the offsets are halved, so the ribbon stays 1.2 m wide in the world.
    auto ribbon = SplineArrow::generateMesh(&spline, Vec3(2));
    EXPECT_NEAR(glm::length(ribbon->mesh.positions[1] - ribbon->mesh.positions[0]), 0.6f, 1e-4f);
    // The faces look up.
    const auto& p = ribbon->mesh.positions;
    const auto& i = ribbon->mesh.indices;
    // The cross product of the first triangle's sides follows its winding order, so swapping two
    // indices would turn the ribbon face down and make y negative.
    EXPECT_GT(glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]).y, 0);
    EXPECT_FALSE(SplineArrow::generateMesh(nullptr));
    // Half a millimetre would still round up to one segment, so the empty result shows that such a
    // short spline is refused.
    auto dot = straight(0.0005f);
    EXPECT_FALSE(SplineArrow::generateMesh(&dot));
}

struct ArrowTest : ::testing::Test {
    void SetUp() override {
        // The template is static and fills in the head object. An empty function is enough, since
        // the tests look at whether the head is active and where it stands; TearDown clears it for
        // later tests.
        SplineArrow::arrowTemplate = [](scene::SceneObject&) {};
    }
    void TearDown() override { SplineArrow::arrowTemplate = nullptr; }
    // The clock is stepped first, then the waiting tasks run, then the components update. A head
    // made by a task is thus there for the update of the same frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(1.0 / 60);
            Scheduler::main().runFrame();
            world.update();
            world.endFrame();
        }
    }
    scene::World world;
};

TEST_F(ArrowTest, TheHeadShowsOnceItGrowsAndAChangeBeforeItIsMadeIsSkipped) {
    auto& o = world.activeScene().addRoot("Way");
    auto& arrow = o.addComponent<SplineArrow>();
    arrow.path = straight(10);
    arrow.showCar = false;
    arrow.material = std::make_shared<render::Material>();
    arrow.T = 0.4f;  // changed in the first frame, before the head exists
    frames(3);
    // The early change is counted as handled even though no head could be moved yet, so it is not
    // repeated once the head exists.
    EXPECT_EQ(arrow.updates(), 1);
    ASSERT_TRUE(arrow.inited());
    ASSERT_NE(arrow.arrow(), nullptr);
    EXPECT_FALSE(arrow.arrow()->activeSelf()) << "the head made afterwards waits for the next change";
    arrow.T = 0;
    frames(1);
    EXPECT_FALSE(arrow.arrow()->activeSelf()) << "nothing grown, no head";
    // Half of the 10 m path puts the head at z 5, and the material receives the same 0.5, so the
    // ribbon and its head end together.
    arrow.T = 0.5f;
    frames(1);
    EXPECT_TRUE(arrow.arrow()->activeSelf());
    EXPECT_NEAR(arrow.arrow()->position().z, 5, 0.05f);
    EXPECT_FLOAT_EQ(*arrow.material->getFloat(SplineArrow::kShowT), 0.5f);
    int updates = arrow.updates();
    frames(5);
    EXPECT_EQ(arrow.updates(), updates) << "an unchanged progress costs nothing";
}

TEST_F(ArrowTest, TheIslandArrowLightsTheExitsItPasses) {
    auto& o = world.activeScene().addRoot("Circle");
    auto& circle = o.addComponent<CenterCircleIndicator>();
    circle.path = straight(100);
    std::array<scene::SceneObject*, 5> marks{};
    const char* names[] = {"In1", "Out1", "Out2", "Out3", "Out4"};
    for (int i = 0; i < 5; ++i) {
        marks[static_cast<std::size_t>(i)] = &o.addChild(names[i]);
        // All marks start dark, so any that is active later was lit by the indicator.
        marks[static_cast<std::size_t>(i)]->setActive(false);
    }
    circle.in1 = Handle<scene::SceneObject>(marks[0]);
    circle.out1 = Handle<scene::SceneObject>(marks[1]);
    circle.out2 = Handle<scene::SceneObject>(marks[2]);
    circle.out3 = Handle<scene::SceneObject>(marks[3]);
    circle.out4 = Handle<scene::SceneObject>(marks[4]);
    frames(4);
    EXPECT_TRUE(marks[0]->activeSelf()) << "the entry is lit at the start";
    // Jumps past the other exits in one step: the mark for the new place lights, and those skipped
    // are not caught up.
    circle.T = 0.9f;
    frames(1);
    EXPECT_TRUE(marks[4]->activeSelf());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(marks[static_cast<std::size_t>(i)]->activeSelf()) << "a jump lights one";
    // Goes back to low values with a frame for each, so that every stop is seen. Out4 must stay
    // lit although the progress now lies far before it.
    for (float t : {0.08f, 0.33f, 0.58f}) {
        circle.T = t;
        frames(1);
    }
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(marks[static_cast<std::size_t>(i)]->activeSelf()) << "and none goes out";
}

}  // namespace
}  // namespace vesk
