/*
 * Downloads one file of a little over 3 MiB from a local content host, and breaks the transfer in
 * different ways. The downloader writes to a .tmp file, resumes from its size with a range
 * request, and gives it the final name once the file is whole. Each test starts a download, runs
 * frames until the callbacks have filled an Outcome, and then compares the files, the requested
 * ranges and the outcome. Partial files are also written by hand to set up a resume without a
 * broken transfer before it.
 */
#include "services/download/large_file_downloader.h"

#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "../../engine/net/content_host.h"
#include "../real_transfers.h"
#include "../services_fixture.h"

namespace vesk::services {
namespace {

using BrokenOff = LargeFileDownloader::BrokenOff;

constexpr const char* kPath = "/AA/K3RealEnv/4401/9001.bytes";
// The odd 123 bytes keep the size, 3145851, off any round block size, so the last piece is a short
// one.
constexpr std::size_t kSize = 3 * 1024 * 1024 + 123;

// A missing file reads as an empty string, so holds() reports it as 0 bytes.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Whether a file holds exactly `bytes`; says where it differs.
::testing::AssertionResult holds(const std::filesystem::path& path, const std::string& bytes) {
    auto got = readFile(path);
    if (got == bytes) return ::testing::AssertionSuccess();
    // The four-iterator form stops at the end of the shorter range, so a file that is merely cut
    // short differs at its own length.
    auto at = std::mismatch(got.begin(), got.end(), bytes.begin(), bytes.end()).first - got.begin();
    return ::testing::AssertionFailure() << path << " holds " << got.size() << " bytes, not " << bytes.size()
                                         << ", and differs from byte " << at;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// One download with its outcome.
struct Outcome {
    // A count and not a flag, so that finishing twice can be noticed.
    int finished = 0;
    std::optional<BrokenOff> brokenOff;
    std::uint64_t lastProgress = 0;
    std::uint64_t firstProgress = 0;
    bool over() const { return finished > 0 || brokenOff.has_value(); }
};

class DownloaderTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        host.put(kPath, content);
        downloader = std::make_unique<LargeFileDownloader>(web, folder_);
    }

    // The callbacks write through the reference, so `out` must live until the download is over or
    // stopped.
    void start(Outcome& out) {
        downloader->Start(
            kPath,
            [&out](std::uint64_t bytes) {
                if (out.firstProgress == 0) out.firstProgress = bytes;
                out.lastProgress = bytes;
            },
            [&out] { ++out.finished; }, [&out](BrokenOff why) { out.brokenOff = why; });
    }
    Outcome download() {
        Outcome out;
        start(out);
        EXPECT_TRUE(net::runFramesUntil([&] { return out.over(); }));
        return out;
    }
    std::filesystem::path finalFile() const { return folder_ / "9001.bytes"; }
    std::filesystem::path partFile() const { return folder_ / "9001.bytes.tmp"; }

