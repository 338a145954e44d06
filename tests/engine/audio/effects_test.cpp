/*
 * Synthesizes the program's sound effects and measures the samples, as there are no recordings to
 * compare with. The tests check loudness and names by key, then the ends of each effect, then the
 * horn's pitch and the turn signal's length.
 */
#include "engine/audio/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vesk::audio {
namespace {

constexpr float kClipping = 0.99f;
constexpr float kAudible = 0.1f;

/// The difference of neighbouring samples that no more than a tenth of the clip exceeds.
float typicalStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // With 44100 samples there are 44099 steps and this takes number 39689 in rising order. A few
    // sharp jumps therefore do not raise the result. The clip needs at least two samples, or there
    // is no step to pick.
    return steps[steps.size() * 9 / 10];
}

TEST(EffectsTest, EveryKeyTheProgramAsksForSoundsWithoutClipping) {
    const char* keys[] = {"Audio/Click_Tap",   "Audio/click",        "Audio/fxDing",    "Audio/fxGain",   "Audio/laba",
                          "Audio/handbreakUp", "Audio/hanbreakDown", "Audio/TurnLight", "Audio/EngineRun"};
    for (const char* key : keys) {
        auto clip = synthesizeEffect(key);
        ASSERT_TRUE(clip) << key;
        EXPECT_EQ(clip->sampleRate, 44100) << key;
        EXPECT_EQ(clip->name, key);
        EXPECT_GT(clip->peak(), kAudible) << key;
        EXPECT_LT(clip->peak(), kClipping) << key;
    }
    // Equal sizes mean that an effect added to the program must be added to the list above too.
    EXPECT_EQ(effects().size(), std::size(keys));
    EXPECT_FALSE(synthesizeEffect("Audio/none"));
}

TEST(EffectsTest, OneShotsFadeAtTheirEndsAndLoopsJoinWithoutAClick) {
    for (const auto& effect : effects()) {
        auto clip = effect.make();
        const auto& s = clip.samples;
        if (effect.loops) {
            // A loop plays its first sample right after its last, so that step may be no larger
            // than a usual one inside the clip.
            EXPECT_LE(std::abs(s.front() - s.back()), typicalStep(s)) << effect.key;
        } else {
            EXPECT_LT(std::abs(s.front()), 1e-3f) << effect.key;
            EXPECT_LT(std::abs(s.back()), 1e-3f) << effect.key;
        }
    }
}

TEST(EffectsTest, HornIsShortAndLowAndTheTurnSignalBlinksOnceASecond) {
    auto horn = synthesizeEffect("Audio/laba");
    EXPECT_LT(horn->length(), 1.0);
    // Its strongest tone lies around 400-500 Hz.
    auto magnitude = [&](double f) {
        // Sums the clip against a cosine and a sine of frequency f. Taking the length of the two
        // sums makes the result independent of the tone's phase.
        double re = 0, im = 0;
        for (std::size_t i = 0; i < horn->samples.size(); ++i) {
            double phase = 2 * std::numbers::pi * f * i / horn->sampleRate;
            re += horn->samples[i] * std::cos(phase);
            im += horn->samples[i] * std::sin(phase);
        }
        return std::hypot(re, im);
    };
    double strongest = 0, best = 0;
    // Tries 1450 frequencies, 2 Hz apart, and keeps the loudest.
    for (double f = 100; f < 3000; f += 2) {
        if (double m = magnitude(f); m > best) best = m, strongest = f;
    }
    EXPECT_GE(strongest, 400);
    EXPECT_LE(strongest, 500);

    auto tick = synthesizeEffect(kTurnSignal);
    // 44100 samples at 44100 Hz last one second, which must equal the blink period so that the
    // looped tick keeps time with it.
    EXPECT_EQ(tick->samples.size(), 44100u);
    EXPECT_DOUBLE_EQ(tick->length(), kBlinkPeriod);
}

}  // namespace
}  // namespace vesk::audio
