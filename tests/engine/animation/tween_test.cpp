/*
 * Steps tweens through a Tweens container by hand and compares the moved value with numbers worked
 * out per frame. Most tests use Rig, whose tween reads and writes the rig's own value and counts
 * updates and completions. Tweens only move inside update, so a test can chain settings after
 * creating one and before the first frame. The rest cover coroutines that wait on tweens, vector
 * and quaternion values, and shakes, which draw on a seeded random source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/core/task.h"

namespace vesk::animation {
namespace {

constexpr float kFrame = 0.1f;  // s

/// A value and the tweens that move it, stepped a frame at a time.
struct Rig {
    Tweens tweens;
    float value = 0;
    std::vector<float> seen;
    int updates = 0;
    int completions = 0;

    // The container keeps the tween; the returned reference is good until an update drops it, so
    // tests that look later hold a Handle. The ease is linear so that values can be counted by
    // hand: 10 over 1 s moves 1 per frame. The callbacks capture this, so the Rig must not move.
    ValueTween<float>& tween(float end, float duration) {
        auto& t = tweens.to<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
        t.setEase(Ease::Linear).onUpdate([this] { ++updates; }).onComplete([this] { ++completions; });
        return t;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tweens.update(kFrame);
            seen.push_back(value);
        }
    }
};

TEST(Tween, LoopsRunAsTheirTypeSays) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected;  // value after each of 6 frames of a 0 -> 10 tween of 0.2 s
        int completions;
    };
    // A frame that lands on the seam between loops already shows the next loop: "restart" reads 0
    // on frame 2, not 10, and 10 only when its last loop ends. Incremental starts each loop where
    // the last one finished, and an endless tween never completes.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, {5, 10, 10, 10, 10, 10}, 1},
        {"restart", 2, LoopType::Restart, {5, 0, 5, 10, 10, 10}, 1},
        {"yoyo twice goes and comes back", 2, LoopType::Yoyo, {5, 10, 5, 0, 0, 0}, 1},
        {"yoyo three times ends at the end", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, 1},
        {"incremental", 3, LoopType::Incremental, {5, 10, 15, 20, 25, 30}, 1},
        {"endless incremental", kEndlessLoops, LoopType::Incremental, {5, 10, 15, 20, 25, 30}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.tween(10, 0.2f).setLoops(c.loops, c.type);
        rig.run(6);
        // Guards the indexing below.
        ASSERT_EQ(rig.seen.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(rig.seen[i], c.expected[i], 1e-4f) << i;
        EXPECT_EQ(rig.completions, c.completions);
    }
}

TEST(Tween, EndlessTweenRunsUntilKilledAndKillSkipsCompletion) {
    Rig rig;
    Handle<Tween> spin = rig.tween(360, 1).setLoops(kEndlessLoops, LoopType::Restart);
    rig.run(100);
    EXPECT_TRUE(spin);
    // Kill leaves the value where it is and runs no completion. The tween itself goes at the next
    // update.
    spin->kill();
    float before = rig.value;
    rig.run(3);
    EXPECT_EQ(rig.value, before);
    EXPECT_EQ(rig.completions, 0);
    EXPECT_FALSE(spin);  // dropped at the update after the kill
    EXPECT_EQ(rig.tweens.size(), 0u);
}

TEST(Tween, DelayWaitsAndTheStartIsReadWhenItEnds) {
    Rig rig;
    rig.tween(10, 0.2f).setDelay(0.2f);
    rig.tweens.update(kFrame);
    rig.value = 4;  // moved by someone else during the delay
    rig.run(2);
    // The two delay frames use up 0.2 s exactly. The start is then read as 4, not the 0 from when
    // the tween was made, so halfway is 4 + (10 - 4) * 0.5 = 7.
    EXPECT_NEAR(rig.seen[0], 4, 1e-4f);  // the delay ended exactly: start read, nothing moved yet
    EXPECT_NEAR(rig.seen[1], 7, 1e-4f);
}

TEST(Tween, PauseHoldsTheValueAndResumeGoesOn) {
    Rig rig;
    auto& t = rig.tween(10, 1);
    rig.run(2);
    t.pause();
    // Paused frames do not count towards the duration, so the value goes on from 2 to 3 instead of
    // jumping to 8.
    rig.run(5);
    EXPECT_NEAR(rig.value, 2, 1e-4f);
    t.resume();
    rig.run(1);
    EXPECT_NEAR(rig.value, 3, 1e-4f);
}

TEST(Tween, CompleteJumpsToTheEndAndRunsCompletionOnce) {
    Rig rig;
    auto& t = rig.tween(10, 1).setLoops(3, LoopType::Yoyo);
    rig.run(1);
    // Takes effect at once, without waiting for an update. The ended tween is still in the
    // container, so t can be used for the second call, which must not complete it again.
    t.complete();
    EXPECT_NEAR(rig.value, 10, 1e-4f);  // three yoyo loops end at the end
    EXPECT_EQ(rig.completions, 1);
    t.complete();
    rig.run(2);
    EXPECT_EQ(rig.completions, 1);
    EXPECT_EQ(rig.tweens.size(), 0u);
}

TEST(Tween, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Rig rig;
    auto& t = rig.tween(10, 1).setLoops(kEndlessLoops, LoopType::Incremental);
    // 2.5 loops in, the value is 25; an endless tween has no last loop, so the third one is
    // finished, at 30.
    rig.run(25);
    t.complete();
    EXPECT_NEAR(rig.value, 30, 1e-3f);
    EXPECT_EQ(rig.completions, 1);
}

TEST(Tween, ZeroLengthCompletesAtItsFirstUpdate) {
    Rig rig;
    rig.tween(10, 0);
    EXPECT_EQ(rig.value, 0);  // nothing happens while the tween is being set up
    rig.run(1);
    EXPECT_EQ(rig.value, 10);
    // Even with no length the tween writes its end value and reports one update before it
    // completes.
    EXPECT_EQ(rig.updates, 1);
    EXPECT_EQ(rig.completions, 1);
}

TEST(Tween, OwnerGoneEndsQuietly) {
    Rig rig;
    auto owner = std::make_unique<Trackable>();
    rig.tween(10, 1).setOwner(*owner);
    rig.run(2);
    // The tween watches its owner without keeping it alive. Once the owner is gone it stops
    // writing and is dropped, and completion is not run.
    owner.reset();
    rig.run(20);
    EXPECT_NEAR(rig.value, 2, 1e-4f);
    EXPECT_EQ(rig.completions, 0);
    EXPECT_EQ(rig.tweens.size(), 0u);
}

TEST(Tween, TweenMadeInACallbackStartsNextUpdate) {
    Rig rig;
    float other = 0;
    rig.tween(1, 0.1f).onComplete([&] {
        // This adds to the container while it is in the middle of an update. The new tween must
        // wait for the next one, so other is still 0 after the first frame.
        rig.tweens.to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.2f).setEase(Ease::Linear);
    });
    rig.run(1);
    EXPECT_EQ(other, 0);
    rig.run(1);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

TEST(Tween, RoutinesRunTweensOneAfterAnother) {
    Rig rig;
    std::vector<bool> ends;
    // Waiting gives true for a tween that completed and false for one that was killed. The lambda
    // has to outlive the routine, because the coroutine reaches rig and ends through the captures
    // stored in it.
    auto fadeInAndOut = [&]() -> Task<> {
        ends.push_back(co_await rig.tween(10, 0.2f).ended());
        ends.push_back(co_await rig.tween(0, 0.2f).ended());
        // Killed before it is waited on: the wait returns false straight away, so the routine is
        // done within frame 4 and needs no further update.
        Handle<Tween> last = rig.tween(5, 1);
        last->kill();
        ends.push_back(co_await last->ended());
    };
    Task<> routine = fadeInAndOut();
    rig.run(2);
    EXPECT_EQ(rig.value, 10);
    rig.run(1);  // the second tween first runs at the update after the first one ended
    EXPECT_NEAR(rig.value, 5, 1e-4f);
    rig.run(1);
    EXPECT_EQ(rig.value, 0);
    EXPECT_EQ(ends, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(routine.done());
}

TEST(Tween, QuaternionsAndVectorsMove) {
    Tweens tweens;
    Quat q = identityQuat();
    Vec3 p{0};
    tweens.to<Quat>([&] { return q; }, [&](Quat v) { q = v; }, quatFromEuler({0, 90, 0}), 1).setEase(Ease::Linear);
    tweens.to<Vec3>([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3(2, 4, 6), 1).setEase(Ease::Linear);
    // Half of the 1 s duration, so the turn is at 45 of 90 degrees and z at 3 of 6.
    for (int i = 0; i < 5; ++i) tweens.update(kFrame);
    EXPECT_NEAR(eulerFromQuat(q).y, 45, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
}

TEST(Tween, ShakeAlongOneAxisWithoutRandomnessSwingsFullyBothWays) {
    Random::main().seed(3);
    Tweens tweens;
    Vec3 p{0};
    // Strength lies on x alone and randomness is 0, so y and z must stay exactly 0. With no fade
    // the swings keep their full 10 to the end.
    ShakeSettings shake{.strength = Vec3(10, 0, 0), .vibrato = 12, .randomness = 0, .fadeOut = false};
    tweens.shakePosition([&] { return p; }, [&](Vec3 v) { p = v; }, 0.6f, shake);
    float lowest = 0, highest = 0;
    // 36 frames of 1/60 s cover the 0.6 s duration, so the last one must be back at the start.
    // Frames may miss the exact peak, hence the wide tolerance on the extremes.
    for (int i = 0; i < 36; ++i) {
        tweens.update(1 / 60.0f);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 0);
        lowest = std::min(lowest, p.x), highest = std::max(highest, p.x);
    }
    EXPECT_NEAR(highest, 10, 0.5f);
    EXPECT_NEAR(lowest, -10, 0.5f);
    EXPECT_NEAR(p.x, 0, 1e-4f);
}

TEST(Tween, ShakeStaysWithinStrengthAndReturnsHome) {
    Random::main().seed(7);
    Tweens tweens;
    Vec3 home{1, 2, 3};
    Vec3 p = home;
    ShakeSettings shake{.strength = Vec3(0.5f, 0.2f, 0.5f), .vibrato = 10, .randomness = 90, .fadeOut = true};
    tweens.shakePosition([&] { return p; }, [&](Vec3 v) { p = v; }, 1, shake);
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        tweens.update(1 / 60.0f);
        Vec3 off = p - home;
        EXPECT_LE(std::abs(off.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(off.y), 0.2f + 1e-4f);
        largest = std::max(largest, glm::length(off));
    }
    // Proves that it moved at all; a shake that did nothing would pass the limits above.
    EXPECT_GT(largest, 0.05f);
    // Half a second past the end, to show that it settles on home and stays there.
    for (int i = 0; i < 60; ++i) tweens.update(1 / 60.0f);
    EXPECT_NEAR(glm::length(p - home), 0, 1e-5f);
}

}  // namespace
}  // namespace vesk::animation
