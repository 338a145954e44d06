/*
 * Drives SiteDownload over real transfers from a loopback content host, and over a recording host
 * with invented lengths for the size and space rules. SetUp serves a file with its MD5 digest,
 * open() builds a page whose callbacks write into the shared `seen`, and settled() runs frames
 * until one of them has fired. The stored DownloadStatus and the files in folder_ outlive a page,
 * so a second page in the same test shows how the work is picked up again. Reset `seen` between
 * pages, or settled() returns at once on old entries.
 */
#include "services/download/site_download.h"

#include <openssl/evp.h>

#include <fstream>

#include "../../engine/net/content_host.h"
#include "../real_transfers.h"
#include "../services_fixture.h"
#include "services/backends/local_web.h"
#include "services/download/file_verification.h"

namespace vesk::services {
namespace {

using Phase = SiteDownload::Phase;

constexpr std::int32_t kCity = 4401;
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr const char* kFile = "/AA/K3RealEnv/4401/9001.bytes";
constexpr const char* kDigest = "/AA/K3RealEnv/4401/9001.md5";

// The id gives the file name, 9001.bytes, on the host and on disk. Each call makes a fresh item,
// so a stored status must be found by the item's values and not by its address.
data::RealEnvItem site() {
    data::RealEnvItem item;
    item.name = "示例广州科目三考场";
    item.id = 9001;
    return item;
}

// Gives the 16 raw digest bytes, not 32 hexadecimal characters. The string takes an explicit size,
// because a zero byte inside the digest would otherwise end it early.
std::string md5Of(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), size);
}

/// What the page told its element.
struct Seen {
    std::vector<std::string> toasts;
    int retries = 0;
    // The two answers to the last retry question, kept so that a test can give either one later.
    std::function<void()> again, cancel;
    std::vector<std::string> calls;  ///< "close", "chosen" in order
};

class SiteDownloadTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        host.put(kFile, content);
        host.put(kDigest, md5Of(content));
        downloader = std::make_unique<LargeFileDownloader>(web, folder_);
    }
    void TearDown() override {
        // Pages go first because they were built over the downloader, the hosts and the routines.
        // The downloader was built over web and folder_, so it goes before the base fixture is
        // torn down.
        pages.clear();
        checks.stopAll();
        downloader.reset();
        ServicesTest::TearDown();
    }

    /// A page as the popup makes it, over `over` (the loopback host unless given).
    SiteDownload& open(WebHost* over = nullptr, LargeFileDownloader* with = nullptr) {
        auto& web_ = over ? *over : web;
        auto& loader = with ? *with : *downloader;
        SiteDownload::View view;
        view.toast = [this](const std::string& text) { seen.toasts.push_back(text); };
        view.askRetry = [this](std::function<void()> again, std::function<void()> cancel) {
            ++seen.retries;
            seen.again = std::move(again);
            seen.cancel = std::move(cancel);
        };
        view.refresh = [this] {
            // onRefresh is looked up at each refresh, so a test can set or clear it while a page
            // lives.
            if (onRefresh) onRefresh();
        };
        // The page lives behind a pointer, so the reference returned here stays valid when a later
        // open() grows the vector, and until pages is cleared.
        pages.push_back(std::make_unique<SiteDownload>(SiteDownload::Needs{web_, loader, device, checks}, site(), kCity,
                                                       std::move(view)));
        auto& p = *pages.back();
        // Both callbacks are set before Begin, which takes up a stored check by itself and so can
        // lead to an outcome without a click.
        p.closeCallback = [this] { seen.calls.push_back("close"); };
        p.callback = [this] { seen.calls.push_back("chosen"); };
        p.Begin();
        return p;
    }
    DownloadStatus stored() const { return DownloadStatusHelper::getDownloadStatus(site()); }
    // An outcome is a close or choice, a retry question or a toast. A refresh does not count,
    // since it also comes while work is still going on. The result is false when the wait runs out
    // or the page still says Downloading.
    bool settled(SiteDownload& p) {
        return net::runFramesUntil([&] { return !seen.calls.empty() || seen.retries || !seen.toasts.empty(); }) &&
               (p.phase() != Phase::Downloading);
    }

    // 2097229 bytes, a little over 2 MiB, so the texts have to round to show 2M.
    std::string content = net::ContentHost::bytes(2 * kMiB + 77, 5);
    net::ContentHost host;
    net::Http http;
    // Built from http and host, so it must stay declared after them; destruction in reverse order
    // then removes it before them.
    RemoteWebHost web{http, host.base()};
    FakeHost device;
    Routines checks;
    std::unique_ptr<LargeFileDownloader> downloader;
    std::vector<std::unique_ptr<SiteDownload>> pages;
    std::function<void()> onRefresh;
    Seen seen;
};

