#pragma once
/// The 3 s count of the turn-light rule: made when the light is switched on, it calls back once the light has been
/// on for 3 s of frame time. Switching the light off or to the other side cancels it; switching it on again makes a
/// fresh one, so the count starts from zero. Destroying it cancels the count.

#include <functional>

#include "engine/core/task.h"

namespace vesk {

class LightChecker {
public:
    static constexpr float kOnTime = 3.0f;  ///< s the light must be on

    /// Starts the count at once.
    explicit LightChecker(std::function<void()> callback);
    ~LightChecker() { Cancel(); }
    LightChecker(const LightChecker&) = delete;
    LightChecker& operator=(const LightChecker&) = delete;

    /// Stops a running count; the callback is then never called. Safe from inside the callback.
    void Cancel();
    bool running() const { return !waitHandle.done(); }

    std::function<void()> finishCallback;

private:
    Task<> wait();

    Task<> waitHandle;
    bool firing_ = false;  ///< the callback runs inside the count's own routine
};

}  // namespace vesk
