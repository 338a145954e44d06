/*
 * Fetches a file over HTTP into a partial file and renames it when the transfer is complete.
 * `Start` creates a `Run` and launches the `download` coroutine, which passes status and chunks to
 * a `LargeFileDownloadHandler` and then judges the result from the handler's counters and the
 * response. The handler does the disk writes and the counting; the downloader owns the current
 * run. Callbacks are posted to the main scheduler and check the run's `stopped` flag when they
 * execute, so a `Stop` also silences those already queued.
 */
#include "services/download/large_file_downloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "engine/net/url.h"

namespace vesk::services {

namespace {

constexpr long kHttpOk = 200;
constexpr long kHttpPartial = 206;
constexpr long kHttpRangeNotSatisfiable = 416;
constexpr long kFirstErrorStatus = 400;
constexpr double kSpeedWindow = 1;  ///< s
constexpr float kBytesPerKilobyte = 1024;
constexpr float kHundredths = 100;
constexpr const char* kPartialSuffix = ".tmp";

// Accepts the text only when all of it is a number: "1000" gives 1000, while "", "-1", "12 kB" or
// a value beyond 64 bits gives none.
std::optional<std::uint64_t> parseLength(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A missing or unreadable file counts as 0 bytes, which makes a download begin at the start.
std::uint64_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

/// The partial file's path cut before its last ".": "17.bytes.tmp" gives "17.bytes".
std::optional<std::filesystem::path> finalNameOf(const std::filesystem::path& partial) {
    auto text = partial.string();
    auto dot = text.rfind('.');
    auto slash = text.rfind('/');
    // A dot that belongs to a folder does not count: "a.b/file" gives none.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    return std::filesystem::path(text.substr(0, dot));
}

}  // namespace

// --- LargeFileDownloadHandler ---

LargeFileDownloadHandler::LargeFileDownloadHandler(std::filesystem::path path) : path_(std::move(path)) {
    log::info("[Download] LargeFileDownloadHandler start");
    // O_APPEND puts each write at the current end of the file. A resumed download therefore needs
    // no seek, and neither does one that starts over after the file is emptied.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        log::error("[Download] cannot open {}: {}", path_.string(), std::strerror(errno));
        return;
    }
    // Both counters begin at the size on disk. `localFileSize_` stays at the point where this
    // request starts, while `curFileSize_` grows with each write.
    localFileSize_ = curFileSize_ = sizeOf(path_);
    log::info("[Download] DownloadHandlerFileRange end LocalFileSize {}", localFileSize_);
}

LargeFileDownloadHandler::~LargeFileDownloadHandler() {
    log::info("[Download] ~DownloadHandlerFileRange()");
    Clean();
}

std::string LargeFileDownloadHandler::rangeHeader() const {
    // With 1000 bytes on disk this is "bytes=1000-"; with none it is "bytes=0-", which covers the
    // whole file.
    return "bytes=" + std::to_string(localFileSize_) + "-";
}

bool LargeFileDownloadHandler::ReceiveStatus(long status, std::uint64_t contentLength, double now) {
    status_ = status;
    log::info("[Download] ReceiveContentLength {}", contentLength);
    // A refusal here leaves the partial file untouched. 416 is refused too, since its body is not
    // file content; `download` recognises it later from the response.
    if (status >= kFirstErrorStatus || (status != kHttpOk && status != kHttpPartial) || fd_ < 0) {
        log::info("[Download] ReceiveData return false: responseCode: {}", status);
        return false;
    }
    if (status == kHttpOk && localFileSize_ > 0) {
        // The host sent the whole file, not the rest: what is on disk would be counted twice.
        log::warn("[Download] the host ignored the range; starting again from 0");
        if (::ftruncate(fd_, 0) != 0) {
            log::error("[Download] cannot empty {}: {}", path_.string(), std::strerror(errno));
            writeFailed_ = true;
            return false;
        }
        localFileSize_ = curFileSize_ = 0;
    }
    // The length covers only the part being sent: 600 bytes announced after 400 on disk make a
    // total of 1000. A total of 0 means unknown.
    totalFileSize_ = contentLength > 0 ? contentLength + localFileSize_ : 0;
    lastTime_ = now;
    // Speed is measured from here, so bytes kept from an earlier run do not inflate it.
    lastDataSize_ = static_cast<double>(curFileSize_);
    return true;
}

bool LargeFileDownloadHandler::ReceiveData(std::span<const std::byte> data, double now) {
    if (data.empty() || fd_ < 0 || writeFailed_) return false;
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    std::size_t left = data.size();
    // A write may take fewer bytes than offered, so the loop goes on with the rest; one
    // interrupted by a signal is simply repeated.
    while (left > 0) {
        auto written = ::write(fd_, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            log::error("[Download] cannot write {}: {}", path_.string(), std::strerror(errno));
            writeFailed_ = true;
            return false;
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
        // Counts what the disk accepted, not what arrived, so the counter is still right when a
        // later write fails.
        curFileSize_ += static_cast<std::uint64_t>(written);
    }
    // The speed is renewed once at least a second has passed: 2,560,000 bytes in 1.25 s give
    // 2,048,000 bytes per second. Between renewals the last value stands.
    if (now - lastTime_ >= kSpeedWindow) {
        downloadSpeed_ = static_cast<float>((static_cast<double>(curFileSize_) - lastDataSize_) / (now - lastTime_));
        lastTime_ = now;
        lastDataSize_ = static_cast<double>(curFileSize_);
    }
    invokeSlot(DownloadSizeChangedCallback, curFileSize_);
    return true;
}

// The descriptor becomes -1, after which `open()` is false and `ReceiveData` refuses further
// pieces. That also makes a second call harmless.
void LargeFileDownloadHandler::Clean() {
    downloadSpeed_ = 0;
    if (fd_ < 0) return;
    log::info("[Download] Clean()");
    ::close(fd_);
    fd_ = -1;
}

float LargeFileDownloadHandler::Speed() const {
    // Cuts instead of rounding: 1500 bytes per second are 1.4648 KB/s, which becomes 146
    // hundredths and then 1.46.
    return std::trunc(downloadSpeed_ / kBytesPerKilobyte * kHundredths) / kHundredths;
}

float LargeFileDownloadHandler::DownloadProgress() const {
    // An unknown total shows as no progress and avoids a division by zero.
    if (totalFileSize_ == 0) return 0;
    return static_cast<float>(static_cast<double>(curFileSize_) / static_cast<double>(totalFileSize_));
}

// --- LargeFileDownloader ---

struct LargeFileDownloader::Run {
    // One `Run` exists per `Start`, shared by the downloader, the coroutine and the queued
    // callbacks, so its flags can still be read after the downloader has let go of it.
    std::string path;
    std::filesystem::path tmp;
    std::function<void(std::uint64_t)> onProgress;
    std::function<void()> onFinish;
    std::function<void(BrokenOff)> onBrokenOff;
    bool stopped = false;  ///< no callback of it runs any more
    bool ended = false;    ///< the transfer is over; its callback may still be on its way
    RoutineId routine;
};

LargeFileDownloader::LargeFileDownloader(WebHost& web, std::filesystem::path folder)
    : web_(web), folder_(std::move(folder)) {}

LargeFileDownloader::~LargeFileDownloader() {
    Stop();
}

std::filesystem::path LargeFileDownloader::finalPath(const std::string& path) const {
    // Only the last segment of the web path names the file: "/AA/K3RealEnv/4401/9001.bytes" is
    // stored as "9001.bytes". Two paths that end alike share one file.
    return folder_ / net::lastPathSegment(path);
}

std::filesystem::path LargeFileDownloader::tmpPath(const std::string& path) const {
    return folder_ / (net::lastPathSegment(path) + kPartialSuffix);
}

void LargeFileDownloader::Start(std::string path, std::function<void(std::uint64_t)> onProgress,
                                std::function<void()> onFinish, std::function<void(BrokenOff)> onBrokenOff) {
    // Ends the previous run first, so that two transfers never append to the same partial file.
    Stop();
    auto run = std::make_shared<Run>();
    // The names are derived before `path` is moved into the run below.
    run->tmp = tmpPath(path);
    std::error_code ec;
    std::filesystem::remove(finalPath(path), ec);
    run->path = std::move(path);
    run->onProgress = std::move(onProgress);
    run->onFinish = std::move(onFinish);
    run->onBrokenOff = std::move(onBrokenOff);
    current_ = run;
    run->routine = routines_.start(download(run));
}

void LargeFileDownloader::Stop() {
    // Detaching the run first makes a repeated call do nothing.
    auto run = std::exchange(current_, nullptr);
    if (!run) return;
    // Set even for a run that has ended, because its last callback may still be queued.
    run->stopped = true;
    if (run->ended) return;
    log::info("[Download] Dispose()");
    routines_.stop(run->routine);  // drops the request, which cancels the transfer and closes the file
}

bool LargeFileDownloader::running() const {
    return current_ && !current_->ended;
}

std::uint64_t LargeFileDownloader::GetDownloadFileSize(const std::string& path) const {
    std::error_code ec;
    if (std::filesystem::exists(tmpPath(path), ec)) return sizeOf(tmpPath(path));
    if (std::filesystem::exists(finalPath(path), ec)) return sizeOf(finalPath(path));
    return 0;
}

Task<std::uint64_t> LargeFileDownloader::GetFileSizeFromServer(std::string path) {
    auto response = co_await web_.head(path);
    if (response.outcome == net::HttpOutcome::ConnectionError || response.outcome == net::HttpOutcome::ProtocolError) {
        log::error("Error: {}", response.error);
        co_return 0;
    }
    auto length = response.header("Content-Length");
    if (!length) {
        log::warn("Content-Length header not available.");
        co_return 0;
    }
    auto size = parseLength(*length);
    if (!size) {
        log::error("Content-Length \"{}\" is not a size", *length);
        co_return 0;
    }
    log::info("File size: {} bytes", *size);
    co_return *size;
}

Task<> LargeFileDownloader::download(std::shared_ptr<Run> run) {
    // Shared because the receiver's callbacks hold the handler too. Opening it fixes the resume
    // point that the "Range" header below is built from.
    auto handler = std::make_shared<LargeFileDownloadHandler>(run->tmp);
    // Progress goes out through the frame's queue, never from inside the web client's callbacks.
    std::weak_ptr<Run> weak = run;
    handler->DownloadSizeChangedCallback = [weak](std::uint64_t bytes) {
        Scheduler::main().post([weak, bytes] {
            auto r = weak.lock();
            if (r && !r->stopped && r->onProgress) {
                auto progress = r->onProgress;
                progress(bytes);
            }
        });
    };
    net::HttpOptions options;
    options.headers = {{"Range", handler->rangeHeader()}};
    options.receiver = std::make_shared<net::HttpReceiver>();
    options.receiver->onStatus = [handler](long status, const net::HttpHeaders& headers) {
        std::uint64_t length = 0;
        for (const auto& [name, value] : headers) {
            // Header names are matched without regard to case, and comparing the lengths first
            // rules out longer names with the same beginning. A value that is no number is logged
            // and skipped, which leaves the length at 0 unless another header supplies it.
            if (name.size() != std::strlen("Content-Length") ||
                strncasecmp(name.c_str(), "Content-Length", name.size()))
                continue;
            if (auto parsed = parseLength(value))
                length = *parsed;
            else
                log::error("获取文件长度失败,contentLengthStr:{},not a number", value);
        }
        return handler->ReceiveStatus(status, length, Scheduler::main().now());
    };
    options.receiver->onChunk = [handler](std::span<const std::byte> chunk) {
        return handler->ReceiveData(chunk, Scheduler::main().now());
    };

    bool finished = false;
    auto brokenOff = BrokenOff::Connection;
    if (handler->open()) {
        log::info("[Download] SendWebRequest start");
        auto response = co_await web_.get(run->path, std::move(options));
        log::info("[Download] SendWebRequest done {} {}", response.status, response.error);
        // Closes the file before it is renamed, without waiting for the last holder of the handler
        // to let go.
        handler->Clean();
        // A known total must be reached exactly: 700 of 1000 bytes is a broken transfer even when
        // the response looks fine. With an unknown total the response alone decides.
        const bool complete = handler->totalFileSize() == 0 || handler->curFileSize() == handler->totalFileSize();
        // The disk is checked first, since a refused write also cuts the transfer short and would
        // otherwise pass for a connection failure. An answer that leaves the file empty does not
        // count as finished.
        if (handler->writeFailed())
            brokenOff = BrokenOff::DiskFull;
        else if (response.status == kHttpRangeNotSatisfiable)
            finished = true;
        else
            finished = response.ok() && (handler->status() == kHttpOk || handler->status() == kHttpPartial) &&
                       complete && handler->curFileSize() > 0;
    } else {
        // When the partial file cannot be opened, no request is sent and the caller gets the same
        // reason as for a refused write.
        brokenOff = BrokenOff::DiskFull;
    }
    if (finished) {
        onDownloadFinished(run);
    } else {
        log::warn("[Download] broken off with {} of {} bytes on disk", handler->curFileSize(),
                  handler->totalFileSize());
        Scheduler::main().post([weak, brokenOff] {
            auto r = weak.lock();
            if (r && !r->stopped && r->onBrokenOff) {
                auto told = r->onBrokenOff;
                told(brokenOff);
            }
        });
    }
    // From here `running()` is false, and `Stop` only has to mute the queued callback instead of
    // cancelling the routine.
    run->ended = true;
}

void LargeFileDownloader::onDownloadFinished(const std::shared_ptr<Run>& run) {
    if (auto final = finalNameOf(run->tmp)) {
        std::error_code ec;
        // Both names lie in the same folder, so this changes the name without copying the content.
        std::filesystem::rename(run->tmp, *final, ec);
        if (ec) log::error("Rename File Name failed: {}: {}", run->tmp.string(), ec.message());
    } else {
        log::error("Rename File Name, file path not correct: {}", run->tmp.string());
    }
    // Called from the next frame's queue, so that the callback may stop or start a download.
    Scheduler::main().post([run] {
        if (!run->stopped && run->onFinish) {
            auto finish = run->onFinish;
            finish();
        }
    });
}

}  // namespace vesk::services