TEST_F(SiteDownloadTest, AVerifiedDownloadClosesThePopupThenChoosesTheSite) {
    auto& p = open();
    EXPECT_EQ(p.fileUrl(), kFile);
    EXPECT_EQ(p.md5Url(), kDigest);
    EXPECT_EQ(p.startButtonText(), "下载");
    // The size comes from the host, so it is known only some frames after Begin.
    ASSERT_TRUE(net::runFramesUntil([&] { return p.fileSize() > 0; }));
    EXPECT_EQ(p.titleText(), "示例广州科目三考场 资源大小：2M");
    EXPECT_EQ(p.infoText(), "0 / 2M");

    p.onStartClicked();
    // No frame has run since the click, so the state is stored within the click itself. A program
    // that ends during the transfer therefore finds it at the next start.
    EXPECT_EQ(stored(), DownloadStatus::Downlaoding);
    p.onStartClicked();  // a second press while downloading does nothing
    EXPECT_TRUE(settled(p));
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"close", "chosen"}));
    EXPECT_EQ(p.phase(), Phase::Finish);
    EXPECT_EQ(stored(), DownloadStatus::Finished);
    EXPECT_EQ(p.percentText(), "100%");
    // A single request for the file shows that the second press started no second transfer.
    EXPECT_EQ(host.ranges(kFile).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "9001.bytes"));
}

TEST_F(SiteDownloadTest, TheCheckWaitsForASlowDigestAndAcceptsNothingWithoutOne) {
    // Served again with 600 ms of delay, so the digest can arrive after the file and the check has
    // to wait for it.
    host.put(kDigest, md5Of(content), std::chrono::milliseconds(600));
    auto& slow = open();
    slow.onStartClicked();
    EXPECT_TRUE(settled(slow));
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"close", "chosen"}));

    // No digest at all: the file and its state wait for the next opening.
    std::filesystem::remove(folder_ / "9001.bytes");
    // The first page left the file and a Finished status; both are reset so that the next page
    // starts anew.
    DownloadStatusHelper::setDownloadStatus(site(), DownloadStatus::NotStarted);
    seen = {};
    host.remove(kDigest);
    auto& blind = open();
    blind.onStartClicked();
    EXPECT_TRUE(settled(blind));
    EXPECT_EQ(seen.toasts, std::vector<std::string>{SiteDownload::kNetworkErrorText});
    EXPECT_TRUE(seen.calls.empty());
    EXPECT_EQ(stored(), DownloadStatus::FileVerfication);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "9001.bytes"));

    seen = {};
    host.put(kDigest, md5Of(content));
    auto& again = open();
    EXPECT_EQ(again.startButtonText(), "继续");
    EXPECT_TRUE(settled(again));
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"close", "chosen"}));
    EXPECT_EQ(stored(), DownloadStatus::Finished);
    // The count runs over the whole test: one request from the slow page, one from the blind page
    // and none from this one.
    EXPECT_EQ(host.ranges(kFile).size(), 2u);  // checked again, not fetched again
}