    std::string content = net::ContentHost::bytes(kSize);
    net::ContentHost host;
    net::Http http;
    RemoteWebHost web{http, host.base()};
    std::unique_ptr<LargeFileDownloader> downloader;
};

TEST_F(DownloaderTest, AFreshDownloadAsksFromByteZeroAndTakesItsFinalName) {
    auto out = download();
    EXPECT_EQ(out.finished, 1);
    EXPECT_EQ(host.ranges(), std::vector<std::string>{"bytes=0-"});
    EXPECT_EQ(out.lastProgress, kSize);
    EXPECT_FALSE(std::filesystem::exists(partFile()));
    EXPECT_TRUE(holds(finalFile(), content));
    EXPECT_EQ(downloader->GetDownloadFileSize(kPath), kSize);
    EXPECT_EQ(awaitReal(downloader->GetFileSizeFromServer(kPath)), kSize);
}

TEST_F(DownloaderTest, ATransferCutAtAnyByteResumesFromThereToTheWholeFile) {
    // The first byte, one byte short of 4 KiB, exactly 1 MiB, and one byte short of the end,
    // 3145850.
    for (long long cut : {1ll, 4095ll, 1024ll * 1024, static_cast<long long>(kSize) - 1}) {
        SCOPED_TRACE(cut);
        std::filesystem::remove(finalFile());
        host.cutAfter = cut;
        auto first = download();
        EXPECT_EQ(first.brokenOff, BrokenOff::Connection);
        EXPECT_EQ(first.finished, 0);
        EXPECT_FALSE(std::filesystem::exists(finalFile()));
        // Every byte sent before the cut must be on disk, or the resume would ask from another
        // offset.
        EXPECT_EQ(std::filesystem::file_size(partFile()), static_cast<std::uintmax_t>(cut));

        auto second = download();
        EXPECT_EQ(second.finished, 1);
        EXPECT_EQ(host.ranges().back(), "bytes=" + std::to_string(cut) + "-");
        // Progress counts from the start of the file and includes the kept bytes: after a cut at
        // 4095 the first report must already be above 4095.
        EXPECT_GT(second.firstProgress, static_cast<std::uint64_t>(cut));
        EXPECT_TRUE(holds(finalFile(), content));
    }
}

TEST_F(DownloaderTest, AStoppedOrKilledDownloadKeepsItsBytesAndResumes) {
    // At 4 MiB per second the file takes about three quarters of a second, which leaves time to
    // stop it midway.
    host.bytesPerSecond = 4 * 1024 * 1024;
    Outcome stopped;
    start(stopped);
    ASSERT_TRUE(net::runFramesUntil([&] { return stopped.lastProgress > 0; }));
    downloader->Stop();
    auto kept = std::filesystem::file_size(partFile());
    EXPECT_GT(kept, 0u);
    // Runs frames for a while just to give a late callback the chance to arrive.
    net::runFramesUntil([] { return false; }, 0.2);
    EXPECT_FALSE(stopped.over());  // nothing of a stopped download calls back
    EXPECT_FALSE(downloader->running());

    // The program dies mid-transfer: a new one finds the partial file.
    Outcome killed;
    start(killed);
    // Progress beyond the kept size shows that the second transfer really added bytes before it is
    // ended too.
    ASSERT_TRUE(net::runFramesUntil([&] { return killed.lastProgress > kept; }));
    downloader.reset();
    auto left = std::filesystem::file_size(partFile());
    EXPECT_GT(left, kept);

    host.bytesPerSecond = 0;
    downloader = std::make_unique<LargeFileDownloader>(web, folder_);
    // The new downloader has no memory of the old one, so this size can only come from the partial
    // file.
    EXPECT_EQ(downloader->GetDownloadFileSize(kPath), left);
    auto out = download();
    EXPECT_EQ(out.finished, 1);
    EXPECT_EQ(host.ranges().back(), "bytes=" + std::to_string(left) + "-");
    EXPECT_TRUE(holds(finalFile(), content));
}

TEST_F(DownloaderTest, AHostThatIgnoresTheRangeStartsTheFileAgain) {
    // The request asks from byte 1000 but the whole file comes back. Appending it would give 1000
    // bytes too many, so the partial file has to be emptied first.
    writeFile(partFile(), content.substr(0, 1000));
    host.ignoreRange = true;
    EXPECT_EQ(download().finished, 1);
    EXPECT_EQ(host.ranges().back(), "bytes=1000-");
    EXPECT_TRUE(holds(finalFile(), content));
}

TEST_F(DownloaderTest, ACompletePartialFileIsFinishedOnTheHostsWordAndAnOldFinalFileGoes) {
    writeFile(finalFile(), "an earlier file");
    // Nothing is left to fetch, so the download has to end well without receiving a byte, and must
    // replace the older file already under the final name.
    writeFile(partFile(), content);
    auto out = download();
    EXPECT_EQ(out.finished, 1);
    EXPECT_TRUE(holds(finalFile(), content));
    net::runFramesUntil([] { return false; }, 0.1);
    EXPECT_EQ(out.finished, 1);
}

TEST_F(DownloaderTest, AnErrorStatusOrAMissingFileFinishesNothing) {
    // The partial file must stay at these 5000 bytes: the body of an error answer may not be
    // appended to it.
    writeFile(partFile(), content.substr(0, 5000));
    for (int status : {500, 404, 403}) {
        SCOPED_TRACE(status);
        host.failStatus = status;
        auto out = download();
        EXPECT_EQ(out.brokenOff, BrokenOff::Connection);
        EXPECT_FALSE(std::filesystem::exists(finalFile()));
        EXPECT_TRUE(holds(partFile(), content.substr(0, 5000)));
    }
    host.failStatus = 0;
    host.remove(kPath);
    EXPECT_EQ(download().brokenOff, BrokenOff::Connection);
    // A file the host does not have is reported with size 0, not with an exception.
    EXPECT_EQ(awaitReal(downloader->GetFileSizeFromServer(kPath)), 0u);
    host.server.stop();
    EXPECT_EQ(download().brokenOff, BrokenOff::Connection);
    EXPECT_TRUE(holds(partFile(), content.substr(0, 5000)));
}

TEST_F(DownloaderTest, AFullDiskIsAnErrorThatKeepsWhatWasWritten) {
    // A limit on file size stands in for a full disk: writes beyond 1 MiB fail.
    constexpr rlim_t kRoom = 1024 * 1024;
    writeFile(partFile(), content.substr(0, 100));
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    auto handler = signal(SIGXFSZ, SIG_IGN);  // a refused write, not a killed process
    // Lowers the soft limit and keeps the hard one, so the process may raise it again without
    // privileges.
    rlimit room{kRoom, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &room);
    auto out = download();
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, handler);

    EXPECT_EQ(out.brokenOff, BrokenOff::DiskFull);
    EXPECT_FALSE(std::filesystem::exists(finalFile()));
    auto kept = readFile(partFile());
    EXPECT_GT(kept.size(), 100u);
    EXPECT_LE(kept.size(), kRoom);
    // What was kept must be a true beginning of the file, since the next download continues from
    // its end.
    EXPECT_TRUE(kept == content.substr(0, kept.size()));

    EXPECT_EQ(download().finished, 1);
    EXPECT_TRUE(holds(finalFile(), content));
}

}  // namespace
}  // namespace vesk::services
