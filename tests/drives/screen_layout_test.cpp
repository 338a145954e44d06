// The screens laid out on a 16:9 monitor and on a phone's 20:9, where the panel is only about 966 units high:
// nothing that a learner reads or presses is squeezed, clipped or covered by its neighbour.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/panel.h"
#include "foundation/data/context.h"
#include "foundation/data/lesson_type.h"
#include "lobby/lobby_ui_manager.h"
#include "services/services.h"

namespace vesk {
namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

constexpr float kTolerance = 0.5f;      // panel units of rounding
constexpr float kButtonHeight = 96.0f;  // panel units: the kit's buttons
constexpr float kFingerWidth = 88.0f;   // panel units: the least that anything pressed is across
constexpr float kEdgeMargin = 16.0f;    // panel units a button keeps from the screen's edge

Box boxOf(const nlohmann::json& element) {
    const auto& r = element.at("rect");
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.right() - kTolerance && b.x < a.right() - kTolerance && a.y < b.bottom() - kTolerance &&
           b.y < a.bottom() - kTolerance;
}

bool hasClass(const nlohmann::json& element, const std::string& name) {
    for (const auto& c : element.at("classes"))
        if (c.get<std::string>() == name) return true;
    return false;
}

class ScreenLayout : public testing::DriveFixture<::testing::TestWithParam<std::pair<int, int>>> {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        app::LaunchOptions options;
        options.width = GetParam().first;
        options.height = GetParam().second;
        start(options);
    }
    std::vector<nlohmann::json> elements() {
        auto list = run("ui").value("elements", nlohmann::json::array());
        return {list.begin(), list.end()};
    }
    /// The first visible element of that name or class, as the drive tool lists it.
    std::optional<Box> find(const std::string& nameOrClass) {
        for (const auto& e : elements())
            if (e.value("name", "") == nameOrClass || hasClass(e, nameOrClass)) return boxOf(e);
        return std::nullopt;
    }

    /// Every text and every button lies on the screen, and a button keeps its full height and a margin from the
    /// screen's edge, rather than being squeezed. What a scroll view holds below its fold is left out.
    void expectWhollyOnScreen() {
        const Vec2 panel = driver_->app().display().panel().size();
        const auto list = elements();
        std::vector<Box> scrolls;
        for (const auto& e : list)
            if (hasClass(e, "scroll-view")) scrolls.push_back(boxOf(e));
        auto scrolled = [&](const Box& b) {
            for (const auto& v : scrolls)
                if (b.x >= v.x - kTolerance && b.right() <= v.right() + kTolerance && b.y >= v.y - kTolerance)
                    return true;
            return false;
        };
        for (const auto& e : list) {
            const Box b = boxOf(e);
            const bool shown = !e.value("text", "").empty() || hasClass(e, "AttitudeButton");
            if (!shown || b.w <= 0 || b.h <= 0 || scrolled(b)) continue;
            EXPECT_TRUE(b.x >= -kTolerance && b.y >= -kTolerance && b.right() <= panel.x + kTolerance &&
                        b.bottom() <= panel.y + kTolerance)
                << e.dump();
            if (hasClass(e, "AttitudeButton")) {
                EXPECT_GE(b.h, kButtonHeight - kTolerance) << e.dump();
                EXPECT_LE(b.bottom(), panel.y - kEdgeMargin) << e.dump();
            }
        }
    }
};

TEST_P(ScreenLayout, TheDrivingScreensButtonsKeepTheirShapeAndTheirNeighboursApart) {
    // A demonstration shows the play speed beside the right column; the road test adds the look buttons and the
    // minimap beside the left one.
    for (const char* command : {"scene lesson-screen-teach", "lesson 266 Exam C1"}) {
        SCOPED_TRACE(command);
        run(command);
        run("step 120");
        const auto list = elements();
        std::vector<Box> buttons;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!hasClass(list[i], "side-button")) continue;
            const Box button = boxOf(list[i]);
            buttons.push_back(button);
            // Its icon and caption are the next two in the list: whole, round and inside the button.
            for (std::size_t k = i + 1; k < list.size() && k <= i + 2; ++k) {
                const Box part = boxOf(list[k]);
                EXPECT_GE(part.y, button.y - kTolerance) << list[k].dump();
                EXPECT_LE(part.bottom(), button.bottom() + kTolerance) << list[k].dump();
                if (hasClass(list[k], "side-icon") || hasClass(list[k], "side-picture"))
                    EXPECT_NEAR(part.w, part.h, kTolerance) << "a round icon, not squeezed";
            }
        }
        ASSERT_GE(buttons.size(), 4u);
        for (std::size_t a = 0; a < buttons.size(); ++a)
            for (std::size_t b = a + 1; b < buttons.size(); ++b) EXPECT_FALSE(overlap(buttons[a], buttons[b]));

        const auto column = find("right-buttons");
        ASSERT_TRUE(column);
        if (auto pill = find("PlaySpeedView")) {
            EXPECT_GE(column->x - pill->right(), 32) << "the play speed stands clear of the column's captions";
        }
        if (auto map = find("K3Minimap")) {
            const auto wheel = find("wheel");
            ASSERT_TRUE(wheel);
            EXPECT_FALSE(overlap(*map, *wheel)) << "the minimap leaves the wheel whole";
            EXPECT_FALSE(overlap(*map, *find("left-buttons")));
        }
    }
}

