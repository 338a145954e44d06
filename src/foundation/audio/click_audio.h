#pragma once
/// The sounds of the screens' buttons, tabs and rewards. A new sound cuts the one playing; the learner's click-sound
/// switch and volume govern them. Kept across scenes.

#include <map>
#include <memory>

#include "engine/audio/source.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/base/mono_singleton.h"

namespace vesk {

class ClickAudio : public base::MonoSingleton<ClickAudio> {
public:
    enum class Type : std::int32_t { Main = 0, Tab = 1, Ding = 5, GainProviency = 6 };

    /// Does nothing, and makes nothing, while click sounds are off.
    void Play(Type type);

    const audio::Source* CurrentSource() const { return audioSource.get(); }

private:
    AudioClip clipOf(Type type);

    std::unique_ptr<audio::Source> audioSource;
    std::map<Type, AudioClip> clips_;
};

}  // namespace vesk
