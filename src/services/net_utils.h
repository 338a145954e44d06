#pragma once
/// Whether the maker's web host can be reached now. The start-up asks strictly: up to three tries, and only a
/// successful answer counts. Before an exam-site scene loads it asks leniently: one try of at most 5 s, and any
/// answer counts. Nothing is kept between calls.

#include <functional>

#include "engine/core/task.h"
#include "services/web_host.h"

namespace vesk::services {

class NetUtils {
public:
    static constexpr const char* kPath = "/ConnectionTest/data";
    static constexpr int kTries = 3;
    static constexpr double kLenientTimeout = 5;  ///< s

    explicit NetUtils(WebHost& web) : web_(web) {}

    /// True once a HEAD request answers with success; a frame between tries, also after the last.
    Task<bool> IsHaveConnect();
    /// Calls back once, on the main thread: whether any answer came within the time-out.
    void IsHaveConnect(std::function<void(bool connected)> callback);

private:
    Task<> probe(std::function<void(bool)> callback);

    WebHost& web_;
    Routines routines_;
};

}  // namespace vesk::services
