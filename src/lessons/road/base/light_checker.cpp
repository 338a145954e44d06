#include "lessons/road/base/light_checker.h"

#include <memory>

namespace vesk {

LightChecker::LightChecker(std::function<void()> callback) : finishCallback(std::move(callback)) {
    waitHandle = wait();
}

void LightChecker::Cancel() {
    if (!firing_) {
        waitHandle.stop();
        return;
    }
    // Called from the callback, which runs inside the routine: its frame goes once it has returned.
    auto finishing = std::make_shared<Task<>>(std::move(waitHandle));
    Scheduler::main().post([finishing] {});
}

Task<> LightChecker::wait() {
    co_await Seconds(kOnTime);
    // A copy: the callback may drop this checker, after which nothing here touches it.
    auto callback = finishCallback;
    firing_ = true;
    if (callback) callback();
}

}  // namespace vesk
