/*
 * Answers for a desktop without store app, WeChat or location, and leaves crash files under the
 * data folder. startCrashReports prepares path and header in static buffers, then installs
 * handlers for fatal signals and std::terminate, which append to that file when the process dies.
 * writeCrashReport is separate: it files a report while the process goes on.
 */
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

namespace vesk::host {

namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathRoom = 4096;

// Filled before any crash, because a signal handler may not allocate.
char crashPath[kPathRoom];
char crashHeader[512];
std::atomic<bool> crashReportsStarted{false};

void writeAll(int fd, const char* text, std::size_t size) {
    // write may take only part of the text, so the loop goes on with the rest; an error ends it
    // quietly.
    while (size > 0) {
        auto n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

void onFatalSignal(int signal) {
    int fd = ::open(crashPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeAll(fd, crashHeader, std::strlen(crashHeader));
        const char* name = sigabbrev_np(signal);
        writeAll(fd, "signal SIG", 10);
        if (name) writeAll(fd, name, std::strlen(name));
        writeAll(fd, "\n", 1);
        ::close(fd);
    }
    // Restoring the default action before raising again ends the process by the same signal, so
    // its parent sees the true cause; otherwise this handler would run again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string timeStamp() {
    auto now = std::chrono::system_clock::to_time_t(Clock::main().wallNow());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

DesktopHost::DesktopHost(std::filesystem::path dataFolder, int channel)
    : dataFolder_(std::move(dataFolder)), channel_(channel) {}

void DesktopHost::openStorePage(std::string_view appPackage, int channel, std::string_view marketPackage) {
    log::info("There is no store app on the desktop to show {} (channel {}, store {})", appPackage, channel,
              marketPackage);
}

void DesktopHost::requestWeChatLogin(std::function<void(const std::string& code)> done) {
    // done runs before this call returns, so callers must have their state ready beforehand.
    if (done) done("");
}

void DesktopHost::startLocation(float) {
    locationStatus_ = LocationStatus::Failed;
}

std::uint64_t DesktopHost::freeSpaceBytes() {
    std::error_code ec;
    auto space = std::filesystem::space(dataFolder_, ec);
    // A failed query reads the same as a full disk: 0 bytes.
    return ec ? 0 : space.available;
}

void DesktopHost::startCrashReports(std::string_view appId) {
    // exchange lets only the first call through, so the buffers are not rewritten once the
    // handlers may read them.
    if (crashReportsStarted.exchange(true)) return;
    appId_ = appId;
    std::error_code ec;
    std::filesystem::create_directories(crashFolder(), ec);
    auto path = (crashFolder() / ("crash-" + timeStamp() + "-" + std::to_string(::getpid()) + ".txt")).string();
    // Both buffers must be filled before the handlers below are installed; snprintf cuts a text
    // that is too long and still terminates it.
    std::snprintf(crashPath, sizeof crashPath, "%s", path.c_str());
    std::snprintf(crashHeader, sizeof crashHeader, "app %s, process %d\n", appId_.c_str(), ::getpid());
    for (int signal : kFatalSignals) std::signal(signal, onFatalSignal);
    std::set_terminate([] {
        std::string what = "terminated";
        if (auto error = std::current_exception()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = std::string("uncaught exception: ") + e.what();
            } catch (...) {
                what = "uncaught exception";
            }
        }
        std::ofstream(crashPath, std::ios::app) << crashHeader << what << '\n';
        // Without this, abort would enter onFatalSignal and append a second entry for the same
        // crash.
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    });
}

std::filesystem::path DesktopHost::writeCrashReport(std::string_view report) {
    std::error_code ec;
    std::filesystem::create_directories(crashFolder(), ec);
    // The counter keeps names apart when two reports fall in the same second.
    auto path = crashFolder() / ("report-" + timeStamp() + "-" + std::to_string(++reportsWritten_) + ".txt");
    std::ofstream out(path);
    out << "app " << (appId_.empty() ? "-" : appId_) << ", process " << ::getpid() << '\n' << report << '\n';
    if (!out) log::error("cannot write the crash report {}", path.string());
    return path;
}

}  // namespace vesk::host
