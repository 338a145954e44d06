// The lesson car's guide lines come from the bending strips once they are installed.

#include "vehicle/mirrors/guide_line.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"

namespace vesk {
namespace {

TEST(GuideLine, InstalledLinesAreTheCarsLines) {
    // The factory is a replaceable static that other tests in the process share, so it is kept
    // here and put back at the end.
    auto kept = TrajectoryLines::create;
    installGuideLines();
    scene::SceneObject car("Car");
    TrajectoryLineSettings s{.parent = &car,
                             .maxSteerAngle = 35,
                             .anchor = {0, 0, -1.31f},
                             .forward = false,
                             .wheelWidth = 1.5f,
                             .wheelBase = 2.62f,
                             .length = 4};
    auto line = TrajectoryLines::create(s);
    ASSERT_NE(line, nullptr);
    // The cast to a reference throws if the factory made some other kind of line, which fails the
    // test.
    auto& lines = dynamic_cast<GuideLine&>(*line).lines();
    EXPECT_FALSE(lines.forward());
    EXPECT_FLOAT_EQ(lines.lineLength(), 4);
    EXPECT_FLOAT_EQ(lines.wheelBase, 2.62f);
    EXPECT_FLOAT_EQ(lines.meshObjectRight()->local().position.z, -1.31f);
    line->UpdateSteer(0.5f);
    // Half steering of the 35 degree maximum is 17.5, and steering to the positive side gives a
    // negative angle.
    EXPECT_FLOAT_EQ(lines.preAngle(), -17.5f);
    line->SetVisible(false);
    EXPECT_FALSE(line->visible());
    // Settings without a parent have nothing to hang the lines on, so the factory returns null.
    EXPECT_EQ(TrajectoryLines::create(TrajectoryLineSettings{}), nullptr);
    TrajectoryLines::create = kept;
}

}  // namespace
}  // namespace vesk
