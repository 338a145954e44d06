#include "engine/audio/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace vesk::audio {

namespace {

constexpr double kRate = kCdRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kPeak = 0.8f;      ///< full scale less about 2 dB of headroom
constexpr double kFadeIn = 0.001;  ///< s; short, so that a click keeps its edge
constexpr double kFadeOut = 0.01;  ///< s
constexpr double kDecayed = 9.0;   ///< time constants after which a decaying part is silent
constexpr std::uint32_t kNoiseSeed = 20260;
constexpr float kBackground = 0.5f;  ///< of the common peak, for a sound that runs under the voice all the time

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

/// A buffer that sounds may be added to; a loop's buffer wraps, so that a tail crossing its end sounds at its start.
struct Buffer {
    std::vector<float> samples;
    bool wraps = false;
    std::mt19937 noise{kNoiseSeed};

    explicit Buffer(double seconds, bool wrap = false) : samples(samplesFor(seconds)), wraps(wrap) {}

    void add(std::size_t at, double value) {
        if (wraps)
            at %= samples.size();
        else if (at >= samples.size())
            return;
        samples[at] += static_cast<float>(value);
    }
    /// A struck resonance: a sine of `frequency` Hz dying away with time constant `decay` s.
    void ping(double start, double frequency, double decay, double amplitude) {
        auto first = samplesFor(start);
        auto count = samplesFor(decay * kDecayed);
        for (std::size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            add(first + i, amplitude * std::exp(-t / decay) * std::sin(kTwoPi * frequency * t));
        }
    }
    /// A ping whose frequency falls from `from` to `to` Hz with time constant `glide` s: a thud.
    void thud(double start, double from, double to, double glide, double decay, double amplitude) {
        auto first = samplesFor(start);
        auto count = samplesFor(decay * kDecayed);
        double phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            double f = to + (from - to) * std::exp(-t / glide);
            add(first + i, amplitude * std::exp(-t / decay) * std::sin(phase));
            phase += kTwoPi * f / kRate;
        }
    }
    /// A burst of bright noise (white noise less its low end) dying away with time constant `decay` s.
    void burst(double start, double decay, double amplitude) {
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        auto first = samplesFor(start);
        auto count = samplesFor(decay * kDecayed);
        double previous = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            double white = uniform(noise);
            add(first + i, amplitude * 0.5 * (white - previous) * std::exp(-t / decay));
            previous = white;
        }
    }
    /// Smooths away what lies well above `cutoff` Hz. A wrapping buffer is filtered as the endless loop it is.
    void lowPass(double cutoff) {
        double alpha = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        std::vector<float> input = samples;
        double y = 0;
        for (int pass = wraps ? 2 : 1; pass > 0; --pass)
            for (std::size_t i = 0; i < input.size(); ++i) {
                y += alpha * (input[i] - y);
                samples[i] = static_cast<float>(y);
            }
    }
};

/// Scales to the common peak and, for a one-shot sound, fades its ends.
Clip finish(const char* key, Buffer&& buffer, float level = 1.0f) {
    Clip clip{key, kCdRate, std::move(buffer.samples)};
    float peak = clip.peak();
    if (peak > 0)
        for (auto& s : clip.samples) s *= kPeak * level / peak;
    if (!buffer.wraps) {
        auto n = clip.samples.size();
        auto in = std::min(samplesFor(kFadeIn), n), out = std::min(samplesFor(kFadeOut), n);
        for (std::size_t i = 0; i < in; ++i)
            clip.samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
        for (std::size_t i = 0; i < out; ++i)
            clip.samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
    return clip;
}

Clip buttonTap() {
    constexpr double kStrike = 0.0015;  // s, just after the fade-in
    Buffer b(0.045);
    b.burst(kStrike, 0.0015, 0.6);
    b.ping(kStrike, 2200, 0.008, 1.0);
    b.ping(kStrike, 620, 0.005, 0.5);
    return finish("Audio/Click_Tap", std::move(b));
}

Clip tabClick() {
    constexpr double kStrike = 0.0015;  // s
    Buffer b(0.03);
    b.burst(kStrike, 0.001, 0.5);
    b.ping(kStrike, 3400, 0.004, 1.0);
    return finish("Audio/click", std::move(b), 0.75f);
}

Clip ding() {
    constexpr double kNote = 1568;  // Hz, a high G
    Buffer b(1.1);
    b.ping(0.002, kNote, 0.32, 1.0);
    b.ping(0.002, kNote * 2, 0.16, 0.35);
    b.ping(0.002, kNote * 3, 0.09, 0.12);
    b.ping(0.002, kNote * 4.2, 0.03, 0.06);  // the strike
    return finish("Audio/fxDing", std::move(b));
}

Clip rewardSweep() {
    constexpr double kLength = 0.75;                 // s
    constexpr double kFrom = 440, kTo = 1760;        // Hz
    constexpr double kRise = 0.03, kRelease = 0.28;  // s
    constexpr double kShimmer = 14;                  // Hz
    Buffer b(kLength);
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        double t = i / kRate;
        double progress = std::min(t / (kLength - kRelease), 1.0);
        double f = kFrom * std::pow(kTo / kFrom, progress);
        double envelope = std::min(t / kRise, 1.0) * std::min((kLength - t) / kRelease, 1.0);
        double shimmer = 0.8 + 0.2 * std::sin(kTwoPi * kShimmer * t);
        double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        b.samples[i] = static_cast<float>(envelope * shimmer * tone);
        phase += kTwoPi * f / kRate;
    }
    return finish("Audio/fxGain", std::move(b));
}

