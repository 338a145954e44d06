#pragma once
/// The drill's effects, made by synthesis and levelled for full volume: a bright rising pair of notes for a right
/// answer, a low falling buzz for a wrong one (both well under the 2 s before the next instruction), the control's
/// click, and the turn signal's relay: a tick as the arrows light and a tock as they go dark 0.7 s later.

#include "foundation/audio/audio_clips.h"

namespace vesk::lightsim {

struct LightSimulationSounds {
    static constexpr double TurnTickLength = 0.9;  ///< s, inside one 1 s blink
    static constexpr double TockAfter = 0.7;       ///< s from tick to tock, as long as the arrows stay lit

    static AudioClip Correct();
    static AudioClip Wrong();
    static AudioClip TurnTick();
    /// The interface's short click.
    static AudioClip ControlClick();
};

}  // namespace vesk::lightsim
