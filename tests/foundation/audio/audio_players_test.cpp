/*
 * Plays tones through the audio players on the loopback mixer and checks which clip sounds, how
 * loud, what still waits and which errors are logged. Each test has its own world and its own
 * settings database, attached to the shared LocalData for as long as the test lasts. The clock
 * moves only in run(), so the end of a tone can be pinned to a single frame: 0.5 s is 30 frames.
 * Between runs the tests read the player's current source, which playing() turns into a clip or
 * null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "audio_fixture.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/mixer.h"
#include "engine/audio/speech.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_base.h"
#include "foundation/audio/car_horn_sound.h"
#include "foundation/audio/click_audio.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/audio/exam_audio.h"
#include "foundation/audio/handbreak_sound.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/audio/turn_light_sound.h"
#include "foundation/settings/local_data.h"

namespace vesk {
namespace {

using testing::tone;

namespace fs = std::filesystem;

// A peak above this counts as heard; silence gives 0 and the test tone reaches 0.5.
constexpr float kAudible = 0.05f;

// Starts from 0, so an empty buffer counts as silence.
float peakOf(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

// A bare queue player. With isGolbal off it belongs to the scene and goes with it, so no queue is
// carried into the next test.
struct QueuedPlayer : AudioBase<QueuedPlayer> {
    QueuedPlayer() { isGolbal = false; }
};

// Asks for a path that has neither a recording nor a made effect, to reach the error that playPath
// logs.
struct UnknownSound : EffectSound<UnknownSound> {
    void Play() { playPath("Audio/nosuchsound", clip, false); }
    AudioClip clip;
};

/// The players with a settings store of their own.
class AudioPlayersTest : public testing::LoopbackAudioTest {
protected:
    void SetUp() override {
        LoopbackAudioTest::SetUp();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vesk-audio-XXXXXX";
        folder_ = mkdtemp(pattern);
        prefs_ = std::make_unique<host::Preferences>(folder_ / "preferences.db");
        LocalData::Instance().Attach(prefs_.get());
    }
    void TearDown() override {
        // LocalData outlives the test, so it has to let go of the store before the store is
        // destroyed. The folder goes after that, once the database in it is no longer in use.
        LocalData::Instance().Attach(nullptr);
        prefs_.reset();
        fs::remove_all(folder_);
        LoopbackAudioTest::TearDown();
    }

    fs::path folder_;
    std::unique_ptr<host::Preferences> prefs_;
};

TEST_F(AudioPlayersTest, AQueuedPlayerCutsOrQueuesFirstInFirstOut) {
    auto a = tone("A", 0.5), b = tone("B", 0.5), c = tone("C", 0.5), d = tone("D", 0.5);
    auto* player = QueuedPlayer::Instance();
    ASSERT_NE(player, nullptr);

    // Nothing is playing, so A starts at once; B finds the player busy and waits.
    player->Play(a, false);
    player->Play(b, false);
    // 29 frames: A must still sound on the last of them, and the 30th brings B.
    run(0.5 - kFrame);
    EXPECT_EQ(playing(player->CurrentSource()), a);
    run(kFrame);
    EXPECT_EQ(playing(player->CurrentSource()), b) << "B starts on the first frame after A ends";
    EXPECT_EQ(player->Volume(), 1.0f);

    run(0.5);
    // B is over by now, so A starts fresh. C cuts it, A is not taken up again, and B, queued
    // before C came, still gets its turn.
    player->Play(a, true);
    player->Play(b, false);
    player->Play(c, true);
    EXPECT_EQ(playing(player->CurrentSource()), c) << "C cuts A";
    run(0.5);
    EXPECT_EQ(playing(player->CurrentSource()), b) << "and B follows C";

    run(0.5);
    player->Play(a, false);
    player->Play(b, false);
    // Ends A at once but leaves B in the queue. The second that follows is long enough to show
    // that B does not start by itself.
    player->Stop(false);
    run(1);
    EXPECT_EQ(playing(player->CurrentSource()), nullptr) << "a stopped player holds its queue";
    EXPECT_EQ(player->QueuedCount(), 1u);
    // A new clip sets the player going again, and the held B follows when D ends.
    player->Play(d, false);
    EXPECT_EQ(playing(player->CurrentSource()), d);
    run(0.5);
    EXPECT_EQ(playing(player->CurrentSource()), b);

    // A null clip is only logged. The list holds this one message, so nothing earlier in the test
    // logged an error either.
    player->Play(nullptr, true);
    EXPECT_EQ(errors_, (std::vector<std::string>{"Audio Clip is NULL."}));
}

TEST_F(AudioPlayersTest, ASoftPauseFadesAndStopsTheClip) {
    auto a = tone("A", 3), b = tone("B", 0.5);
    auto* player = QueuedPlayer::Instance();
    player->Play(a, false);
    player->Play(b, false);
    run(0.5);
    player->Pause(true);
    EXPECT_EQ(player->Status(), PlayStatus::Paused);
    // Halfway through a fade of half a second, so the volume is near 0.5. The tolerance allows for
    // the fade moving in frame-sized steps.
    run(0.25);
    EXPECT_NEAR(player->Volume(), 0.5f, 0.05f);
    // The two extra frames leave room for the fade's last step and for the stop after it.
    run(0.25 + 2 * kFrame);
    EXPECT_EQ(player->Volume(), 0.0f);
    EXPECT_EQ(playing(player->CurrentSource()), nullptr);
    EXPECT_EQ(player->QueuedCount(), 1u) << "a paused player holds its queue";

    // The volume is back at once, but the fade has already stopped A, so the next frame finds no
    // clip and takes B from the queue.
    player->Resume();
    EXPECT_EQ(player->Volume(), 1.0f);
    run(kFrame);
    EXPECT_EQ(playing(player->CurrentSource()), b) << "the faded clip does not go on; the queue does";
}

TEST_F(AudioPlayersTest, AClipStartedDuringAFadeIsNotFadedByIt) {
    auto a = tone("A", 3), e = tone("E", 2);
    auto* player = QueuedPlayer::Instance();
    player->Play(a, false);
    run(0.2);
    player->Stop(true);
    run(0.2);
    // Comes 0.2 s into the fade begun by Stop(true). If that fade ran on, the second that follows
    // would bring the volume to 0 and stop E.
    player->Play(e, true);
    run(1);
    EXPECT_EQ(playing(player->CurrentSource()), e);
    EXPECT_EQ(player->Volume(), 1.0f);
}

TEST_F(AudioPlayersTest, AnnouncementsWaitTheirTurnUnderTheLearnersSwitch) {
    auto& settings = LocalData::Instance();
    auto a = tone("A", 0.5), b = tone("B", 0.5), c = tone("C", 0.5);
    auto* voice = StartEndAudio::Instance();
    std::vector<std::string> spoken;
    // Hands over the clip's name, so spoken lists the lines in the order they began.
    auto heard = StartEndAudio::LineStarted().connect([&](const std::string& line) { spoken.push_back(line); });

    settings.SetBobaoOpened(false);
    voice->Play(a);
    EXPECT_EQ(voice->CurrentSource(), nullptr) << "with announcements off nothing is made";

    settings.SetBobaoOpened(true);
    settings.SetBobaoVolume(0.8f);
    // A starts at once; B and C make up the two that wait.
    voice->Play(a);
    voice->Play(b);
    voice->Play(c);
    EXPECT_EQ(voice->WaitingCount(), 2u);
    EXPECT_EQ(voice->Volume(), 0.8f);
    settings.SetBobaoVolume(0.4f);
    settings.SetBobaoOpened(false);  // lines already accepted are still spoken
    // The switch is asked when a line is offered, not when its turn comes: this A is refused,
    // while B and C keep their places.
    voice->Play(a);
    EXPECT_EQ(voice->WaitingCount(), 2u);
    run(0.5);
    EXPECT_EQ(playing(voice->CurrentSource()), b);
    EXPECT_EQ(voice->Volume(), 0.4f) << "the volume is read as each line starts";
    run(0.5);
    EXPECT_EQ(playing(voice->CurrentSource()), c);
    EXPECT_EQ(spoken, (std::vector<std::string>{"A", "B", "C"}));

    settings.SetBobaoOpened(true);
    // C is still speaking, so A has to wait. Stop drops the waiting line as well, unlike the plain
    // queue player, which keeps its queue.
    voice->Play(a);
    voice->Stop();
    run(0.6);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->WaitingCount(), 0u);
}

TEST_F(AudioPlayersTest, TheLoopbackOutputHearsASpokenLineAndTheHorn) {
    ASSERT_TRUE(audio::Speech::main().available());
    auto line = AudioClips::Spoken("请系好安全带");
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->length(), 0.3);
    EXPECT_EQ(AudioClips::Spoken("请系好安全带"), line) << "a line is made once";
    // Throws away what was rendered so far, so that the peak below can come only from the line.
    audio::Mixer::main().takeRendered();
    StartEndAudio::Instance()->Play(line);
    run(0.3);
    EXPECT_GT(peakOf(audio::Mixer::main().takeRendered()), kAudible);

    // 0.3 s of the line have already run, so its full length is more than enough to end it, and
    // the horn is then heard alone.
    run(line->length());
    audio::Mixer::main().takeRendered();
    CarHornSound::Instance()->Play(false);
    run(0.2);
    EXPECT_GT(peakOf(audio::Mixer::main().takeRendered()), kAudible);
}

TEST_F(AudioPlayersTest, ExamAnnouncementsQueueUntilStoppedOrReset) {
    auto a = tone("A", 0.5), b = tone("B", 0.5);
    auto* exam = ExamAudio::Instance();
    exam->Play(a);
    exam->Play(b);
    EXPECT_TRUE(exam->isPlaying());
    exam->Stop();
    run(1);
    EXPECT_FALSE(exam->isPlaying()) << "a stopped queue does not move";
    // Lets the queue move again, which takes effect on the next frame.
    exam->Resume();
    run(kFrame);
    EXPECT_TRUE(exam->isPlaying());
    // Queued behind the clip now playing; Reset ends that one and empties the queue too.
    exam->Play(a);
    exam->Reset();
    run(1);
    EXPECT_FALSE(exam->isPlaying());
    EXPECT_EQ(exam->QueuedCount(), 0u);
    exam->Play(nullptr);
    EXPECT_EQ(errors_, (std::vector<std::string>{"Audio Error:  is null."}));
}

TEST_F(AudioPlayersTest, ClicksFollowTheSwitchAndTheCarSoundsRestart) {
    auto& settings = LocalData::Instance();
    settings.SetYinxiaoOpened(false);
    // With the switch off the call returns before a source is made, as the null source shows.
    ClickAudio::Instance()->Play(ClickAudio::Type::Main);
    EXPECT_EQ(ClickAudio::Instance()->CurrentSource(), nullptr);
    settings.SetYinxiaoOpened(true);
    ClickAudio::Instance()->Play(ClickAudio::Type::Ding);
    EXPECT_EQ(playing(ClickAudio::Instance()->CurrentSource()), AudioClips::Sound("Audio/fxDing"));
    EXPECT_FLOAT_EQ(ClickAudio::Instance()->CurrentSource()->volume(), 0.6f);

    // Counted before the call, because a player made by it would show up as one more root.
    auto roots = world.activeScene().roots().size();
    TurnLightSound::NonNullStop();
    EXPECT_EQ(world.activeScene().roots().size(), roots) << "stopping the tick never makes a player";
    TurnLightSound::Instance()->Play(true);
    run(3);
    EXPECT_EQ(playing(TurnLightSound::Instance()->CurrentSource()), AudioClips::Sound("Audio/TurnLight"));
    TurnLightSound::NonNullStop();
    EXPECT_EQ(playing(TurnLightSound::Instance()->CurrentSource()), nullptr);

    auto* handbrake = HandbreakSound::Instance();
    handbrake->Play(true, false);
    EXPECT_EQ(playing(handbrake->CurrentSource()), AudioClips::Sound("Audio/handbreakUp"));
    // No frame runs between the two calls, so the second sound must replace the first at once and
    // not wait for it.
    handbrake->Play(false, false);
    EXPECT_EQ(playing(handbrake->CurrentSource()), AudioClips::Sound("Audio/hanbreakDown"));
    // Checked here so that the one error expected below can only be UnknownSound's.
    EXPECT_TRUE(errors_.empty());
    UnknownSound::Instance()->Play();
    EXPECT_EQ(errors_, (std::vector<std::string>{"Audio Error: Audio/nosuchsound not exist."}));
}

TEST_F(AudioPlayersTest, NarrationCutsAndRunsAtTheDemonstrationsSpeed) {
    auto a = tone("A", 1), b = tone("B", 1);
    auto* narration = EduAudio::Instance();
    narration->Play(a);
    run(0.2);
    // Narration keeps no queue: B replaces A without a frame in between.
    narration->Play(b);
    EXPECT_EQ(playing(narration->CurrentSource()), b);
    // At double speed the one-second clip lasts 30 frames: it still plays after 29 and is gone
    // after one more.
    narration->SetPlaySpeed(2);
    narration->Play(a);
    run(0.5 - kFrame);
    EXPECT_EQ(playing(narration->CurrentSource()), a);
    run(kFrame);
    EXPECT_EQ(playing(narration->CurrentSource()), nullptr) << "twice as fast";
    narration->Reset();
    // The speed is carried by the source's pitch, so Reset has to put that back to 1.
    EXPECT_EQ(narration->CurrentSource()->pitch(), 1.0f);
}

TEST_F(AudioPlayersTest, ARecordingTakesThePlaceOfTheMadeClip) {
    fs::create_directories(folder_ / "audio");
    // The lengths of 0.75 s and 1.25 s are how the checks below recognise the recordings.
    ASSERT_TRUE(audio::writeWav(folder_ / "audio" / "laba.wav", *tone("horn", 0.75)));
    ASSERT_TRUE(audio::writeWav(folder_ / "audio" / "请减速慢行.wav", *tone("voice", 1.25)));
    assets::AssetStore store(folder_);
    assets::AssetStore::setMain(&store);
    // Clips are kept once made, so any made earlier must be forgotten or they would be returned in
    // place of the recordings.
    AudioClips::Clear();
    EXPECT_NEAR(AudioClips::Sound("Audio/laba")->length(), 0.75, 1e-3);
    EXPECT_NEAR(AudioClips::Spoken("请减速慢行")->length(), 1.25, 1e-3);
    EXPECT_NE(AudioClips::Sound("Audio/fxDing"), nullptr) << "without a recording the effect is made";
    EXPECT_EQ(AudioClips::Sound("Audio/nosuchsound"), nullptr);
    EXPECT_EQ(AudioClips::Spoken(""), nullptr);
    // Keys that climb out of the audio folder or start at the root get an empty path.
    for (const char* key : {"../secret", "Audio/../../etc/passwd", "/etc/passwd"})
        EXPECT_EQ(AudioClips::RecordingPath(key), "") << key;
    // A slash within a key is kept as a subfolder.
    EXPECT_EQ(AudioClips::RecordingPath("车速/km"), "audio/车速/km.wav");
    // The store is a local, so it must be unset before it goes out of scope. The clips read from
    // it are dropped so that later tests do not get them.
    assets::AssetStore::setMain(nullptr);
    AudioClips::Clear();
}

}  // namespace
}  // namespace vesk
