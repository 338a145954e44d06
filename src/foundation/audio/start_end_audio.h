#pragma once
/// The spoken announcements of a lesson: item start and end, deductions, tips. A line that comes while another is
/// spoken waits its turn, first in, first out. The learner's announcement switch and volume govern them; one per
/// lesson scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/signal.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/base/mono_singleton.h"

namespace vesk {

class StartEndAudio : public base::MonoSingleton<StartEndAudio> {
public:
    StartEndAudio() { isGolbal = false; }

    /// Nothing happens while announcements are off or without a clip. A clip accepted now is spoken even when the
    /// switch goes off before its turn; the volume is read as each one starts.
    void Play(AudioClip clip);
    /// Ends the line being spoken and drops those waiting.
    void Stop();

    float Volume() const { return audioSourceInner ? audioSourceInner->volume() : 1.0f; }
    void SetVolume(float volume) { source().setVolume(volume); }

    /// Raised with a line's text (its clip's name) as it starts to be spoken, in every scene.
    static Signal<const std::string&>& LineStarted() {
        static Signal<const std::string&> signal;
        return signal;
    }

    bool IsPlaying() const { return audioSourceInner && audioSourceInner->isPlaying(); }
    std::size_t WaitingCount() const { return clipsToPlay.size(); }
    const audio::Source* CurrentSource() const { return audioSourceInner.get(); }

protected:
    void update() override;

private:
    static constexpr std::size_t kExpectedQueue = 3;  ///< lines that usually wait at once

    audio::Source& source();
    void playNow(AudioClip clip);

    std::unique_ptr<audio::Source> audioSourceInner;
    std::vector<AudioClip> clipsToPlay;
};

}  // namespace vesk
