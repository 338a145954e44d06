#pragma once
/// The turn signal's relay: one tick, or ticking on a loop while a signal is on.

#include "engine/core/handle.h"
#include "foundation/audio/effect_sound.h"

namespace vesk {

class TurnLightSound : public EffectSound<TurnLightSound> {
public:
    TurnLightSound() { live() = Handle<TurnLightSound>(this); }

    void Play(bool loop) { playPath("Audio/TurnLight", audioClip, loop); }
    /// Stops the player of this scene if there is one; never makes one.
    static void NonNullStop() {
        if (auto* player = live().get(); player && !player->destroying()) player->Stop();
    }

private:
    static Handle<TurnLightSound>& live() {
        static Handle<TurnLightSound> h;
        return h;
    }
    AudioClip audioClip;
};

}  // namespace vesk
