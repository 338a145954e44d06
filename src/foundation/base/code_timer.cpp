/*
 * Measures from construction to the first Dispose, called by hand or by the destructor, and passes
 * the label and elapsed time to the log action.
 */
#include "foundation/base/code_timer.h"

#include "engine/core/log.h"

namespace vesk {

CodeTimer::CodeTimer(std::string name, LogAction logAction)
    : name_(std::move(name)), log_(logAction ? std::move(logAction) : LogAction(&CodeTimer::DefaultLog)) {}

void CodeTimer::Dispose() {
    if (done_) return;
    done_ = true;
    log_(name_, std::chrono::steady_clock::now() - started_);
}

void CodeTimer::DefaultLog(const std::string& name, std::chrono::duration<double> elapsed) {
    log::info("[{}] 耗时: {:.4f} ms", name, elapsed.count() * 1000.0);
}

}  // namespace vesk
