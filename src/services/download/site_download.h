#pragma once
/// What the download page of a Subject 3 exam site does, apart from its look: it fetches the content's size and
/// digest, starts and pauses the resumable download, checks the finished file and keeps the site's stored state
/// current. The page's element shows what this says and forwards the presses.
///
/// A digest check outlives the page: when the page is closed meanwhile, the check still stores its result (so the
/// next opening knows), but nobody is called back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/host/host.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/service_records.h"
#include "services/download/large_file_downloader.h"
#include "services/web_host.h"

namespace vesk::services {

class SiteDownload {
public:
    enum class Phase : std::int32_t { Idle = 0, Downloading = 1, StopDownloading = 2, FileVerfication = 3, Finish = 4 };

    static constexpr const char* kTipText = "提示：下载完成后会自动设置为当前场景";
    static constexpr const char* kNoSpaceText = "存储空间不足, 请清理空间后重试";
    static constexpr const char* kNetworkErrorText = "网络错误，请稍后重试";
    static constexpr const char* kFailedTitle = "校验失败";
    static constexpr const char* kFailedText = "文件校验失败，需重新下载";
    static constexpr const char* kAgainText = "再次下载";
    static constexpr const char* kCancelText = "取消下载";

    /// What the page needs of the program.
    struct Needs {
        WebHost& web;                     ///< the maker's web site
        LargeFileDownloader& downloader;  ///< one download at a time
        host::Host& host;                 ///< free space
        Routines& checks;                 ///< digest checks, which outlive the page
    };
    /// How the page answers: it redraws from the getters, shows a toast, asks to download again.
    struct View {
        std::function<void()> refresh;
        std::function<void(const std::string& text)> toast;
        std::function<void(std::function<void()> again, std::function<void()> cancel)> askRetry;
    };

    /// The site `item` of the city with `cityCode`. Nothing is asked of the host before `Begin`.
    SiteDownload(Needs needs, data::RealEnvItem item, std::int32_t cityCode, View view);
    ~SiteDownload();
    SiteDownload(const SiteDownload&) = delete;
    SiteDownload& operator=(const SiteDownload&) = delete;

    /// Reads the stored state and the bytes on disk, asks for the size, re-checks a file whose check was cut short.
    void Begin();
    void onStartClicked();
    void onStopClicked();
    void OnApplicationFocus(bool focus);
    /// Forgets the callbacks, stops a running download (the partial file stays) and drops the page's requests.
    void Release();

    /// Runs when the file passed its check: first `closeCallback` (the popup closes), then `callback`.
    std::function<void()> closeCallback;
    std::function<void()> callback;

    std::string titleText() const;
    std::string infoText() const;
    std::string percentText() const;
    float progress() const;  ///< 0 to 1; 0 while no size is known
    std::string startButtonText() const;
    /// The free-space warning, while shown.
    std::optional<std::string> warningText() const;
    bool isSpaceOK() const;

    Phase phase() const { return phase_; }
    DownloadStatus fileStatus() const { return fileStatus_; }
    std::uint64_t fileSize() const { return fileSize_; }
    std::uint64_t downloadedSize() const { return downloadedSize_; }
    const std::string& fileUrl() const { return fileUrl_; }
    const std::string& md5Url() const { return md5Url_; }
    std::filesystem::path filePath() const;

    /// Bytes as the page shows them: whole MiB, halves to even; 0 or less reads "--" in the title.
    static std::int64_t toMiB(std::uint64_t bytes);

private:
    void refresh();
    void store(DownloadStatus status);
    void fetchDigest();
    void onGetFileSize(std::uint64_t size);
    void onDownloadProgerss(std::uint64_t bytes);
    void onDownloadFinished();
    void onBrokenOff(LargeFileDownloader::BrokenOff why);
    void onVerified(bool same);
    Task<> askSize();
    Task<> getDigest(Operation<std::optional<std::string>> digest);
    Task<> verify(Operation<std::optional<std::string>> digest);
    static Task<> check(std::filesystem::path file, std::string digest, data::RealEnvItem item,
                        std::weak_ptr<SiteDownload*> page);

    Needs needs_;
    data::RealEnvItem item_;
    View view_;
    std::string fileUrl_, md5Url_;
    Phase phase_ = Phase::Idle;
    DownloadStatus fileStatus_ = DownloadStatus::NotStarted;
    std::uint64_t fileSize_ = 0;
    std::uint64_t downloadedSize_ = 0;
    std::uint64_t freeSpace_ = 0;  ///< MiB
    bool warningShown_ = false;
    Operation<std::optional<std::string>> digest_;
    std::shared_ptr<SiteDownload*> alive_;
    Routines routines_;
};

}  // namespace vesk::services
