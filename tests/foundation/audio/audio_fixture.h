#pragma once
// The sound on the loopback device, heard on the virtual clock: frames run as the frame loop runs them, a tone to
// play, and the errors logged meanwhile kept.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"

namespace vesk::testing {

/// A 440 Hz tone at half scale, `seconds` long.
inline AudioClip tone(std::string name, double seconds) {
    auto c = std::make_shared<audio::Clip>(audio::Clip{std::move(name), audio::kCdRate, {}});
    for (int i = 0; i < static_cast<int>(seconds * audio::kCdRate); ++i)
        c->samples.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / audio::kCdRate)));
    return c;
}

class LoopbackAudioTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;  ///< s, the drive tool's frame

    void SetUp() override {
        Clock::main().reset();
        Scheduler::main().setNow(0);
        ASSERT_EQ(audio::Mixer::main().open(audio::Output::Loopback), audio::Output::Loopback);
        sink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    }
    void TearDown() override {
        log::removeErrorSink(sink_);
        audio::Mixer::main().close();
    }
    /// Frames as the frame loop runs them: the clock, the world's update, the mixer, the end of the frame.
    void run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Clock::main().beginFrame(kFrame);
            Scheduler::main().setNow(Clock::main().time());
            world.update();
            audio::Mixer::main().update();
            world.endFrame();
        }
    }
    /// The clip `source` plays, or none.
    static AudioClip playing(const audio::Source* source) {
        return source && source->isPlaying() ? source->clip() : nullptr;
    }

    scene::World world;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

}  // namespace vesk::testing
