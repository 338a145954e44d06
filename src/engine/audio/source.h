#pragma once
/// Plays one clip at a time: play, stop, pause and resume, looping, volume and pitch. Time runs on the main clock
/// whatever the mixer's output, and pitch changes both how high a clip sounds and how fast its time passes, so
/// `time`, `isPlaying` and `finished` are the same with sound and without.

#include <memory>

#include "engine/audio/clip.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace vesk::audio {

class Mixer;

class Source : public Trackable {
public:
    static constexpr float kMinPitch = 0.01f;  ///< a pitch of 0 would stop time; this is as low as it goes
    static constexpr float kMaxPitch = 8.0f;
    /// s; a clip has ended when this close to its end, so that frames that add up to its length end it
    static constexpr double kEndTolerance = 1e-7;

    /// A source of the program's mixer, or of another that outlives it.
    Source();
    explicit Source(Mixer& mixer);
    ~Source() override;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    /// Sets the clip to play next; the current one stops.
    void setClip(std::shared_ptr<const Clip> clip);
    const std::shared_ptr<const Clip>& clip() const { return clip_; }

    /// Plays the clip from the start, or, when stopped, from the time set by `setTime`.
    void play();
    void play(std::shared_ptr<const Clip> clip);
    /// Stops and rewinds; no `finished`.
    void stop();
    /// Holds the clip where it is; `resume` goes on from there. Does nothing unless it plays.
    void pause();
    void resume();

    /// Sounding now: playing, not paused, and not past the end of a clip that does not loop.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }

    void setLoop(bool loop);
    bool loop() const { return loop_; }
    /// 0..1
    void setVolume(float volume);
    float volume() const { return volume_; }
    /// 1 is the clip as recorded; 2 sounds an octave higher and ends in half the time.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }

    /// s into the clip; 0 once stopped or finished.
    double time() const;
    void setTime(double seconds);

    /// A clip that does not loop has played to its end (raised by the mixer's update).
    Signal<> finished;

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };

    /// Clip time, unwrapped, as of now.
    double elapsed() const;
    /// Makes the clip time the new start of counting from now.
    void rebase();
    bool reachedEnd() const;
    /// Ends a clip that reached its end; true when it did.
    bool finishIfEnded();

    void syncDevice();
    void releaseDevice();
    void deviceOpened();

    Mixer* mixer_ = nullptr;
    std::shared_ptr<const Clip> clip_;
    State state_ = State::Stopped;
    double offset_ = 0;  ///< s of clip time at `anchor_`
    double anchor_ = 0;  ///< game time s
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    unsigned device_ = 0;  ///< the output's source; 0 without a device
};

}  // namespace vesk::audio