TEST_F(SiteDownloadTest, ACorruptFileIsNeverAcceptedAndDownloadsAgainFromZero) {
    host.garbage = true;
    auto& p = open();
    p.onStartClicked();
    EXPECT_TRUE(settled(p));
    EXPECT_EQ(seen.retries, 1);
    EXPECT_TRUE(seen.calls.empty());
    EXPECT_EQ(stored(), DownloadStatus::NotStarted);
    EXPECT_EQ(p.phase(), Phase::Idle);

    host.garbage = false;
    // Copied out first, since resetting `seen` also drops the stored function.
    auto again = seen.again;
    seen = {};
    again();
    EXPECT_TRUE(settled(p));
    // The retry asks from byte 0, so no corrupt byte is kept as the start of a resumed file.
    EXPECT_EQ(host.ranges(kFile).back(), "bytes=0-");
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"close", "chosen"}));

    // A digest written as hexadecimal text never matches, nor does a file that is gone.
    EXPECT_FALSE(FileVerification::isSame(md5Of(content), "0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(awaitReal(FileVerification::Do(folder_ / "gone.bytes", md5Of(content))));
}

TEST_F(SiteDownloadTest, AFileWhoseCheckWasCutShortAndIsGoneCountsAsAMismatch) {
    // The stored state says that the file only awaits its check, while there is no such file on
    // disk.
    DownloadStatusHelper::setDownloadStatus(site(), DownloadStatus::FileVerfication);
    auto& p = open();
    EXPECT_TRUE(settled(p));
    EXPECT_EQ(seen.retries, 1);
    EXPECT_EQ(stored(), DownloadStatus::NotStarted);
    // Refusing the retry closes the popup without choosing the site.
    seen.cancel();
    EXPECT_EQ(seen.calls, std::vector<std::string>{"close"});
}

TEST_F(SiteDownloadTest, AClosedPopupsCheckStillStoresItsResultButCallsNobody) {
    SiteDownload* p = nullptr;
    onRefresh = [&] {
        // Lets go of the page from inside its own refresh, as soon as it reports the check, so the
        // check outlives it. The null test covers refreshes during open(), before p is assigned.
        if (p && p->phase() == Phase::FileVerfication) p->Release();
    };
    p = &open();
    p->onStartClicked();
    ASSERT_TRUE(net::runFramesUntil([&] { return stored() == DownloadStatus::Finished; }));
    // The predicate is never true, so this only runs frames for 0.1 s, in which a late callback
    // would show up.
    net::runFramesUntil([] { return false; }, 0.1);
    EXPECT_TRUE(seen.calls.empty());

    // Closed while downloading: the download stops and its bytes stay for the next opening.
    onRefresh = nullptr;
    std::filesystem::remove(folder_ / "9001.bytes");
    DownloadStatusHelper::setDownloadStatus(site(), DownloadStatus::NotStarted);
    // At 2 MiB a second the file takes about one second, long enough to close the page part-way.
    host.bytesPerSecond = 2 * kMiB;
    auto& q = open();
    q.onStartClicked();
    ASSERT_TRUE(net::runFramesUntil([&] { return q.downloadedSize() > 0; }));
    q.Release();
    EXPECT_FALSE(downloader->running());
    // The state stays at downloading although nothing runs; the next page takes it as a download
    // to continue.
    EXPECT_EQ(stored(), DownloadStatus::Downlaoding);
    auto& r = open();
    EXPECT_EQ(r.startButtonText(), "继续");
    // No frame has run yet, so the page already knows the kept bytes when it opens, without
    // waiting for the host.
    EXPECT_GT(r.downloadedSize(), 0u);
}

/// A partial file of `size` bytes that takes no room.
void makeSparse(const std::filesystem::path& path, std::uint64_t size) {
    // Append mode creates a missing file and leaves an existing one whole; resize_file needs the
    // file to exist.
    std::ofstream(path, std::ios::app).close();
    std::filesystem::resize_file(path, size);
}

/// A host that only tells sizes.
net::HttpResponse sized(std::uint64_t bytes) {
    auto r = LocalWebHost::ok("");
    // The length is stated apart from the empty body, so a size of a gigabyte costs no memory.
    r.headers = {{"Content-Length", std::to_string(bytes)}};
    return r;
}

TEST_F(SiteDownloadTest, TextsAndTheSpaceRuleFollowTheBytesStillMissing) {
    RecordingWebHost sizes;
    LargeFileDownloader local(sizes, folder_);
    auto partial = folder_ / "9001.bytes.tmp";
    struct Case {
        std::uint64_t size, onDisk, freeMiB;
        bool ok;
    };
    // In MiB missing against MiB free: 1050 against 1000 fails, 950 against 1000 passes, 300
    // against 100 fails, 50 against 100 passes, and 0 against 0 passes.
    for (auto c : {Case{1050 * kMiB, 0, 1000, false}, Case{1050 * kMiB, 100 * kMiB, 1000, true},
                   Case{300 * kMiB, 0, 100, false}, Case{300 * kMiB, 250 * kMiB, 100, true}, Case{0, 0, 0, true}}) {
        SCOPED_TRACE(c.size / kMiB);
        std::filesystem::remove(partial);
        if (c.onDisk) makeSparse(partial, c.onDisk);
        // State and partial file are set together, as an interrupted download leaves them.
        DownloadStatusHelper::setDownloadStatus(site(),
                                                c.onDisk ? DownloadStatus::Downlaoding : DownloadStatus::NotStarted);
        device.freeBytes = c.freeMiB * kMiB;
        sizes.answerWith([&](const SeenRequest&) { return sized(c.size); });
        seen = {};
        auto& p = open(&sizes, &local);
        frames(3);
        EXPECT_EQ(p.isSpaceOK(), c.ok);
        EXPECT_EQ(p.warningText().has_value(), !c.ok);
        // Counted after the size has been asked for, so that a refused click can be shown to send
        // nothing.
        auto requests = sizes.requests.size();
        p.onStartClicked();
        if (!c.ok) {
            EXPECT_EQ(seen.toasts, std::vector<std::string>{SiteDownload::kNoSpaceText});
            EXPECT_EQ(sizes.requests.size(), requests);
            // Room for the whole file and 1 MiB more. Regaining focus measures the space again, so
            // the warning goes without another click.
            device.freeBytes = c.size + kMiB;
            p.OnApplicationFocus(true);
            EXPECT_FALSE(p.warningText());
        }
        // A passing case was clicked and may be downloading through `local`, so its page is closed
        // before the next round removes the partial file.
        p.Release();
    }
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(SiteDownload::toMiB(static_cast<std::uint64_t>(2.5 * kMiB)), 2);
    EXPECT_EQ(SiteDownload::toMiB(static_cast<std::uint64_t>(3.5 * kMiB)), 4);

    // 50 MiB on disk of the 150 MiB stated below: 50 / 150 is 33.3 percent, shown as 33%.
    makeSparse(partial, 52428800);
    DownloadStatusHelper::setDownloadStatus(site(), DownloadStatus::Downlaoding);
    // Widened before the shift, because 2^40 does not fit an int.
    device.freeBytes = std::uint64_t(1) << 40;
    sizes.answerWith([](const SeenRequest&) { return sized(157286400); });
    auto& p = open(&sizes, &local);
    EXPECT_EQ(p.startButtonText(), "继续");
    EXPECT_EQ(p.titleText(), "示例广州科目三考场 资源大小：--M");
    frames(3);
    EXPECT_EQ(p.titleText(), "示例广州科目三考场 资源大小：150M");
    EXPECT_EQ(p.infoText(), "50 / 150M");
    EXPECT_EQ(p.percentText(), "33%");
    device.freeBytes = 100 * kMiB;
    sizes.answerWith([](const SeenRequest&) { return sized(300 * kMiB); });
    auto& warned = open(&sizes, &local);
    frames(3);
    // The text names the whole size, 300M, and not the 250M that are missing beside the 50 MiB
    // partial file.
    EXPECT_EQ(*warned.warningText(), "储存空间不足，下载需要300M空间\n请清理空间后重试");
    pages.clear();  // before the host and the downloader of this test go
}

TEST_F(SiteDownloadTest, TheSampleContentOnTheMachineResumesAndPassesItsCheck) {
    auto local = makeLocalWebSite();
    LargeFileDownloader loader(*local, folder_);
    auto& p = open(local.get(), &loader);
    frames(2);
    EXPECT_EQ(p.fileSize(), kSampleSiteBytes);
    EXPECT_EQ(p.titleText(), "示例广州科目三考场 资源大小：24M");
    p.onStartClicked();
    frames(20);
    p.onStopClicked();
    auto kept = p.downloadedSize();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, kSampleSiteBytes);
    // The count must not move after the stop, which shows that no transfer goes on unseen.
    frames(5);
    EXPECT_EQ(p.downloadedSize(), kept);
    p.onStartClicked();
    // The digest matches only if the kept bytes and the rest join without a gap or an overlap.
    EXPECT_TRUE(settled(p));
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"close", "chosen"}));
    EXPECT_EQ(stored(), DownloadStatus::Finished);
    pages.clear();  // before the site and the downloader of this test go
}

}  // namespace
}  // namespace vesk::services
