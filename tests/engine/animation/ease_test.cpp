/*
 * Checks the ease functions from three sides: their ends, hand-worked values along the curves, and
 * the overshoot of the back and elastic families. The first test walks the whole enum, so an added
 * ease is covered without editing it.
 */
#include <gtest/gtest.h>

#include "engine/animation/ease.h"
#include "engine/core/enum_names.h"

namespace vesk::animation {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : enumValues<Ease>()) {
        SCOPED_TRACE(enumName(e));
        EXPECT_FLOAT_EQ(ease(e, 0), 0);
        EXPECT_FLOAT_EQ(ease(e, 1), 1);
        // Input outside 0 to 1 is held to the ends, so even a curve that overshoots inside the
        // range gives 0 before it and 1 after it.
        EXPECT_FLOAT_EQ(ease(e, -0.5f), 0);
        EXPECT_FLOAT_EQ(ease(e, 1.5f), 1);
    }
}

TEST(Ease, MidpointsFollowTheirCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutQuad shows both halves: 2 * 0.25² = 0.125 on the way in, 1 - 2 * 0.25² = 0.875 on the
    // way out.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InCirc, 0.5f, 0.13397460f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.ease));
        EXPECT_NEAR(ease(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
    float highest = 0;
    // Scans the inner hundredths for the peak, so the test does not depend on where the swing is
    // highest.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, ease(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.1f);
    EXPECT_EQ(enumFromName<Ease>("OutSine"), Ease::OutSine);
}

}  // namespace
}  // namespace vesk::animation
