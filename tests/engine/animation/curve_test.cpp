#include <gtest/gtest.h>

#include "engine/animation/curve.h"

namespace vesk::animation {
namespace {

TEST(Curve, HermitePiecesMatchHandValues) {
    // From (0, 0) leaving at slope 0 to (2, 4) arriving at slope 4: v = t^2.
    Curve c({Keyframe{.time = 0, .value = 0, .outTangent = 0}, Keyframe{.time = 2, .value = 4, .inTangent = 4}});
    struct Case {
        float t, v;
    };
    for (auto [t, v] : {Case{0, 0}, Case{0.5f, 0.25f}, Case{1, 1}, Case{1.5f, 2.25f}, Case{2, 4}}) {
        EXPECT_NEAR(c.evaluate(t), v, 1e-5f) << t;
    }
}

TEST(Curve, TangentModesShapeTheCurve) {
    Curve line = Curve::linear(1, 10, 3, 20);
    EXPECT_NEAR(line.evaluate(2), 15, 1e-5f);
    EXPECT_NEAR(line.evaluate(2.5f), 17.5f, 1e-5f);
    EXPECT_EQ(line.evaluate(0), 10);  // clamped before the first key
    EXPECT_EQ(line.evaluate(9), 20);

    Curve steps({Keyframe{.time = 0, .value = 1, .mode = TangentMode::Constant},
                 Keyframe{.time = 1, .value = 5, .mode = TangentMode::Constant}});
    EXPECT_EQ(steps.evaluate(0.99f), 1);
    EXPECT_EQ(steps.evaluate(1), 5);

    // Auto keys pass through the middle key at the slope between its neighbours, and lie flat at the ends.
    Curve smooth({Keyframe{.time = 0, .value = 0, .mode = TangentMode::Auto},
                  Keyframe{.time = 1, .value = 1, .mode = TangentMode::Auto},
                  Keyframe{.time = 2, .value = 4, .mode = TangentMode::Auto}});
    EXPECT_FLOAT_EQ(smooth.keys()[1].outTangent, 2);
    EXPECT_FLOAT_EQ(smooth.keys()[0].outTangent, 0);
    EXPECT_NEAR(smooth.evaluate(0.5f), 0.5f * 1 - 0.125f * 2, 1e-5f);  // h01 + h11 * slope at u = 0.5
}

TEST(Curve, WrapModesRepeatOutsideTheKeys) {
    Curve c = Curve::linear(0, 0, 2, 2);
    c.postWrap = CurveWrap::Loop;
    c.preWrap = CurveWrap::PingPong;
    EXPECT_NEAR(c.evaluate(2.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(c.evaluate(5), 1, 1e-5f);
    EXPECT_NEAR(c.evaluate(-0.5f), 0.5f, 1e-5f);  // mirrored about the first key
    EXPECT_NEAR(c.evaluate(-2.5f), 1.5f, 1e-5f);
    EXPECT_EQ(Curve().evaluate(3), 0);
    EXPECT_EQ(Curve::constant(7).evaluate(-3), 7);
}

TEST(Curve, AddedKeysKeepTimeOrder) {
    Curve c;
    c.addKey({.time = 2, .value = 2, .mode = TangentMode::Linear});
    c.addKey({.time = 0, .value = 0, .mode = TangentMode::Linear});
    c.addKey({.time = 1, .value = 4, .mode = TangentMode::Linear});
    EXPECT_NEAR(c.evaluate(0.5f), 2, 1e-5f);
    EXPECT_NEAR(c.evaluate(1.5f), 3, 1e-5f);
}

}  // namespace
}  // namespace vesk::animation
