#pragma once
/// A queued clip player on its own sound source: a clip either cuts the one playing or waits behind it, first in,
/// first out. Stop and pause may fade out over half a second. Each concrete player `T` is the one instance of its
/// kind (`AudioBase<T>::Instance()`).

#include <deque>
#include <memory>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/audio_utils.h"
#include "foundation/base/mono_singleton.h"

namespace vesk {

enum class PlayStatus { Idle = 0, Playing = 1, Paused = 2, Stopped = 3 };

template <class T>
class AudioBase : public base::MonoSingleton<T> {
public:
    /// Plays `clip` now when `immediate` or when nothing plays; otherwise queues it. A clip that starts ends a fade
    /// still running, so that the old fade does not silence and stop it.
    void Play(AudioClip clip, bool immediate) {
        audio::Source& source = Source();
        if (!clip) {
            log::error("Audio Clip is NULL.");
            status = PlayStatus::Playing;
            return;
        }
        if (immediate) {
            if (source.isPlaying()) source.stop();
        } else if (source.isPlaying()) {
            toPlays.push_back(std::move(clip));
            status = PlayStatus::Playing;
            return;
        }
        fades_.stop(fade_);
        source.setClip(std::move(clip));
        source.setVolume(1);
        source.play();
        status = PlayStatus::Playing;
    }

    /// Leaves the queue as it is; a stopped player holds it until the next `Play` or `Resume`. A paused clip ends
    /// too, so that a later `Resume` does not bring it back.
    void Stop(bool fadeOut) {
        if (audioSource && audioSource->isPaused()) {
            audioSource->stop();
        } else if (audioSource && audioSource->isPlaying()) {
            if (fadeOut)
                fadeOutSoftly();
            else
                audioSource->stop();
        }
        status = PlayStatus::Stopped;
    }

    /// With `fadeOut` the clip fades and is stopped, so that `Resume` does not continue it.
    void Pause(bool fadeOut) {
        if (audioSource && audioSource->isPlaying()) {
            if (fadeOut)
                fadeOutSoftly();
            else
                audioSource->pause();
        }
        status = PlayStatus::Paused;
    }

    void Resume() {
        if (audioSource) {
            audioSource->setVolume(1);
            audioSource->resume();
        }
        status = PlayStatus::Playing;
    }

    float Volume() { return Source().volume(); }
    void SetVolume(float volume) { Source().setVolume(volume); }

    PlayStatus Status() const { return status; }
    std::size_t QueuedCount() const { return toPlays.size(); }
    /// The source, once a clip or a volume has needed it; null before.
    const audio::Source* CurrentSource() const { return audioSource.get(); }

protected:
    audio::Source& Source() {
        if (!audioSource) audioSource = std::make_unique<audio::Source>();
        return *audioSource;
    }

    /// The next queued clip starts once the current one has ended, unless the player is stopped or paused.
    void update() override {
        if ((status == PlayStatus::Idle || status == PlayStatus::Playing) && !toPlays.empty() && audioSource &&
            !audioSource->isPlaying()) {
            AudioClip next = std::move(toPlays.front());
            toPlays.pop_front();
            Play(std::move(next), true);
        }
    }

    std::unique_ptr<audio::Source> audioSource;
    std::deque<AudioClip> toPlays;
    PlayStatus status = PlayStatus::Idle;

private:
    void fadeOutSoftly() {
        fades_.stop(fade_);
        fade_ = fades_.start(
            AudioUtils::FadeOut(Handle<audio::Source>(audioSource.get()), 0, AudioUtils::kFadeOutDuration));
    }

    Routines fades_;  // after the source, so that fades end before it goes
    RoutineId fade_;
};

}  // namespace vesk
