/*
 * Runs the download page of one exam site, from asking the size to accepting the checked file.
 * Starting launches the transfer and the digest request side by side; once the file is complete,
 * `verify` waits for the digest and hands the comparison to `needs_.checks`. `phase_` describes
 * this opening of the page, while `fileStatus_` is also stored per site, so that a later opening
 * can pick up where this one ended. Work that may outlast the page reaches it through a weak
 * pointer to `alive_`, which `Release` empties.
 */
#include "services/download/site_download.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "services/download/file_verification.h"

namespace vesk::services {

namespace {

constexpr float kBytesPerMiB = 1024.0f * 1024.0f;
constexpr std::uint64_t kWholeMiB = 1024 * 1024;
constexpr float kPercent = 100;

std::string hexOf(const std::string& bytes) {
    std::string out;
    // `unsigned char` keeps bytes above 127 from turning negative, and the padding keeps two
    // digits per byte: 10 becomes "0a".
    for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
    return out;
}

}  // namespace

SiteDownload::SiteDownload(Needs needs, data::RealEnvItem item, std::int32_t cityCode, View view)
    : needs_(needs), item_(std::move(item)), view_(std::move(view)), alive_(std::make_shared<SiteDownload*>(this)) {
    // City 4401 and site 9001 give "/AA/K3RealEnv/4401/9001.bytes", with the digest beside it as
    // "9001.md5".
    auto base = fmt::format("/AA/K3RealEnv/{}/{}", cityCode, item_.id);
    fileUrl_ = base + ".bytes";
    md5Url_ = base + ".md5";
}

SiteDownload::~SiteDownload() {
    Release();
}

std::filesystem::path SiteDownload::filePath() const {
    return needs_.downloader.finalPath(fileUrl_);
}

void SiteDownload::Begin() {
    fileStatus_ = DownloadStatusHelper::getDownloadStatus(item_);
    // Only in these two states do the bytes on disk count towards the progress shown.
    if (fileStatus_ == DownloadStatus::Downlaoding || fileStatus_ == DownloadStatus::FileVerfication)
        downloadedSize_ = needs_.downloader.GetDownloadFileSize(fileUrl_);
    freeSpace_ = DeviceInfo::FreeSpace(needs_.host);
    routines_.start(askSize());
    if (fileStatus_ == DownloadStatus::FileVerfication) {
        // The program was left during a check: the file on disk is checked again.
        fetchDigest();
        // Must follow `fetchDigest`, because `verify` is given whatever `digest_` holds at this
        // moment.
        onDownloadFinished();
    }
    refresh();
}

void SiteDownload::Release() {
    closeCallback = nullptr;
    callback = nullptr;
    view_ = {};
    // From here the weak pointers no longer lock, so late callbacks find no page.
    alive_.reset();
    if (phase_ == Phase::Downloading) needs_.downloader.Stop();
    // Ends the size and digest requests. A comparison already running belongs to `needs_.checks`,
    // so it goes on and stores its result.
    routines_.stopAll();
}

std::int64_t SiteDownload::toMiB(std::uint64_t bytes) {
    // Rounds to the nearest whole MiB, with halves going to the even number by default: 1.5 gives
    // 2, and so does 2.5.
    return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(bytes) / kBytesPerMiB));
}

std::string SiteDownload::titleText() const {
    // A size that rounds to 0 is shown as "--", whether it is unknown or just below half a MiB.
    auto mib = toMiB(fileSize_);
    return item_.name + " 资源大小：" + (mib > 0 ? std::to_string(mib) : std::string("--")) + "M";
}

std::string SiteDownload::infoText() const {
    return std::to_string(toMiB(downloadedSize_)) + " / " +
           (fileSize_ > 0 ? std::to_string(toMiB(fileSize_)) : std::string("--")) + "M";
}

float SiteDownload::progress() const {
    if (fileSize_ == 0) return 0;
    return static_cast<float>(static_cast<double>(downloadedSize_) / static_cast<double>(fileSize_));
}

std::string SiteDownload::percentText() const {
    return fmt::format("{}%", static_cast<std::int64_t>(std::nearbyint(progress() * kPercent)));
}

std::string SiteDownload::startButtonText() const {
    return fileStatus_ == DownloadStatus::NotStarted ? "下载" : "继续";
}

std::optional<std::string> SiteDownload::warningText() const {
    if (!warningShown_) return std::nullopt;
    return fmt::format("储存空间不足，下载需要{}M空间\n请清理空间后重试", toMiB(fileSize_));
}

bool SiteDownload::isSpaceOK() const {
    // Short only when what is still missing does not fit.
    if (fileSize_ == 0) return true;
    // Of a 500 MiB file with 200 MiB on disk, 300 MiB must fit. The comparison keeps the unsigned
    // subtraction from wrapping when more is on disk than the host reported.
    std::uint64_t missing = fileSize_ > downloadedSize_ ? fileSize_ - downloadedSize_ : 0;
    return missing <= freeSpace_ * kWholeMiB;
}

void SiteDownload::refresh() {
    invokeSlot(view_.refresh);
}

void SiteDownload::store(DownloadStatus status) {
    fileStatus_ = status;
    DownloadStatusHelper::setDownloadStatus(item_, status);
}

Task<> SiteDownload::askSize() {
    onGetFileSize(co_await needs_.downloader.GetFileSizeFromServer(fileUrl_));
}

void SiteDownload::onGetFileSize(std::uint64_t size) {
    fileSize_ = size;
    // An unknown size passes the space check, so a failed size request raises no warning.
    if ((phase_ == Phase::Idle || phase_ == Phase::Downloading) && !isSpaceOK()) warningShown_ = true;
    refresh();
}

