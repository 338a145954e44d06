/*
 * A fade runs as a coroutine that checks its handle again after each frame's wait, so the source
 * may be destroyed midway.
 */
#include "foundation/audio/audio_utils.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace vesk {

Task<> AudioUtils::FadeOut(Handle<audio::Source> audioSource, float targetVolume, float fadeDuration) {
    if (!audioSource) co_return;
    const float start = audioSource->volume();
    float timer = 0;  // s
    while (audioSource) {
        if (audioSource->volume() == targetVolume) {
            if (targetVolume <= 0) audioSource->stop();
            co_return;
        }
        timer += Clock::main().deltaTime();
        // A duration of 0 or less jumps to the target in one step; otherwise, 0.25 s into a 0.5 s
        // fade from 0.8 to 0, the volume is 0.4.
        float progress = fadeDuration > 0 ? std::clamp(timer / fadeDuration, 0.0f, 1.0f) : 1.0f;
        audioSource->setVolume(start + (targetVolume - start) * progress);
        co_await NextFrame();
    }
}

}  // namespace vesk
