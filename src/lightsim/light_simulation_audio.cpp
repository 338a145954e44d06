/*
 * Plays a spoken line on its channel and, when asked, runs a callback once a coroutine has waited
 * out the clip's length.
 */
#include "lightsim/light_simulation_audio.h"

#include "engine/core/log.h"

namespace vesk::lightsim {

void LightSimulationAudio::Play(const AssetRef& audioAsset, std::function<void()> finishCallback) {
    if (!audioAsset.isSet()) return;
    AudioClip clip = AudioClips::Spoken(audioAsset);
    if (!clip) {
        log::error("Audio clip {} is null.", audioAsset.key);
        return;
    }
    Play(std::move(clip), std::move(finishCallback));
}

void LightSimulationAudio::Play(AudioClip clip, std::function<void()> finishCallback) {
    // Read before the move below empties `clip`; a null clip counts as 0 s, so its callback is
    // still scheduled.
    const double length = clip ? clip->length() : 0.0;  // s
    Play(std::move(clip), true);
    if (finishCallback) routines_.start(finishAfter(length, std::move(finishCallback)));
}

Task<> LightSimulationAudio::finishAfter(double seconds, std::function<void()> finishCallback) {
    co_await Seconds(seconds);
    finishCallback();
}

}  // namespace vesk::lightsim
