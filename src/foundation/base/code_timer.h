#pragma once
/// A scope timer that logs how long a piece of work took: "[label] 耗时: 1.2345 ms". A diagnostics tool.

#include <chrono>
#include <functional>
#include <string>

namespace vesk {

class CodeTimer {
public:
    using LogAction = std::function<void(const std::string& name, std::chrono::duration<double> elapsed)>;

    explicit CodeTimer(std::string name, LogAction logAction = {});
    CodeTimer(const CodeTimer&) = delete;
    CodeTimer& operator=(const CodeTimer&) = delete;
    ~CodeTimer() { Dispose(); }

    /// Stops and reports; later calls do nothing.
    void Dispose();

    static void Measure(const std::string& name, const std::function<void()>& action) {
        CodeTimer timer(name);
        action();
    }
    template <class F>
    static auto Measure(const std::string& name, F&& func) -> decltype(func()) {
        CodeTimer timer(name);
        return func();
    }

    /// The shared default: logs "[{label}] 耗时: {ms:F4} ms".
    static void DefaultLog(const std::string& name, std::chrono::duration<double> elapsed);

private:
    std::string name_;
    LogAction log_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool done_ = false;
};

}  // namespace vesk
