#pragma once
/// Exam announcements: a clip that comes while another plays waits in a queue. Kept across scenes.

#include <deque>
#include <memory>

#include "engine/audio/source.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/base/mono_singleton.h"

namespace vesk {

class ExamAudio : public base::MonoSingleton<ExamAudio> {
public:
    bool isPlaying() const { return audioSource && audioSource->isPlaying(); }

    /// Plays now, or queues while a clip plays. Without a clip, logs an error and does nothing.
    void Play(AudioClip clip);
    /// Stops and holds the queue.
    void Stop();
    void Pause();
    /// Goes on with a paused clip and lets the queue move again.
    void Resume();
    /// Stops and empties the queue.
    void Reset();

    float Volume() { return source().volume(); }
    void SetVolume(float volume) { source().setVolume(volume); }
    std::size_t QueuedCount() const { return toPlays.size(); }

protected:
    void update() override;

private:
    audio::Source& source();

    std::unique_ptr<audio::Source> audioSource;
    std::deque<AudioClip> toPlays;
    bool playNext = true;
};

}  // namespace vesk
