/*
 * Computes the drill's effects as sample buffers: notes or relay snaps are added into a zeroed
 * buffer, then levelled to one peak and wrapped as a clip. Each synthesised effect is built on its
 * first request and kept in a function-local static, so later requests cost nothing. The control's
 * click is the exception and is fetched from the shared clips.
 */
#include "lightsim/light_simulation_sounds.h"

#include <cmath>
#include <memory>
#include <random>

#include "engine/audio/clip.h"
#include "engine/core/math.h"

namespace vesk::lightsim {

namespace {
constexpr int kRate = audio::kCdRate;
constexpr double kTwoPi = 6.283185307179586;

/// A sine note from `start` for `length` seconds, with a short attack and an exponential fall.
void note(std::vector<float>& s, double start, double length, double hz, double gain, double decay) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    constexpr double kAttack = 0.004;  // s
    // Samples are added, not written, so notes can overlap. The second test cuts off whatever
    // would run past the buffer.
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three factors: a 4 ms rise, a decay to about 37 % after `decay` seconds, and a 4 ms fade
        // at the end. Without the two ramps the wave would start or stop abruptly and be heard as
        // a click.
        const double envelope =
            std::min(1.0, t / kAttack) * std::exp(-t / decay) * std::min(1.0, (length - t) / kAttack);
        s[first + i] += static_cast<float>(gain * envelope * std::sin(kTwoPi * hz * t));
    }
}

/// A relay's snap: a burst of noise and a ring, a few milliseconds long.
void snap(std::vector<float>& s, double start, double hz, double gain, std::mt19937& random) {
    std::uniform_real_distribution<float> noise(-1, 1);
    const auto first = static_cast<std::size_t>(start * kRate);
    constexpr double kLength = 0.03;  // s
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLength * kRate) && first + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // After the full 30 ms this is exp(-7.5), about 0.0006, so the cut at the end needs no
        // fade.
        const double envelope = std::exp(-t / 0.004);
        s[first + i] += static_cast<float>(gain * envelope * (0.5 * noise(random) + std::sin(kTwoPi * hz * t)));
    }
}

AudioClip finish(std::vector<float> samples, const char* name) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    constexpr float kLevel = 0.8f;  // of full scale, the same for every effect of the drill
    // Silence has no peak to divide by and is left as it is. With a peak of 1.2 each sample is
    // multiplied by 0.8 / 1.2, about 0.67, so sums above full scale are brought back in range.
    if (peak > 0)
        for (float& v : samples) v *= kLevel / peak;
    auto clip = std::make_shared<audio::Clip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples = std::move(samples);
    return clip;
}
}  // namespace

AudioClip LightSimulationSounds::Correct() {
    static const AudioClip clip = [] {
        std::vector<float> s(static_cast<std::size_t>(0.6 * kRate));
        note(s, 0.0, 0.25, 1318.5, 0.6, 0.12);   // E6
        // Starts while the first note still sounds and ends at 0.57 s, inside the 0.6 s buffer.
        note(s, 0.12, 0.45, 1760.0, 0.7, 0.18);  // A6
        return finish(std::move(s), "LightSimulation/correct");
    }();
    return clip;
}

AudioClip LightSimulationSounds::Wrong() {
    static const AudioClip clip = [] {
        std::vector<float> s(static_cast<std::size_t>(0.7 * kRate));
        // 220 and 223 Hz together beat three times a second, which gives the roughness; 440 Hz
        // adds a quieter octave. The lower chord follows at 0.3 s and ends at 0.68 s.
        for (double hz : {220.0, 223.0, 440.0}) note(s, 0.0, 0.28, hz, hz > 300 ? 0.2 : 0.5, 0.2);
        for (double hz : {185.0, 188.0, 370.0}) note(s, 0.3, 0.38, hz, hz > 300 ? 0.2 : 0.5, 0.25);
        return finish(std::move(s), "LightSimulation/wrong");
    }();
    return clip;
}

AudioClip LightSimulationSounds::TurnTick() {
    static const AudioClip clip = [] {
        std::vector<float> s(static_cast<std::size_t>(TurnTickLength * kRate));
        // A fixed seed gives the same noise on every run, and sharing the generator gives tick and
        // tock different noise.
        std::mt19937 random(1);
        snap(s, 0.0, 2600, 1.0, random);
        snap(s, TockAfter, 1700, 0.8, random);
        return finish(std::move(s), "LightSimulation/turntick");
    }();
    return clip;
}

AudioClip LightSimulationSounds::ControlClick() {
    return AudioClips::Sound("Audio/click");
}

}  // namespace vesk::lightsim
