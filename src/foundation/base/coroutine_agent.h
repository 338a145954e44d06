#pragma once
/// The process-wide host of timed routines for code that is not itself a component: lessons, examiners, windows,
/// popups and services start their timed steps here. It lives on a kept object named "CoroutineObject", so its
/// routines go on through scene changes until they finish or their starter stops them.

#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace vesk::base {

class CoroutineAgent : public scene::Component {
public:
    /// The agent, made on first use; null when no world runs.
    static CoroutineAgent* Instance();

    RoutineId StartCoroutine(Task<> routine) { return routines_.start(std::move(routine)); }
    /// Harmless for a routine that has ended.
    void StopCoroutine(RoutineId id) { routines_.stop(id); }
    bool IsRunning(RoutineId id) const { return routines_.running(id); }

private:
    Routines routines_;
};

}  // namespace vesk::base
