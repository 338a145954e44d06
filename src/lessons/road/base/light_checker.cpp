#include "lessons/road/base/light_checker.h"

namespace vesk {

LightChecker::LightChecker(std::function<void()> callback) : finishCallback(std::move(callback)) {
    waitHandle = wait();
}

Task<> LightChecker::wait() {
    co_await Seconds(kOnTime);
    // A copy: the callback may drop this checker.
    if (auto callback = finishCallback) callback();
}

}  // namespace vesk