Clip horn() {
    // Two reed tones a little more than a major third apart. Each lasts a whole number of periods in the loop, so
    // the loop has no seam.
    constexpr double kLength = 0.5;                       // s; every 2 Hz fits whole
    constexpr std::array<double, 2> kTones = {416, 498};  // Hz
    constexpr double kHighest = 7000;                     // Hz; the brassy edge stops here
    // The loop starts with one tone on the crest of its wave and the other in its trough, where both are flat and
    // cancel: it begins from silence and its join lies where the wave changes least.
    constexpr std::array<double, 2> kPhases = {std::numbers::pi / 2, -std::numbers::pi / 2};
    Buffer b(kLength, true);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        double t = i / kRate;
        double v = 0;
        for (std::size_t k = 0; k < kTones.size(); ++k) {
            double f = kTones[k], phase = kTwoPi * f * t + kPhases[k];
            for (int n = 1; n * f < kHighest; n += 2) v += std::sin(n * phase) / std::pow(n, 1.1);
            v += 0.15 * std::sin(2 * phase);
        }
        b.samples[i] = static_cast<float>(v);
    }
    return finish("Audio/laba", std::move(b), 0.9f);
}

Clip handbrakeUp() {
    // The pawl skipping over the ratchet's teeth, faster as the lever comes up.
    constexpr std::array<double, 7> kTeeth = {0.0, 0.07, 0.13, 0.185, 0.235, 0.28, 0.32};  // s
    Buffer b(0.42);
    for (std::size_t i = 0; i < kTeeth.size(); ++i) {
        double loud = 0.6 + 0.4 * i / (kTeeth.size() - 1);
        b.burst(kTeeth[i] + 0.001, 0.0012, 0.7 * loud);
        b.ping(kTeeth[i] + 0.001, 3100 + 60.0 * i, 0.003, loud);
        b.ping(kTeeth[i] + 0.001, 1250, 0.004, 0.4 * loud);
    }
    return finish("Audio/handbreakUp", std::move(b));
}

Clip handbrakeDown() {
    // The release button's click, then the lever dropping home.
    Buffer b(0.4);
    b.burst(0.001, 0.001, 0.4);
    b.ping(0.001, 2600, 0.003, 0.5);
    b.thud(0.05, 150, 70, 0.03, 0.045, 1.0);
    b.ping(0.05, 420, 0.018, 0.35);
    b.burst(0.05, 0.006, 0.3);
    return finish("Audio/hanbreakDown", std::move(b));
}

Clip turnSignal() {
    // The flasher relay closing (tick) as the lamp lights and opening (tock) half a blink later.
    constexpr double kTick = 0.005, kTock = kBlinkPeriod / 2 + kTick;  // s
    Buffer b(kBlinkPeriod, true);
    b.burst(kTick, 0.0008, 0.5);
    b.ping(kTick, 2700, 0.004, 1.0);
    b.ping(kTick, 1100, 0.006, 0.5);
    b.burst(kTock, 0.0008, 0.4);
    b.ping(kTock, 1900, 0.004, 0.75);
    b.ping(kTock, 800, 0.006, 0.4);
    return finish("Audio/TurnLight", std::move(b), 0.85f);
}

Clip engine() {
    // A four-cylinder engine at a steady speed: a firing pulse 60 times a second, the cylinders a little unequal,
    // over the rumble of the crank. Made in a wrapping buffer whose length holds whole firing cycles, so that the
    // loop is seamless.
    constexpr double kFiring = 60;       // Hz
    constexpr int kFiringsPerLoop = 36;  // 9 turns of the four cylinders
    constexpr std::array<double, 4> kCylinders = {1.0, 0.82, 0.93, 0.86};
    constexpr double kJitter = 0.00018;  // s of timing scatter between firings
    Buffer b(kFiringsPerLoop / kFiring, true);
    std::uniform_real_distribution<double> scatter(-kJitter, kJitter);
    for (int n = 0; n < kFiringsPerLoop; ++n) {
        double at = n / kFiring + kJitter + scatter(b.noise);
        double a = kCylinders[static_cast<std::size_t>(n) % kCylinders.size()];
        b.ping(at, 120, 0.009, a);
        b.ping(at, 265, 0.005, 0.5 * a);
        b.burst(at, 0.003, 1.2 * a);
    }
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        double t = i / kRate;
        b.samples[i] +=
            static_cast<float>(0.25 * std::sin(kTwoPi * kFiring * t) + 0.15 * std::sin(kTwoPi * kFiring / 2 * t));
    }
    b.lowPass(1200);
    b.lowPass(1200);  // twice: the hiss of the bursts falls away steeply, as it does under a bonnet
    return finish("Audio/EngineRun", std::move(b), kBackground);
}

constexpr std::array<Effect, 9> kEffects = {{
    {"Audio/Click_Tap", false, buttonTap},
    {"Audio/click", false, tabClick},
    {"Audio/fxDing", false, ding},
    {"Audio/fxGain", false, rewardSweep},
    {"Audio/laba", true, horn},
    {"Audio/handbreakUp", false, handbrakeUp},
    {"Audio/hanbreakDown", false, handbrakeDown},
    {kTurnSignal, true, turnSignal},
    {kEngineLoop, true, engine},
}};

}  // namespace

std::span<const Effect> effects() {
    return kEffects;
}

const Effect* findEffect(std::string_view key) {
    auto it = std::find_if(kEffects.begin(), kEffects.end(), [&](const Effect& e) { return e.key == key; });
    return it == kEffects.end() ? nullptr : &*it;
}

std::optional<Clip> synthesizeEffect(std::string_view key) {
    auto* effect = findEffect(key);
    if (!effect) return std::nullopt;
    return effect->make();
}

}  // namespace vesk::audio
