#pragma once
/// The narration of a demonstration: a new line cuts the one playing, and the narration can run faster with the
/// demonstration. One per lesson scene.

#include <memory>

#include "engine/audio/source.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/base/mono_singleton.h"

namespace vesk {

class EduAudio : public base::MonoSingleton<EduAudio> {
public:
    EduAudio() { isGolbal = false; }

    /// Without a clip, nothing happens.
    void Play(AudioClip clip);
    /// 1 is normal speed; 2 is twice as fast and an octave higher.
    void SetPlaySpeed(float speed) { source().setPitch(speed); }
    void Reset() { SetPlaySpeed(1); }
    /// Holds the line where it is, with the demonstration; `Resume` goes on from there.
    void Pause() {
        if (audioSource_) audioSource_->pause();
    }
    void Resume() {
        if (audioSource_) audioSource_->resume();
    }
    /// Ends the line, paused or not.
    void Stop() {
        if (audioSource_) audioSource_->stop();
    }

    const audio::Source* CurrentSource() const { return audioSource_.get(); }

private:
    audio::Source& source();
    std::unique_ptr<audio::Source> audioSource_;
};

}  // namespace vesk
