/*
 * Checks the desktop host against real folders and processes. Each test gets its own temporary
 * folder, removed afterwards, for whatever it writes. Features the desktop lacks must still
 * answer, with a failure or a zero, so that callers are not left waiting. Crash reports are tested
 * in forked children, since the crash has to end a process; the parent waits and then reads what
 * the child left on disk.
 */
#include "engine/host/host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/host/data_folder.h"

namespace vesk::host {
namespace {

namespace fs = std::filesystem;

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be an array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/vesk-host-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    std::vector<fs::path> filesIn(const fs::path& dir) {
        std::vector<fs::path> out;
        std::error_code ec;
        // With ec a missing folder gives an empty list, not an exception.
        for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
        return out;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder_;
};

TEST_F(HostTest, TheDataFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/srv/learner", 1);
    EXPECT_EQ(defaultDataFolder(), fs::path("/srv/learner/vesk"));
    // An empty variable counts as unset, so the path falls back to one under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/learner", 1);
    EXPECT_EQ(defaultDataFolder(), fs::path("/home/learner/.local/share/vesk"));
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(HostTest, AnUnwritableDataFolderGivesOneLineAndAnExitStatus) {
    std::ostringstream err;
    EXPECT_EQ(prepareDataFolder(folder_ / "a" / "vesk", err), 0);
    EXPECT_TRUE(fs::is_directory(folder_ / "a" / "vesk"));
    EXPECT_TRUE(err.str().empty());
    EXPECT_TRUE(filesIn(folder_ / "a" / "vesk").empty());  // the probe leaves nothing behind

    // The first path would need a folder inside a plain file, the second is the file itself.
    std::vector<fs::path> unusable = {folder_ / "file" / "vesk", folder_ / "file"};
    std::ofstream(folder_ / "file") << "not a folder";
    if (geteuid() != 0) {  // permissions do not bind the superuser
        fs::create_directories(folder_ / "locked");
        fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        unusable.push_back(folder_ / "locked");
        unusable.push_back(folder_ / "locked" / "vesk");
    }
    for (const auto& target : unusable) {
        err.str("");
        EXPECT_NE(prepareDataFolder(target, err), 0);
        auto line = err.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find(target.string()), std::string::npos) << line;
        EXPECT_NE(line.find("--data"), std::string::npos) << line;
    }
}

TEST_F(HostTest, TheDesktopAnswersHonestly) {
    DesktopHost host(folder_);
    EXPECT_EQ(host.channel(), kDefaultChannel);
    EXPECT_FALSE(host.weChatInstalled());
    EXPECT_FALSE(host.appleSignInAvailable());
    // No value until the callback runs, so the check below also shows that the answer came before
    // the request returned.
    std::optional<std::string> code;
    host.requestWeChatLogin([&](const std::string& c) { code = c; });
    EXPECT_EQ(code, "");  // a failed sign-in
    host.startLocation(500);
    EXPECT_EQ(host.locationStatus(), LocationStatus::Failed);
    EXPECT_FALSE(host.lastLocation());
    EXPECT_GT(host.freeSpaceBytes(), 0u);
    EXPECT_EQ(host.safeArea().left, 0);
    EXPECT_EQ(host.navigationBarHeight(), 0);
    host.openStorePage("com.vesk.car", 11, "");  // nothing to open, and no harm
}

TEST_F(HostTest, CrashReportsAreFilesInTheDataFolder) {
    DesktopHost host(folder_);
    auto report = host.writeCrashReport("the lobby stopped");
    EXPECT_EQ(report.parent_path(), folder_ / "crashes");
    EXPECT_NE(read(report).find("the lobby stopped"), std::string::npos);

    // A process that dies of an uncaught exception or a fatal signal leaves its report.
    struct Case {
        const char* name;
        void (*crash)();
        const char* expected;
    };
    const Case cases[] = {
        {"exception",
         [] {
             // On the test's own thread GoogleTest could catch the exception, and the process
             // would not die of it.
             std::thread([] { throw std::runtime_error("wheel collider lost"); }).join();  // nobody catches it there
         },
         "uncaught exception: wheel collider lost"},
        {"signal", [] { std::raise(SIGBUS); }, "signal SIGBUS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the count of one report exact.
        auto dataFolder = folder_ / c.name;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DesktopHost crashing(dataFolder);
            crashing.startCrashReports("0123456789");
            c.crash();
            // Reached only if crash() returns; the normal exit then fails the parent's check, and
            // the child does not go on running tests.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The report must not swallow the crash: the process still ends by a signal.
        EXPECT_TRUE(WIFSIGNALED(status));
        auto files = filesIn(dataFolder / "crashes");
        ASSERT_EQ(files.size(), 1u);
        auto text = read(files[0]);
        EXPECT_NE(text.find("app 0123456789"), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace vesk::host
