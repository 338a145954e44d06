#include "engine/core/clock.h"

#include <algorithm>

#include "engine/core/random.h"

namespace vesk {

Clock& Clock::main() {
    static Clock instance;
    return instance;
}

int Clock::beginFrame(double delta) {
    // A stall (a debugger, a slow load) does not make physics catch up for seconds at once.
    delta = std::clamp(delta, 0.0, 0.1);
    deltaTime_ = static_cast<float>(delta);
    time_ += delta;
    ++frame_;
    int steps = 0;
    while (physicsTime_ + kFixedStep <= time_ + 1e-9) {
        physicsTime_ += kFixedStep;
        ++steps;
    }
    physicsAlpha_ = static_cast<float>((time_ - physicsTime_) / kFixedStep);
    return steps;
}

void Clock::reset() {
    time_ = physicsTime_ = 0;
    deltaTime_ = physicsAlpha_ = 0;
    frame_ = 0;
}

Random& Random::main() {
    static Random instance;
    return instance;
}

}  // namespace vesk
