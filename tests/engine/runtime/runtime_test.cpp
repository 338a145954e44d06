// The frame loop moves tweens on game time, as the world's update promises.

#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include "engine/animation/tween.h"

namespace vesk {
namespace {

TEST(Runtime, AFrameMovesTheTweens) {
    Runtime runtime;
    runtime.setDrawing(false);
    float value = 0;
    animation::Tweens::main()
        .to<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .setEase(animation::Ease::Linear);
    for (int i = 0; i < 30; ++i) runtime.frame(1.0 / 60);
    EXPECT_NEAR(value, 0.5f, 0.02f);
    for (int i = 0; i < 40; ++i) runtime.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(value, 1.0f);
    animation::Tweens::main().killAll();
}

}  // namespace
}  // namespace vesk
