#pragma once
/// The resumable download of an exam site's content: one large file from the maker's web host into the data
/// folder. The bytes received stay in a partial file ("<name>.tmp"), so that a pause, a closed popup, a cut
/// connection or a killed program only costs the bytes in flight: the next start asks the host for the rest with a
/// "Range" header. Only a complete transfer (or the host's word that nothing is left, 416) gives the file its final
/// name; anything else leaves the partial file as it is.
///
///     downloader.Start("/AA/K3RealEnv/4401/9001.bytes", onBytes, onFinish, onBrokenOff);
///
/// One download at a time; a caller stops the running one before it starts another. Every callback runs on the
/// main thread, outside the web client's own callbacks, and may stop or start a download.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/task.h"
#include "services/web_host.h"

namespace vesk::services {

/// Takes the body of one range request into the partial file. Bytes go straight to the disk, unbuffered, so that
/// what was counted is what a later start finds there.
class LargeFileDownloadHandler {
public:
    /// Opens `path` for appending, creating it when missing; `open()` tells whether that worked.
    explicit LargeFileDownloadHandler(std::filesystem::path path);
    ~LargeFileDownloadHandler();
    LargeFileDownloadHandler(const LargeFileDownloadHandler&) = delete;
    LargeFileDownloadHandler& operator=(const LargeFileDownloadHandler&) = delete;

    /// The value of the "Range" header: from the bytes already on disk.
    std::string rangeHeader() const;

    /// The answer's status and length arrived. A 200 answers the whole file whatever was asked, so the partial file
    /// is emptied first; only 200 and 206 carry the file.
    bool ReceiveStatus(long status, std::uint64_t contentLength, double now);
    /// Appends one piece; false when the disk refused it.
    bool ReceiveData(std::span<const std::byte> data, double now);
    /// Closes the file; safe to call again.
    void Clean();

    bool open() const { return fd_ >= 0; }
    bool writeFailed() const { return writeFailed_; }
    long status() const { return status_; }
    std::uint64_t localFileSize() const { return localFileSize_; }
    std::uint64_t totalFileSize() const { return totalFileSize_; }
    std::uint64_t curFileSize() const { return curFileSize_; }
    /// KB/s over the last second or more, cut to two decimals.
    float Speed() const;
    float DownloadProgress() const;

    std::function<void(std::uint64_t bytesOnDisk)> DownloadSizeChangedCallback;

private:
    std::filesystem::path path_;
    int fd_ = -1;
    long status_ = 0;
    bool writeFailed_ = false;
    std::uint64_t localFileSize_ = 0;
    std::uint64_t totalFileSize_ = 0;
    std::uint64_t curFileSize_ = 0;
    double lastTime_ = 0;
    double lastDataSize_ = 0;
    float downloadSpeed_ = 0;  ///< bytes per second
};

class LargeFileDownloader {
public:
    /// Why a transfer ended without its file.
    enum class BrokenOff {
        Connection,  ///< no answer, a cut, or an answer that is not the file
        DiskFull,    ///< the disk refused a write; the bytes before it stay
    };

    /// Files go to `folder`.
    LargeFileDownloader(WebHost& web, std::filesystem::path folder);
    ~LargeFileDownloader();

    /// Downloads `path` of the web host. `onProgress` gets the bytes on disk after each piece; `onFinish` runs once
    /// the final file is in place; `onBrokenOff` when the transfer ended without it. A final file of the same name
    /// is deleted first; a partial one is resumed.
    void Start(std::string path, std::function<void(std::uint64_t)> onProgress, std::function<void()> onFinish,
               std::function<void(BrokenOff)> onBrokenOff = {});
    /// Stops the running download and keeps the partial file; no callback of it runs afterwards.
    void Stop();
    bool running() const;

    /// Bytes on disk for `path`: the partial file's length, else the final file's, else 0.
    std::uint64_t GetDownloadFileSize(const std::string& path) const;
    /// The size the host reports in a HEAD answer; 0 when it reports none or cannot be reached.
    Task<std::uint64_t> GetFileSizeFromServer(std::string path);

    std::filesystem::path finalPath(const std::string& path) const;
    std::filesystem::path tmpPath(const std::string& path) const;

private:
    struct Run;
    Task<> download(std::shared_ptr<Run> run);
    static void onDownloadFinished(const std::shared_ptr<Run>& run);

    WebHost& web_;
    std::filesystem::path folder_;
    std::shared_ptr<Run> current_;
    Routines routines_;
};

}  // namespace vesk::services
