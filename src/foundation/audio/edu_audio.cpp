/*
 * Makes its one source on first need and restarts it for each clip; a null clip leaves the current
 * line playing.
 */
#include "foundation/audio/edu_audio.h"

namespace vesk {

audio::Source& EduAudio::source() {
    if (!audioSource_) audioSource_ = std::make_unique<audio::Source>();
    return *audioSource_;
}

void EduAudio::Play(AudioClip clip) {
    if (!clip) return;
    auto& s = source();
    if (s.isPlaying()) s.stop();
    s.setClip(std::move(clip));
    s.play();
}

}  // namespace vesk
