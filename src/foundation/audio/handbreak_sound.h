#pragma once
/// The handbrake's ratchet as it is pulled up or let down.

#include "foundation/audio/effect_sound.h"

namespace vesk {

class HandbreakSound : public EffectSound<HandbreakSound> {
public:
    void Play(bool up, bool loop) {
        if (up)
            playPath("Audio/handbreakUp", audioClipUp, loop);
        else
            playPath("Audio/hanbreakDown", audioClipDown, loop);
    }

private:
    AudioClip audioClipUp;
    AudioClip audioClipDown;
};

}  // namespace vesk
