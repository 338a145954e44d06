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

}  // namespace vesk
