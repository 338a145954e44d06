#pragma once
/// The four sound channels of the night-lighting drill, each its own player in the drill's scene, so that they sound
/// over one another while a new clip on one channel cuts the one it plays: the spoken introduction and
/// instructions, the verdict of a check, the click of a light control, and the turn signal's tick. All play at full
/// volume, whatever the app's sound settings.

#include <functional>

#include "engine/core/task.h"
#include "foundation/audio/audio_base.h"
#include "foundation/data/asset_ref.h"

namespace vesk::lightsim {

/// The introduction and the spoken instructions.
class LightSimulationAudio : public AudioBase<LightSimulationAudio> {
public:
    LightSimulationAudio() { isGolbal = false; }

    using AudioBase::Play;
    /// The spoken line of `audioAsset`; nothing for an empty reference, and a log line for one that makes no clip.
    void Play(const AssetRef& audioAsset, std::function<void()> finishCallback);
    /// Plays `clip` at once; `finishCallback`, when set, follows once the clip's length has passed.
    void Play(AudioClip clip, std::function<void()> finishCallback);

private:
    Task<> finishAfter(double seconds, std::function<void()> finishCallback);
    Routines routines_;
};

/// The sound of a right or a wrong answer.
class LightSimulationCheckResultAudio : public AudioBase<LightSimulationCheckResultAudio> {
public:
    LightSimulationCheckResultAudio() { isGolbal = false; }

    AudioClip correctClip;
    AudioClip wrongClip;

    using AudioBase::Play;
    void Play(bool isCorrect) { Play(isCorrect ? correctClip : wrongClip, true); }
};

/// The click of a knob, ring or stalk-pad operation; each operation starts it again.
class LightSimulationSoundEffectAudio : public AudioBase<LightSimulationSoundEffectAudio> {
public:
    LightSimulationSoundEffectAudio() { isGolbal = false; }

    AudioClip audioClip;

    using AudioBase::Play;
    void Play() { Play(audioClip, true); }
};

/// One tick of the turn signal.
class LightSimulationTurnLightAudio : public AudioBase<LightSimulationTurnLightAudio> {
public:
    LightSimulationTurnLightAudio() { isGolbal = false; }

    AudioClip audioClip;

    using AudioBase::Play;
    void Play() { Play(audioClip, true); }
};

}  // namespace vesk::lightsim
