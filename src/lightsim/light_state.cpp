/*
 * Restores a light combination to its defaults and judges a learner's combination against an
 * expected one.
 */
#include "lightsim/light_state.h"

namespace vesk::lightsim {

void LightState::Reset() {
    *this = LightState{};
}

bool LightState::IsEqual(const LightState& correctAnswer, const LightState& userAnswer) {
    const LightState& c = correctAnswer;
    const LightState& u = userAnswer;
    if (c.WidthLight != u.WidthLight || c.NearLight != u.NearLight || c.FarLight != u.FarLight ||
        c.TurnLeft != u.TurnLeft || c.TurnRight != u.TurnRight || c.Emergency != u.Emergency ||
        c.FogLight != u.FogLight)
        return false;
    // An expected count of 2 accepts 2 or 3 flashes but not 1.
    return u.NearFarLightSwitchNum >= c.NearFarLightSwitchNum;
}

}  // namespace vesk::lightsim
