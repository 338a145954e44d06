// The program killed at a random moment after a learner's proficiency gain and a change of setting, and killed
// 1.1 s after a tap on the settings window: a new start reads them back. The program is the drive tool, a process of
// its own, killed with SIGKILL, so nothing of it runs at the end.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "drive/driver.h"
#include "foundation/settings/local_data.h"
#include "services/services.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

/// The drive tool in a process of its own, spoken to a line at a time.
class DriveProcess {
public:
    explicit DriveProcess(const std::filesystem::path& data) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            std::freopen("/dev/null", "w", stderr);
            execl(VESK_DRIVE_BINARY, VESK_DRIVE_BINARY, "--data", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~DriveProcess() {
        kill();
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
    }

    /// Sends a command and waits for its answer.
    nlohmann::json ask(const std::string& command) {
        send(command);
        char line[1 << 16];
        if (!from_ || !std::fgets(line, sizeof line, from_)) return {{"ok", false}, {"error", "no answer"}};
        return nlohmann::json::parse(line, nullptr, false);
    }
    void send(const std::string& command) {
        if (!to_) return;
        std::fputs((command + "\n").c_str(), to_);
        std::fflush(to_);
    }
    /// SIGKILL; true when it was still running.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

bool ok(const nlohmann::json& answer) {
    return answer.is_object() && answer.value("ok", false);
}

TEST(KilledProgram, LosesNoProficiencyAndNoSettingOlderThanASecond) {
    std::mt19937 random(20261229);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto data = std::filesystem::path(::testing::TempDir()) / ("killed-" + std::to_string(run));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        {
            DriveProcess program(data);
            ASSERT_TRUE(ok(program.ask("step 120")));
            ASSERT_TRUE(ok(program.ask("tap #C1")));
            ASSERT_TRUE(ok(program.ask("lesson 100 Exercise C1")));
            ASSERT_TRUE(ok(program.ask("autodrive")));  // a parked car: the result and its proficiency
            ASSERT_TRUE(ok(program.ask("step 120")));
            // The next lesson's licence is a setting, stored as the launch chooses it; a second of frames later the
            // program is killed while it runs on.
            ASSERT_TRUE(ok(program.ask("lesson 102 Exercise C2")));
            ASSERT_TRUE(ok(program.ask("step " + std::to_string(kFramesASecond))));
            program.send("step 100000");
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 400)(random)));
            ASSERT_TRUE(program.kill()) << "killed while it ran";
        }
        // A new start reads what the killed one kept.
        app::LaunchOptions options;
        options.dataDir = data.string();
        drive::Driver again(options);
        ASSERT_TRUE(again.stepUntil(
            [] {
                auto* s = services::Services::main();
                return s && s->userData.GetProficiency(LicenseType::C1, 100) > 0;
            },
            5 * kFramesASecond))
            << "the proficiency of the parked car";
        EXPECT_EQ(LocalData::Instance().LicenseSelectedVehicle().licenseType, LicenseType::C2);
        EXPECT_TRUE(LocalData::Instance().LicenseTypeSelected());
    }
}

TEST(KilledProgram, KeepsASettingChangedOnTheSettingsWindowOnceASecondHasPassed) {
    auto data = std::filesystem::path(::testing::TempDir()) / "killed-setting";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        DriveProcess program(data);
        ASSERT_TRUE(ok(program.ask("step 120")));
        ASSERT_TRUE(ok(program.ask("tap #C1")));
        ASSERT_TRUE(ok(program.ask("step 60")));
        ASSERT_TRUE(ok(program.ask("tap #Settings")));
        ASSERT_TRUE(ok(program.ask("step 60")));
        ASSERT_TRUE(ok(program.ask("tap 关")));  // the first: the spoken announcements, off
        // 1.1 s of frames, then the kill while the program waits for its next line: nothing runs after them.
        ASSERT_TRUE(ok(program.ask("step " + std::to_string(kFramesASecond * 11 / 10))));
        ASSERT_TRUE(program.kill());
    }
    app::LaunchOptions options;
    options.dataDir = data.string();
    options.scene = "empty";
    drive::Driver again(options);
    EXPECT_FALSE(LocalData::Instance().BobaoOpened());
}

}  // namespace
}  // namespace vesk
