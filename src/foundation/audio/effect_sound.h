#pragma once
/// The base of the car's sound effects (horn, handbrake, turn-signal tick): one source, a sound by path loaded once,
/// restarted on every play, once or on a loop. One per lesson scene.

#include <memory>
#include <string_view>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/base/mono_singleton.h"

namespace vesk {

template <class T>
class EffectSound : public base::MonoSingleton<T> {
public:
    void Stop() {
        if (audioSource && audioSource->isPlaying()) audioSource->stop();
    }
    float Volume() { return source().volume(); }
    void SetVolume(float volume) { source().setVolume(volume); }
    bool Loop() { return source().loop(); }
    void SetLoop(bool loop) { source().setLoop(loop); }

    const audio::Source* CurrentSource() const { return audioSource.get(); }

protected:
    EffectSound() { this->isGolbal = false; }

    audio::Source& source() {
        if (!audioSource) audioSource = std::make_unique<audio::Source>();
        return *audioSource;
    }

    /// Starts the sound at `path` from its beginning, loading it into `clip` the first time.
    void playPath(std::string_view path, AudioClip& clip, bool loop) {
        auto& s = source();
        if (s.isPlaying()) s.stop();
        if (!clip) clip = AudioClips::Sound(path);
        if (!clip) {
            log::error("Audio Error: {} not exist.", path);
            return;
        }
        s.setClip(clip);
        s.setLoop(loop);
        s.play();
    }

    std::unique_ptr<audio::Source> audioSource;
};

/// The horn: held, it sounds until released; asked by a lesson, it sounds once.
class CarHornSound : public EffectSound<CarHornSound> {
public:
    void Play(bool loop) { playPath("Audio/laba", audioClip, loop); }

private:
    AudioClip audioClip;
};

/// The handbrake's ratchet as it is pulled up or let down.
class HandbreakSound : public EffectSound<HandbreakSound> {
public:
    void Play(bool up, bool loop) {
        if (up)
            playPath("Audio/handbreakUp", audioClipUp, loop);
        else
            playPath("Audio/hanbreakDown", audioClipDown, loop);
    }

private:
    AudioClip audioClipUp;
    AudioClip audioClipDown;
};

/// The turn signal's relay: one tick, or ticking on a loop while a signal is on.
class TurnLightSound : public EffectSound<TurnLightSound> {
public:
    TurnLightSound() { live() = Handle<TurnLightSound>(this); }

    void Play(bool loop) { playPath("Audio/TurnLight", audioClip, loop); }
    /// Stops the player of this scene if there is one; never makes one.
    static void NonNullStop() {
        if (auto* player = live().get(); player && !player->destroying()) player->Stop();
    }

private:
    static Handle<TurnLightSound>& live() {
        static Handle<TurnLightSound> h;
        return h;
    }
    AudioClip audioClip;
};

}  // namespace vesk
