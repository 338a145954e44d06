/*
 * Checks how a source's playing time follows the game clock and what a mixer renders from it. The
 * fixture resets the shared main clock and opens a mixer, and run() moves both on by whole frames.
 * Position and playing state follow the clock, while the finished signal goes out from the mixer's
 * update, so a test can look between the two. The timing tests run with no output and with
 * loopback; the others need loopback, whose samples they take and measure.
 */
#include "engine/audio/source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/mixer.h"
#include "engine/core/clock.h"

namespace vesk::audio {
namespace {

constexpr double kFrame = 1.0 / 60;  // s, the drive tool's frame
constexpr float kQuiet = 1e-4f;

std::shared_ptr<const Clip> tone(double seconds, int rate = 44100) {
    auto c = std::make_shared<Clip>(Clip{"tone", rate, {}});
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        c->samples.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / rate)));
    return c;
}

float peakOf(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

class SourceTest : public ::testing::TestWithParam<Output> {
protected:
    void SetUp() override {
        Clock::main().reset();
        got_ = mixer.open(GetParam());
    }
    /// Runs frames of game time as the frame loop does: the clock, then the game, then the mixer.
    void run(double seconds) {
        // Rounds, because a quotient such as 29 * kFrame / kFrame may fall just below the whole
        // number, and a cast alone would then drop a frame.
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Clock::main().beginFrame(kFrame);
            mixer.update();
        }
    }
    Mixer mixer;
    Output got_ = Output::None;
};

TEST_P(SourceTest, EndsExactlyWhenGameTimePassesTheClipAndSaysSoOnce) {
    ASSERT_EQ(got_, GetParam());
    Source source(mixer);
    int finished = 0;
    auto c = source.finished.connect([&] { ++finished; });
    source.play(tone(0.5));  // 30 frames
    run(29 * kFrame);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 * kFrame, 1e-9);
    // Frame 30 is taken in halves: the clock alone reaches 0.5 s, which ends playing, and the
    // update after it sends the signal.
    Clock::main().beginFrame(kFrame);
    EXPECT_FALSE(source.isPlaying()) << "at the clip's length, before the mixer has been told";
    EXPECT_EQ(finished, 0);
    mixer.update();
    EXPECT_EQ(finished, 1);
    run(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(source.time(), 0);
}

TEST_P(SourceTest, PitchChangesHowFastTheClipsTimePasses) {
    Source fast(mixer), slow(mixer);
    fast.setPitch(2);
    slow.setPitch(0.5f);
    fast.play(tone(1));
    slow.play(tone(1));
    run(0.45);
    EXPECT_NEAR(fast.time(), 0.9, 1e-9);
    EXPECT_NEAR(slow.time(), 0.225, 1e-9);
    run(0.1);
    EXPECT_FALSE(fast.isPlaying());
    EXPECT_TRUE(slow.isPlaying());
    // At half pitch 33 frames, 0.55 s, have used 0.275 s of the clip. The next 0.5 s at pitch 1
    // lead to 0.775 s, and 0.25 s more pass the end at 1 s.
    slow.setPitch(1);  // the time so far is kept
    run(0.5);
    EXPECT_NEAR(slow.time(), 0.275 + 0.5, 1e-9);
    run(0.25);
    EXPECT_FALSE(slow.isPlaying());
}

