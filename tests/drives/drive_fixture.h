#pragma once
// The whole program on a data folder of its own, as the tests of the lobby and its windows start it: a fresh folder
// before each test, removed after it, and the commands a learner's taps turn into, each expected to succeed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "drive/driver.h"

namespace vesk::testing {

/// Carries out `command`, expecting it to succeed; its answer.
inline nlohmann::json runOk(drive::Driver& driver, const std::string& command) {
    auto answer = driver.run(command);
    EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
    return answer;
}

/// Whether a visible element's text holds `part`.
inline bool showsText(drive::Driver& driver, const std::string& part) {
    for (const auto& e : driver.run("ui").value("elements", nlohmann::json::array()))
        if (e.value("text", "").find(part) != std::string::npos) return true;
    return false;
}

/// A test of the program on its own data folder; `Base` is `::testing::Test` or a `TestWithParam`.
template <class Base = ::testing::Test>
class DriveFixture : public Base {
protected:
    static constexpr int kFramesASecond = 60;

    void SetUp() override {
        // A parameterised suite's name holds a slash.
        std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        std::replace(suite.begin(), suite.end(), '/', '-');
        data_ = std::filesystem::temp_directory_path() / ("vesk-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    void TearDown() override {
        driver_.reset();
        std::filesystem::remove_all(data_);
    }

    /// Starts the program on the data folder with the rest of `options`.
    drive::Driver& start(app::LaunchOptions options = {}) {
        options.dataDir = data_.string();
        driver_ = std::make_unique<drive::Driver>(std::move(options));
        return *driver_;
    }
    nlohmann::json run(const std::string& command) { return runOk(*driver_, command); }
    void seconds(float s) { driver_->step(static_cast<int>(s * kFramesASecond)); }
    bool showsText(const std::string& part) { return vesk::testing::showsText(*driver_, part); }

    std::filesystem::path data_;
    std::unique_ptr<drive::Driver> driver_;
};

}  // namespace vesk::testing
