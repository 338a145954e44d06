#pragma once
/// One combination of the car's lights: the one an instruction calls for, or the one the learner has set on the
/// light panel. The drill compares the two with `IsEqual`.

#include <cstdint>

namespace vesk::lightsim {

class LightState {
public:
    bool WidthLight = false;  ///< side-marker (width) lamps
    bool NearLight = false;   ///< low beam
    bool FarLight = false;    ///< high beam held on
    bool TurnLeft = false;
    bool TurnRight = false;
    bool Emergency = false;  ///< hazard lights
    bool FogLight = false;   ///< front and rear fog lamps
    /// High/low beam alternations: at least this many in an expected state; completed flashes since the instruction
    /// was asked in the learner's.
    std::int32_t NearFarLightSwitchNum = 0;

    /// Every lamp off and no flashes.
    void Reset();
    /// Nothing to free; the screen calls it when it goes.
    void Release() {}

    /// Whether `userAnswer` answers the instruction that expects `correctAnswer`: every lamp exactly as expected (an
    /// extra lamp is wrong), and at least as many flashes.
    static bool IsEqual(const LightState& correctAnswer, const LightState& userAnswer);

    friend bool operator==(const LightState&, const LightState&) = default;
};

}  // namespace vesk::lightsim
