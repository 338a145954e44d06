/*
 * Runs as a coroutine that blends the eye's local yaw from its current value to the target and
 * back, one step a frame.
 */
#include "vehicle/car/head_turn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace vesk {

namespace {
float inOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}
}  // namespace

Task<> turnHead(Handle<scene::SceneObject> eye, float yaw, float legSeconds, float& startYaw) {
    auto* e = eye.get();
    if (!e) co_return;
    float from = deltaAngle(0, eulerFromQuat(e->local().rotation).y);
    startYaw = from;
    const float total = 2 * legSeconds;
    float elapsed = 0;
    while (elapsed < total) {
        co_await NextFrame();
        // The eye may be destroyed during the wait, so the handle is resolved again after every
        // frame.
        e = eye.get();
        if (!e) co_return;
        elapsed = std::min(total, elapsed + Clock::main().deltaTime());
        // Rises from 0 to 1, then falls back to 0: with legs of 0.5 s, 0.75 s elapsed gives 0.5.
        float leg = elapsed < legSeconds ? elapsed / legSeconds : (total - elapsed) / legSeconds;
        Vec3 now = eulerFromQuat(e->local().rotation);
        e->setLocalRotation(quatFromEuler({now.x, lerp(from, yaw, inOutSine(leg)), now.z}));
    }
}

}  // namespace vesk
