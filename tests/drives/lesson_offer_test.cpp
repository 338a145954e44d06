// Every lesson that the lobby lists, for each licence, opens in each mode the lobby offers for it and stands there
// 2 s without an error or a fault. The lists are the lobby's own, read from its lesson list after a tap on each
// entry of the home screen; the lessons are then launched as the lobby launches them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/windows/lesson_select_window.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

struct Offer {
    LessonType lesson;
    std::vector<LessonMode> modes;
};

/// The modes the lobby offers for a lesson of an entry: the whole tests and the night-lighting drill start in their
/// exam, the principle in its demonstration, advanced practice asks in the lesson, basic practice has no exam and the
/// large vehicle no demonstration.
std::vector<LessonMode> offeredModes(LessonType lesson, const std::string& entry, LicenseType licence) {
    using enum LessonMode;
    if (lesson == LessonType::WuXiang || lesson == LessonType::K3Exam || lesson == LessonType::LightSimulate)
        return {Exam};
    if (lesson == LessonType::DaoChePrinciple) return {Education};
    if (entry == "高阶练习" || entry == "进阶练习") return {Education, Exercise};
    if (licence == LicenseType::B2) return {Exercise, Exam};
    return {Education, Exercise, Exam};
}

class LessonOffer : public ::testing::TestWithParam<LicenseType> {
protected:
    nlohmann::json run(const std::string& command) {
        auto answer = driver_->run(command);
        EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
        return answer;
    }
    void seconds(float s) { driver_->step(static_cast<int>(s * kFramesASecond)); }
    lobby::LobbyUIManager& manager() {
        return *driver_->app().world().find("LobbyUIManager")->getComponent<lobby::LobbyUIManager>();
    }

    /// What the home screen's entries list, tapped one after the other.
    std::vector<std::pair<std::string, Offer>> listed(LicenseType licence) {
        std::vector<std::pair<std::string, Offer>> offers;
        for (const std::string entry : {"进阶练习", "科目二", "科目三", "高阶练习"}) {
            run("tap " + entry);
            seconds(0.5f);
            driver_->run("tap 取消");  // the location request of the first list, when it asks
            seconds(0.5f);
            auto* list = dynamic_cast<lobby::LessonSelectWindow*>(manager().curWindow());
            if (!list) continue;  // an entry that is not open for the licence
            for (const auto* item : list->data())
                if (item->lesson != LessonType::ToBeContinued)
                    offers.push_back({entry, {item->lesson, offeredModes(item->lesson, entry, licence)}});
            run("key Escape down");
            run("key Escape up");
            seconds(0.5f);
        }
        return offers;
    }

    std::unique_ptr<drive::Driver> driver_;
};

TEST_P(LessonOffer, EveryListedLessonOpensInEachOfferedModeAndStandsWithoutAFault) {
    const LicenseType licence = GetParam();
    const std::string name(enumName(licence));
    auto data = std::filesystem::temp_directory_path() / fmt::format("vesk-offer-{}-{}", name, ::getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    app::LaunchOptions options;
    options.dataDir = data.string();
    driver_ = std::make_unique<drive::Driver>(options);
    seconds(1.5f);
    run("tap #" + name);
    seconds(1.5f);

    auto offers = listed(licence);
    auto lobby = run("state");
    EXPECT_TRUE(lobby["errors"].empty()) << lobby["errors"].dump();
    ASSERT_FALSE(offers.empty());
    // The large vehicle has its yard only; the cars have every entry.
    std::size_t yardItems = 0;
    for (const auto& [entry, offer] : offers) yardItems += entry == "科目二";
    EXPECT_EQ(yardItems, licence == LicenseType::B2 ? 14u : licence == LicenseType::C2 ? 8u : 9u);
    if (licence == LicenseType::B2)
        for (const auto& [entry, offer] : offers) EXPECT_EQ(entry, "科目二") << enumName(offer.lesson);

    for (const auto& [entry, offer] : offers)
        for (LessonMode mode : offer.modes) {
            const std::string what = fmt::format("{} {} {}", static_cast<int>(offer.lesson), enumName(mode), name);
            SCOPED_TRACE(what);
            auto launched = driver_->run("lesson " + what);
            ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
            if (offer.lesson == LessonType::RoundAbout) {
                seconds(0.5f);  // the popup that asks for the mode
                run(std::string("tap ") + (mode == LessonMode::Education ? "观看教学" : "开始练习"));
            }
            seconds(2);
            auto state = run("state");
            EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
            if (offer.lesson == LessonType::LightSimulate) continue;  // a drill of its own, not a lesson
            // A whole test names the item it examines.
            if (offer.lesson != LessonType::WuXiang && offer.lesson != LessonType::K3Exam)
                EXPECT_EQ(state["lesson"], static_cast<int>(offer.lesson));
            EXPECT_EQ(state["mode"], std::string(enumName(mode)));
            EXPECT_EQ(state["score"], 100);
            EXPECT_TRUE(state["deductions"].empty()) << state["deductions"].dump();
            EXPECT_EQ(state["finished"], false);
        }
    driver_.reset();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Licences, LessonOffer, ::testing::Values(LicenseType::C1, LicenseType::C2, LicenseType::B2),
                         [](const ::testing::TestParamInfo<LicenseType>& info) {
                             return std::string(enumName(info.param));
                         });

}  // namespace
}  // namespace vesk