TEST_P(ScreenLayout, TheProficiencyGainAndTheLocationRequestDoNotCoverEachOther) {
    run("step 90");
    run("tap #C1");
    run("step 90");
    // As the result page leaves it after a perfect exam of reverse parking, on a first visit to the list, when the
    // location request comes too.
    Context::selectedLesson.Set(LessonType::DaoChe, "倒车入库", 0, {}, 0);
    services::Services::main()->userData.SetProficiency(LicenseType::C1, static_cast<std::uint16_t>(LessonType::DaoChe),
                                                        90);
    run("tap 科目二");
    run("step 30");
    const auto request = find("LocationRequestContent");
    const auto gain = find("GainProficiencyContent");
    ASSERT_TRUE(request && gain);
    EXPECT_FALSE(overlap(*request, *gain));
}

TEST_P(ScreenLayout, TheLobbysWindowsFitOnTheScreenWhole) {
    run("step 90");
    run("tap #C1");
    run("step 90");
    auto* manager = driver_->app().world().find("LobbyUIManager")->getComponent<lobby::LobbyUIManager>();
    ASSERT_NE(manager, nullptr);
    for (auto type : {lobby::WindowType::InCome, lobby::WindowType::UserInfo, lobby::WindowType::Setting,
                      lobby::WindowType::VehicleSelect}) {
        SCOPED_TRACE(static_cast<int>(type));
        manager->SwitchTo(type);
        run("step 60");
        expectWhollyOnScreen();
    }
}

TEST_P(ScreenLayout, TheDrivingScreensPopupsFitOnTheScreenWhole) {
    // The pause menu, the mirror and seat pads, the route and mode pickers and the wheel placement.
    for (const char* opener : {"暂停", "后视镜", "座椅", "路线", "模式", "方向盘"}) {
        SCOPED_TRACE(opener);
        run("scene lesson-popups");
        run("step 90");
        run(std::string("tap ") + opener);
        run("step 60");
        expectWhollyOnScreen();
    }
}

TEST_P(ScreenLayout, TheLightKnobsPositionsEachTakeAFinger) {
    run("step 90");
    run("tap #C1");
    run("step 90");
    for (const char* tap : {"科目三", "取消", "模拟夜间灯光使用", "岚途", "开始"}) {
        run(std::string("tap ") + tap);
        run("step 90");
    }
    std::vector<Box> positions;
    for (const char* name : {"OffBtn", "WidthLightBtn", "NearLightBtn"}) {
        auto position = find(name);
        ASSERT_TRUE(position) << name;
        EXPECT_GE(std::min(position->w, position->h), kFingerWidth - kTolerance) << name;
        positions.push_back(*position);
    }
    for (std::size_t a = 0; a < positions.size(); ++a)
        for (std::size_t b = a + 1; b < positions.size(); ++b) EXPECT_FALSE(overlap(positions[a], positions[b]));
}

TEST_P(ScreenLayout, TheModeChoicesCardHoldsItsTextInTheMiddleWhateverItsLength) {
    run("step 90");
    run("tap #C1");
    run("step 90");
    // The longest description of the car yard's items, and one of the shortest of the road's.
    for (auto [chapter, lesson] : {std::pair{"科目二", "倒车入库"}, std::pair{"科目三", "起步"}}) {
        SCOPED_TRACE(lesson);
        run(std::string("tap ") + chapter);
        run("step 60");
        driver_->run("tap 取消");  // the location request, on the first list only
        run("step 30");
        run(std::string("tap ") + lesson);
        run("step 90");
        const auto picture = find("LessonPicture");
        const auto card = find("ScrollView");
        const auto text = find("LessonDetail");
        ASSERT_TRUE(picture && card && text);
        EXPECT_NEAR(picture->right(), card->x, kTolerance) << "picture and text make one card";
        EXPECT_NEAR(picture->y, card->y, kTolerance);
        EXPECT_NEAR(picture->h, card->h, kTolerance);
        EXPECT_NEAR(text->y + text->h / 2, card->y + card->h / 2, 1) << "a short text is not left at the top";
        // The card stands centred over the row of modes.
        std::vector<Box> modes;
        for (const auto& e : elements())
            if (hasClass(e, "ModeSelectButton")) modes.push_back(boxOf(e));
        ASSERT_FALSE(modes.empty());
        float rowCentre = (modes.front().x + modes.back().right()) / 2;
        EXPECT_NEAR((picture->x + card->right()) / 2, rowCentre, 1);
        expectWhollyOnScreen();
        for (int back = 0; back < 2; ++back) {  // to the list, then home
            run("key Escape down");
            run("key Escape up");
            run("step 60");
        }
    }
}

TEST_P(ScreenLayout, APassedRunsLinesComeToRestOnOneEdge) {
    run("scene lesson-result");
    run("step 360");
    std::vector<Box> lines;
    for (const auto& e : elements())
        if (hasClass(e, "BasicInfoLabel")) lines.push_back(boxOf(e));
    ASSERT_EQ(lines.size(), 4u) << "lesson, score, car and mode";
    for (const auto& line : lines) EXPECT_NEAR(line.x, lines[0].x, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::Values(std::pair{1920, 1080}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace vesk
