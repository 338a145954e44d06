// A new learner's first lesson, by taps alone, as the program runs it: the licence chooser, Subject 2, reverse
// parking, the exam, the result, back to the list with the gain popup; and after a restart the tile still shows the
// proficiency. Each run is a process of its own, so that a restart forgets everything but the data folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "foundation/data/context.h"
#include "foundation/loading/loading.h"
#include "lessons/framework/launcher/launcher.h"

namespace vesk {
namespace {

constexpr const char* kYardScene = "scenes/yard";

/// Runs the drive tool on `data` with one command a line and gives its answers, one a command.
std::vector<nlohmann::json> drive(const std::filesystem::path& data, const std::vector<std::string>& commands) {
    auto script = data.parent_path() / "commands.txt";
    {
        std::ofstream out(script);
        for (const auto& c : commands) out << c << "\n";
    }
    std::string line =
        std::string(VESK_DRIVE_BINARY) + " --data " + data.string() + " < " + script.string() + " 2>/dev/null";
    std::vector<nlohmann::json> answers;
    FILE* p = popen(line.c_str(), "r");
    if (!p) return answers;
    std::string text;
    std::array<char, 4096> buffer{};
    while (auto n = fread(buffer.data(), 1, buffer.size(), p)) text.append(buffer.data(), n);
    pclose(p);
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) answers.push_back(nlohmann::json::parse(l, nullptr, false));
    return answers;
}

bool allOk(const std::vector<nlohmann::json>& answers, std::string& failed) {
    for (const auto& a : answers)
        if (!a.is_object() || !a.value("ok", false)) {
            failed = a.dump();
            return false;
        }
    return true;
}

/// The visible texts of a `ui` answer.
std::vector<std::string> texts(const nlohmann::json& ui) {
    std::vector<std::string> out;
    for (const auto& e : ui.value("elements", nlohmann::json::array())) out.push_back(e.value("text", ""));
    return out;
}

bool shows(const nlohmann::json& ui, const std::string& part) {
    for (const auto& t : texts(ui))
        if (t.find(part) != std::string::npos) return true;
    return false;
}

/// Whether a tile shows a proficiency, "熟练度" and a number.
bool showsProficiency(const nlohmann::json& ui) {
    const std::string prefix = "熟练度";
    for (const auto& t : texts(ui))
        if (t.starts_with(prefix) && t.size() > prefix.size() &&
            std::isdigit(static_cast<unsigned char>(t[prefix.size()])))
            return true;
    return false;
}

using LobbyJourney = testing::DriveFixture<>;

TEST_F(LobbyJourney, FirstExamByTapsAloneAndItsProficiencyAfterARestart) {
    std::string failed;
    {
        app::LaunchOptions options;
        options.dataDir = data_.string();
        options.channel = 6;  // a build from a store, where a perfect result asks for a rating
        drive::Driver driver(options);
        auto run = [&driver](const std::string& command) { return testing::runOk(driver, command); };
        // The first start offers the licence chooser; the home screen's entries stand behind it.
        run("step 90");
        run("tap #C1");
        run("step 60");
        EXPECT_TRUE(shows(run("ui"), "科目二"));
        run("tap 科目二");
        run("step 30");
        // No city is known: the list asks for the location once.
        run("tap 取消");
        run("step 20");
        auto list = run("ui");
        EXPECT_TRUE(shows(list, "倒车入库"));
        EXPECT_TRUE(run("state")["errors"].empty()) << "every layout, style and picture was there";
        run("tap 倒车入库");
        run("step 30");
        EXPECT_TRUE(shows(run("ui"), "开始考试"));
        run("tap 开始考试");
        driver.stepUntil([&] { return driver.app().world().activeScene().name() != "lobby"; }, 10 * kFramesASecond);
        auto state = run("state");
        if (!driver.app().world().hasScene(kYardScene)) {
            // Until the yard is built into the program, the exam's start is as far as a learner gets: the launch
            // asked for the yard, whose load failed and left the lobby as it was.
            EXPECT_EQ(state.value("scene", ""), "lobby");
            EXPECT_EQ(Loading::assetSceneToLoad().key, kYardScene);
            GTEST_SKIP() << "the yard scene is not in this program yet: the journey ends at the exam's start";
        }
        ASSERT_EQ(state.value("scene", ""), kYardScene);
        // The lesson starts once the opening flight has flown.
        ASSERT_TRUE(driver.stepUntil(
            [&] {
                auto* launcher = driver.app().world().findComponent<Launcher>();
                return launcher && launcher->inited();
            },
            15 * kFramesASecond));

        // The exam has begun: the examiner speaks in the learner's own car.
        bool spoken = false;
        driver.stepUntil(
            [&] {
                spoken = spoken || !driver.run("state")["spoken"].empty();
                return spoken;
            },
            20 * kFramesASecond);
        EXPECT_TRUE(spoken) << "the exam's opening announcement";
        EXPECT_NE(Context::vehicle.get(), nullptr);

        // The model learner drives the exam; the result page leads back to the list, which plays the gain.
        auto drove = driver.run("autodrive");
        if (!drove.value("ok", false))
            GTEST_SKIP() << "no model learner in this program yet: the journey ends once the exam has started ("
                         << drove.value("error", "") << ")";
        driver.step(5 * kFramesASecond);
        auto result = run("ui");
        ASSERT_TRUE(shows(result, "退出")) << "the result page's way back: " << result.dump();
        run("tap 退出");
        driver.stepUntil([&] { return driver.app().world().activeScene().name() == "lobby"; }, 10 * kFramesASecond);
        driver.step(30);
        EXPECT_TRUE(shows(run("ui"), "熟练度 <color=green>+")) << "the gain popup";
        driver.step(5 * kFramesASecond);
        auto back = run("ui");
        EXPECT_TRUE(showsProficiency(back)) << "the tile after the popup";
        EXPECT_TRUE(shows(back, "您觉得 Vesk学车 怎么样?")) << "the rating prompt after a perfect result";
        run("tap #ThumbsUp");
        driver.step(10);
        EXPECT_FALSE(shows(run("ui"), "点个赞")) << "and goes once answered";
    }

    // A restart: only the data folder remembers.
    auto again = drive(data_, {"step 90", "tap 科目二", "step 60", "ui"});
    ASSERT_TRUE(allOk(again, failed)) << failed;
    ASSERT_EQ(again.size(), 4u);
    EXPECT_TRUE(showsProficiency(again[3])) << again[3].dump();
}

}  // namespace
}  // namespace vesk
