/*
 * Drives each frame in a fixed order, setting the clock and the scheduler's time before the world
 * steps and updates.
 */
#include "engine/runtime/runtime.h"

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/task.h"

namespace vesk {

Runtime::Runtime() {
    tweens_ = world_.frameUpdated.connect([] { animation::Tweens::main().update(Clock::main().deltaTime()); });
}

Runtime::~Runtime() {
    // Quit is broadcast while the world still exists, and scheduled tasks are dropped before it is
    // destroyed.
    world_.broadcastQuit();
    Scheduler::main().clear();
}

void Runtime::frame(double deltaSeconds) {
    inputPumped();
    auto& clock = Clock::main();
    int steps = clock.beginFrame(deltaSeconds);
    Scheduler::main().setNow(clock.time());
    for (int i = 0; i < steps; ++i) world_.fixedStep();
    world_.update();
    uiUpdated();
    if (drawing_) drawn();
    world_.endFrame();
    frameEnded();
}

}  // namespace vesk