TEST_P(SourceTest, PauseKeepsTheTimeAndLoopsGoRound) {
    Source source(mixer);
    source.play(tone(1));
    run(0.3);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    run(2);
    EXPECT_NEAR(source.time(), 0.3, 1e-9);
    source.resume();
    run(0.5);
    EXPECT_NEAR(source.time(), 0.8, 1e-9);
    // From 0.8 s another 0.5 s would be 1.3 s, which wraps round the 1 s clip to 0.3 s.
    source.setLoop(true);
    run(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3, 1e-6);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_P(SourceTest, AFinishedHandlerMayDestroyItsSourceOrPlayAnother) {
    auto a = std::make_unique<Source>(mixer);
    Source b(mixer);
    auto next = tone(0.2);
    // The handler destroys the source whose signal is being sent, from inside the mixer's update,
    // so neither may touch the source afterwards.
    auto c1 = a->finished.connect([&] { a.reset(); });
    Source c(mixer);
    auto c2 = c.finished.connect([&] { b.play(next); });
    a->play(tone(0.1));
    c.play(tone(0.1));
    run(0.15);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, SourceTest, ::testing::Values(Output::None, Output::Loopback),
                         [](const auto& info) { return info.param == Output::None ? "None" : "Loopback"; });

class LoopbackTest : public SourceTest {};

TEST_P(LoopbackTest, RecordsTheClipWhilePlayingAndSilenceAfterStop) {
    ASSERT_EQ(mixer.output(), Output::Loopback);
    Source source(mixer);
    source.play(tone(2));
    run(0.5);
    auto playing = mixer.takeRendered();
    EXPECT_EQ(playing.size(), 22050u);
    EXPECT_NEAR(peakOf(playing), 0.5f, 0.05f);

    // A change of gain glides over the next frame, so that it does not click.
    source.setVolume(0.5f);
    run(kFrame);
    // Throws away the frame with the glide in it, so that the next peak shows the settled level:
    // 0.5 * 0.5 = 0.25.
    mixer.takeRendered();
    run(0.1);
    EXPECT_NEAR(peakOf(mixer.takeRendered()), 0.25f, 0.03f);
    mixer.setListenerGain(0);
    run(kFrame);
    mixer.takeRendered();
    run(0.1);
    EXPECT_LT(peakOf(mixer.takeRendered()), kQuiet);
    mixer.setListenerGain(1);

    source.stop();
    run(0.2);
    EXPECT_LT(peakOf(mixer.takeRendered()), kQuiet);
}

TEST_P(LoopbackTest, SoundsForAsLongAsTheClipLastsAtItsPitch) {
    Source source(mixer);
    source.setPitch(2);
    source.play(tone(1, 22050));  // another rate than the output's
    run(1);
    auto rendered = mixer.takeRendered();
    // Searches from the end for the last audible sample; its distance from rend() counts the
    // samples up to and including it. A 1 s clip at pitch 2 gives 0.5 s.
    auto last = std::find_if(rendered.rbegin(), rendered.rend(), [](float s) { return std::abs(s) > 0.05f; });
    double heard = static_cast<double>(rendered.rend() - last) / mixer.sampleRate();
    EXPECT_NEAR(heard, 0.5, 0.01);
}

TEST_P(LoopbackTest, PlaysOnWhenTheOutputIsOpenedMidClip) {
    mixer.close();
    Source source(mixer);
    source.play(tone(1));
    run(0.5);
    ASSERT_TRUE(source.isPlaying());
    ASSERT_EQ(mixer.open(Output::Loopback), Output::Loopback);
    run(0.25);
    EXPECT_GT(peakOf(mixer.takeRendered()), 0.4f);
    run(0.5);
    auto after = mixer.takeRendered();
    // Of this 0.5 s only the first 0.25 s hold sound, so the last 4410 samples, 0.1 s at 44100 per
    // second, are silent.
    EXPECT_LT(peakOf(std::vector<float>(after.end() - 4410, after.end())), kQuiet);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(LoopbackTest, TwoMixersOpenAtOnceEachHearOnlyTheirOwnSources) {
    Mixer other;
    ASSERT_EQ(other.open(Output::Loopback), Output::Loopback);
    Source here(mixer), there(other);
    here.play(tone(1));
    run(0.1);
    // run() updates only the fixture's mixer, so the other one catches up here by hand.
    other.update();
    EXPECT_GT(peakOf(mixer.takeRendered()), 0.4f);
    EXPECT_LT(peakOf(other.takeRendered()), kQuiet);
    here.stop();
    there.play(tone(1));
    run(0.1);
    other.update();
    EXPECT_LT(peakOf(mixer.takeRendered()), kQuiet);
    EXPECT_GT(peakOf(other.takeRendered()), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Loopback, LoopbackTest, ::testing::Values(Output::Loopback));

}  // namespace
}  // namespace vesk::audio
