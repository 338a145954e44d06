/*
 * Plays a clip at once on an idle source, or appends it to a queue that the per-frame update
 * drains, one clip whenever the source has fallen silent. Stop and Pause clear playNext, which
 * holds the queue until Resume or Reset sets it.
 */
#include "foundation/audio/exam_audio.h"

#include "engine/core/log.h"

namespace vesk {

audio::Source& ExamAudio::source() {
    if (!audioSource) audioSource = std::make_unique<audio::Source>();
    return *audioSource;
}

void ExamAudio::Play(AudioClip clip) {
    auto& s = source();
    if (!clip) {
        log::error("Audio Error:  is null.");
        return;
    }
    if (s.isPlaying()) {
        toPlays.push_back(std::move(clip));
        return;
    }
    s.setClip(std::move(clip));
    s.play();
}

void ExamAudio::Stop() {
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
    playNext = false;
}

void ExamAudio::Pause() {
    if (audioSource && audioSource->isPlaying()) audioSource->pause();
    playNext = false;
}

void ExamAudio::Resume() {
    if (audioSource) audioSource->resume();
    playNext = true;
}

void ExamAudio::Reset() {
    Stop();
    // Has to follow Stop, which clears the flag; in the other order the queue would stay held
    // after a reset.
    playNext = true;
    toPlays.clear();
}

void ExamAudio::update() {
    if (!playNext || toPlays.empty() || !audioSource || audioSource->isPlaying()) return;
    AudioClip next = std::move(toPlays.front());
    toPlays.pop_front();
    Play(std::move(next));
}

}  // namespace vesk
