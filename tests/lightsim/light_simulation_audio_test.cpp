/*
 * Plays generated tones and one spoken line through the light simulation's audio channels and asks
 * each channel's current source what is sounding. The channels are reached through Instance(), and
 * run() lets time pass between a call and its check, so clip lengths and waits have to be read
 * together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../foundation/audio/audio_fixture.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "lightsim/light_simulation_audio.h"

namespace vesk::lightsim {
namespace {

using testing::tone;
using LightSimulationAudioTest = testing::LoopbackAudioTest;

TEST_F(LightSimulationAudioTest, EachChannelCutsOnlyItsOwnClip) {
    auto* click = LightSimulationSoundEffectAudio::Instance();
    auto* tick = LightSimulationTurnLightAudio::Instance();
    auto* verdict = LightSimulationCheckResultAudio::Instance();
    ASSERT_TRUE(click && tick && verdict);
    click->audioClip = tone("click", 0.3);
    // Longer than the click, so that it is still sounding when both channels are checked at 0.2 s.
    tick->audioClip = tone("tick", 0.8);
    verdict->correctClip = tone("right", 1);
    verdict->wrongClip = tone("wrong", 1);

    click->Play();
    tick->Play();
    run(0.2);
    EXPECT_EQ(playing(click->CurrentSource()), click->audioClip);
    EXPECT_EQ(playing(tick->CurrentSource()), tick->audioClip) << "a tick and a click sound together";
    // Restarted at 0.2 s. The first play would have ended at 0.3 s, so a click heard at 0.4 s can
    // only be the second.
    click->Play();
    EXPECT_NEAR(click->CurrentSource()->time(), 0.0, 1e-6) << "a second operation starts the click again";
    run(0.2);
    EXPECT_EQ(playing(click->CurrentSource()), click->audioClip) << "0.4 s after the first, the second still sounds";

    verdict->Play(true);
    EXPECT_EQ(playing(verdict->CurrentSource()), verdict->correctClip);
    // The right verdict lasts a second and has not ended; the wrong one replaces it at once on the
    // same channel.
    verdict->Play(false);
    EXPECT_EQ(playing(verdict->CurrentSource()), verdict->wrongClip);
    EXPECT_EQ(verdict->Volume(), 1.0f);
}

TEST_F(LightSimulationAudioTest, AnInstructionReportsItsEndAfterItsLength) {
    auto* speech = LightSimulationAudio::Instance();
    ASSERT_NE(speech, nullptr);
    int finished = 0;
    auto line = tone("line", 1);
    speech->Play(line, [&] { ++finished; });
    EXPECT_EQ(playing(speech->CurrentSource()), line);
    run(1 - 2 * kFrame);
    EXPECT_EQ(finished, 0);
    // Two frames short of the end nothing has been reported; three more frames pass the end by
    // one, and the callback has run exactly once.
    run(3 * kFrame);
    EXPECT_EQ(finished, 1);

    speech->Play(AssetRef{}, [&] { ++finished; });
    run(0.5);
    EXPECT_EQ(finished, 1) << "an empty reference plays nothing and never finishes";

    speech->Play(AssetRef{"雾天行驶"}, [&] { ++finished; });
    AudioClip spoken = playing(speech->CurrentSource());
    ASSERT_NE(spoken, nullptr) << "a spoken line is read by the voice";
    EXPECT_GT(spoken->length(), 0.3);
    // The length of speech is not known beforehand, so the wait is taken from the clip itself.
    run(spoken->length() + 2 * kFrame);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LightSimulationAudioTest, StoppingAPausedInstructionEndsIt) {
    auto* speech = LightSimulationAudio::Instance();
    // Three seconds long, so the line cannot run out by itself within this test; silence at the
    // end comes from Stop.
    auto line = tone("line", 3);
    speech->Play(line, true);
    run(0.5);
    speech->Pause(false);
    run(0.5);
    speech->Resume();
    EXPECT_EQ(playing(speech->CurrentSource()), line) << "a pause without a fade continues where it stopped";
    // The position is 0.5 s and not 1 s, because the half second spent paused does not count.
    EXPECT_NEAR(speech->CurrentSource()->time(), 0.5, 2 * kFrame);

    speech->Pause(false);
    speech->Stop(true);
    // Stop has to discard the paused line as well, or this Resume would bring it back.
    speech->Resume();
    EXPECT_EQ(playing(speech->CurrentSource()), nullptr);
}

}  // namespace
}  // namespace vesk::lightsim