void SiteDownload::onDownloadProgerss(std::uint64_t bytes) {
    downloadedSize_ = bytes;
    // Without a total the bar would stay at 0, so the count is kept but nothing is redrawn.
    if (fileSize_ != 0) refresh();
}

void SiteDownload::OnApplicationFocus(bool) {
    // Space may have been freed while the program was in the background, so it is measured again
    // on gaining and on losing focus.
    freeSpace_ = DeviceInfo::FreeSpace(needs_.host);
    if (warningShown_ && isSpaceOK()) {
        warningShown_ = false;
        refresh();
    }
}

void SiteDownload::onStartClicked() {
    if (!isSpaceOK()) {
        invokeSlot(view_.toast, kNoSpaceText);
        return;
    }
    if (fileStatus_ == DownloadStatus::FileVerfication || fileStatus_ == DownloadStatus::Finished) return;
    // A second press during a running download is ignored; only an idle or stopped page may start
    // one.
    if (phase_ != Phase::Idle && phase_ != Phase::StopDownloading) return;
    phase_ = Phase::Downloading;
    store(DownloadStatus::Downlaoding);
    std::weak_ptr<SiteDownload*> page = alive_;
    // Wraps a callback so that it acts only while the page exists; after `Release` the lock fails
    // and the call does nothing.
    auto guarded = [page](auto action) {
        return [page, action](auto... args) {
            if (auto p = page.lock()) action(**p, args...);
        };
    };
    needs_.downloader.Start(
        fileUrl_, guarded([](SiteDownload& self, std::uint64_t bytes) { self.onDownloadProgerss(bytes); }),
        guarded([](SiteDownload& self) { self.onDownloadFinished(); }),
        guarded([](SiteDownload& self, LargeFileDownloader::BrokenOff why) { self.onBrokenOff(why); }));
    fetchDigest();
    log::info("Start download");
    refresh();
}

void SiteDownload::onStopClicked() {
    if (phase_ != Phase::Downloading) return;
    // The stored state stays as it was, so the button offers to continue and a later opening still
    // counts the bytes on disk.
    phase_ = Phase::StopDownloading;
    needs_.downloader.Stop();
    log::info("Stop download");
    refresh();
}

void SiteDownload::fetchDigest() {
    // Each request gets its own operation, so the answer to an earlier one cannot be taken for the
    // new digest.
    digest_ = Operation<std::optional<std::string>>();
    routines_.start(getDigest(digest_));
}

Task<> SiteDownload::getDigest(Operation<std::optional<std::string>> digest) {
    auto response = co_await needs_.web.get(md5Url_);
    if (!response.ok()) {
        log::error("GetMD5 Async Exception: {}", response.error);
        // A failure must complete the operation too, or `verify` would wait forever.
        digest.complete(std::nullopt);
        co_return;
    }
    log::info("Get MD5 from server: {}", hexOf(response.body));
    digest.complete(response.body);
}

void SiteDownload::onBrokenOff(LargeFileDownloader::BrokenOff why) {
    if (why != LargeFileDownloader::BrokenOff::DiskFull) return;
    // The bytes written so far stay; a start resumes once there is room.
    phase_ = Phase::StopDownloading;
    invokeSlot(view_.toast, kNoSpaceText);
    refresh();
}

void SiteDownload::onDownloadFinished() {
    phase_ = Phase::FileVerfication;
    // Stored before the check begins, so that a program closed meanwhile repeats the check at the
    // next opening.
    store(DownloadStatus::FileVerfication);
    log::info("Download finished.");
    routines_.start(verify(digest_));
    refresh();
}

Task<> SiteDownload::verify(Operation<std::optional<std::string>> digest) {
    auto expected = co_await digest;
    if (!expected) {
        // Without a digest nothing is accepted: the file and its stored state wait for the next opening.
        invokeSlot(view_.toast, kNetworkErrorText);
        co_return;
    }
    // Started outside `routines_`, so that closing the page does not cancel the comparison.
    needs_.checks.start(check(filePath(), *expected, item_, alive_));
}

Task<> SiteDownload::check(std::filesystem::path file, std::string digest, data::RealEnvItem item,
                           std::weak_ptr<SiteDownload*> page) {
    bool same = co_await FileVerification::Do(file, digest);
    log::info("File Verficaton Result: {}", same);
    // The verdict is stored from the copied item, even when the page is gone by now.
    DownloadStatusHelper::setDownloadStatus(item, same ? DownloadStatus::Finished : DownloadStatus::NotStarted);
    if (auto p = page.lock()) (*p)->onVerified(same);
}

void SiteDownload::onVerified(bool same) {
    if (same) {
        phase_ = Phase::Finish;
        // Set without `store`, because `check` has already written the result.
        fileStatus_ = DownloadStatus::Finished;
        refresh();
        // Both are copied first: closing releases the page.
        auto close = closeCallback;
        auto chosen = callback;
        if (close) close();
        if (chosen) chosen();
        return;
    }
    phase_ = Phase::Idle;
    fileStatus_ = DownloadStatus::NotStarted;
    // The rejected bytes no longer count; a retry makes the downloader delete the final file
    // before it fetches again.
    downloadedSize_ = 0;
    refresh();
    // The retry question may be answered after the page is gone, so both answers lock this pointer
    // first.
    std::weak_ptr<SiteDownload*> page = alive_;
    if (auto ask = view_.askRetry)
        ask(
            [page] {
                if (auto p = page.lock()) (*p)->onStartClicked();
            },
            [page] {
                if (auto p = page.lock()) {
                    auto close = (*p)->closeCallback;
                    if (close) close();
                }
            });
}

}  // namespace vesk::services
