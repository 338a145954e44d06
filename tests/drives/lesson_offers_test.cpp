// Every lesson the lobby lists, for each licence, started from its tile in each mode that its mode picker offers (or
// in the one mode the list starts it in, or in each mode the lesson's own picker offers), by the learner's own path:
// the entry, the tile, the mode, "开始". Each must open in that mode and be playable: a demonstration plays once its
// tip is touched, and a drive answers the throttle. The pause menu's "退出" then leads back to the same list.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "drive_fixture.h"
#include "engine/animation/timeline.h"
#include "engine/core/enum_names.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/loading/loading.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/lesson/sub_lesson.h"
#include "lessons/framework/popups/mode_select_view.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/windows/lesson_select_window.h"
#include "lobby/windows/mode_select_window.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;
/// How far a car must have gone for a learner to see that it drives.
constexpr float kMovedMetres = 0.5f;
/// How long a demonstration's timeline must have run to count as playing.
constexpr double kPlayedSeconds = 2.0;

struct Licence {
    const char* name;
    /// The entries of the home screen that open a list for this licence.
    std::vector<const char*> entries;
};

void PrintTo(const Licence& licence, std::ostream* out) {
    *out << licence.name;
}

std::string licenceName(const ::testing::TestParamInfo<Licence>& info) {
    return info.param.name;
}

class LessonOffers : public ::testing::TestWithParam<Licence> {
protected:
    void SetUp() override { driver_ = std::make_unique<drive::Driver>(app::LaunchOptions{}); }

    nlohmann::json run(const std::string& command) { return testing::runOk(*driver_, command); }
    void seconds(float s) { driver_->step(static_cast<int>(s * kFramesASecond)); }
    bool shows(const std::string& name) { return driver_->findVisible({name}) != nullptr; }
    scene::World& world() { return driver_->app().world(); }
    lobby::LobbyUIManager* manager() {
        auto* object = world().find("LobbyUIManager");
        return object ? object->getComponent<lobby::LobbyUIManager>() : nullptr;
    }
    template <class W>
    W* window(lobby::WindowType type) {
        auto* m = manager();
        return m && m->curWindowType() == type ? dynamic_cast<W*>(m->GetWindow(type)) : nullptr;
    }
    lobby::LessonSelectWindow* list() { return window<lobby::LessonSelectWindow>(lobby::WindowType::LessonSelect); }
    bool waitForList() {
        return driver_->stepUntil([&] { return !world().loading() && list() && list()->ui(); }, 20 * kFramesASecond);
    }
    /// The started lesson, once its launch has completed and the opening flight is over.
    Launcher* waitForLesson() {
        Launcher* launcher = nullptr;
        driver_->stepUntil(
            [&] {
                launcher = world().loading() ? nullptr : world().activeScene().findComponent<Launcher>();
                if (!launcher) return false;
                if (auto* flight = launcher->openingAnimation.get(); flight && flight->isAnimating()) flight->Skip();
                return launcher->inited() && launcher->lesson();
            },
            30 * kFramesASecond);
        return launcher && launcher->inited() ? launcher : nullptr;
    }

    /// The modes the tile's picker offers, the picker left open; none when the tile starts its lesson at once.
    std::vector<LessonMode> pickerModes(std::size_t index) {
        list()->OnClicked(ui::LessonSelectButton::Lesson, static_cast<std::int32_t>(index));
        driver_->step(2);
        std::vector<LessonMode> modes;
        auto* picker = window<lobby::ModeSelectWindow>(lobby::WindowType::ModeSelect);
        if (auto* screen = picker ? picker->ui() : nullptr) {
            if (screen->eduBtnVisible()) modes.push_back(LessonMode::Education);
            if (screen->exerciseBtnVisible()) modes.push_back(LessonMode::Exercise);
            if (screen->examBtnVisible()) modes.push_back(LessonMode::Exam);
        }
        return modes;
    }

    /// Plays every mode the tile offers, each from the list.
    void playTile(std::size_t index) {
        const auto* entry = list()->data()[index];
        SCOPED_TRACE(fmt::format("{} ({})", entry->title, static_cast<int>(entry->lesson)));
        auto modes = pickerModes(index);
        if (!window<lobby::ModeSelectWindow>(lobby::WindowType::ModeSelect)) {
            // The list starts it at once, in the mode it chose, or with none, and the lesson asks itself.
            if (Context::selectedMode != LessonMode::Invalid) {
                play(*entry, Context::selectedMode);
                return;
            }
            askedModes_.clear();
            for (std::size_t i = 0; i == 0 || i < askedModes_.size(); ++i) {
                if (i > 0) pickerModes(index);
                play(*entry, LessonMode::Invalid, i);
                if (HasFatalFailure()) return;
            }
            return;
        }
        ASSERT_FALSE(modes.empty()) << "the picker offers no mode";
        for (std::size_t i = 0; i < modes.size(); ++i) {
            if (i > 0) pickerModes(index);
            auto* picker = window<lobby::ModeSelectWindow>(lobby::WindowType::ModeSelect);
            ASSERT_NE(picker, nullptr);
            picker->OnModeChanged(modes[i]);
            picker->OnButtonClicked(ui::ModeSelectButtonEnum::StartBtn);
            play(*entry, modes[i]);
            if (HasFatalFailure()) return;
        }
    }

    /// The launched lesson: it opens in `mode` and plays, and the pause menu's way out leads back to the list.
    /// A lesson started without a mode asks for one; `asked` is the choice of its picker to take.
    void play(const ui::LessonData& entry, LessonMode mode, std::size_t asked = 0) {
        SCOPED_TRACE(enumName(mode));
        ++played_;
        ASSERT_TRUE(driver_->stepUntil([&] { return world().activeScene().name() != "lobby"; }, 20 * kFramesASecond))
            << "no scene opened";
        if (entry.lesson == LessonType::LightSimulate) {
            // A scene of its own, with no lesson of the framework.
            ASSERT_TRUE(driver_->stepUntil([&] { return !world().loading(); }, 20 * kFramesASecond));
            EXPECT_EQ(world().activeScene().name(), entry.scene.key);
            Loading::ReturnLobby();
        } else {
            auto* launcher = waitForLesson();
            ASSERT_NE(launcher, nullptr) << "the lesson did not start";
            Lesson& lesson = *launcher->lesson();
            if (mode == LessonMode::Invalid) {
                mode = chooseAsked(asked);
                ASSERT_NE(mode, LessonMode::Invalid) << "the lesson asks for no mode";
            }
            SCOPED_TRACE(fmt::format("{} chosen in the lesson", enumName(mode)));
            EXPECT_EQ(lesson.lesson, entry.lesson);
            EXPECT_EQ(lesson.mode, mode);
            expectPlayable(lesson);
            run("tap 暂停");
            driver_->step(6);
            run("tap #QuitBtn");
        }
        ASSERT_TRUE(waitForList()) << "the way back leads to the list";
        auto errors = driver_->run("state")["errors"];
        EXPECT_TRUE(errors.empty()) << errors.dump();
    }

    /// Takes choice `index` of the lesson's own mode picker, noting the picker's modes the first time.
    LessonMode chooseAsked(std::size_t index) {
        ModeSelectView* picker = nullptr;
        driver_->stepUntil(
            [&] {
                picker = nullptr;
                for (const auto& doc : driver_->app().display().panel().documents())
                    doc->root().forEachDescendant([&](ui::Element& e) {
                        if (auto* p = dynamic_cast<ModeSelectView*>(&e); p && !picker && p->visibleInHierarchy())
                            picker = p;
                    });
                return picker != nullptr;
            },
            2 * kFramesASecond);
        if (!picker) return LessonMode::Invalid;
        seconds(0.5f);  // it has grown in
        std::vector<std::pair<LessonMode, ui::Element*>> buttons;
        for (auto [m, b] : {std::pair<LessonMode, ui::Element*>{LessonMode::Education, picker->eduBtn()},
                            {LessonMode::Exercise, picker->exerciseBtn()},
                            {LessonMode::Exam, picker->examBtn()}})
            if (b && b->visibleInHierarchy()) buttons.emplace_back(m, b);
        if (askedModes_.empty())
            for (auto& [m, b] : buttons) askedModes_.push_back(m);
        if (index >= buttons.size()) return LessonMode::Invalid;
        run("tap " + std::string(buttons[index].second->text()));
        driver_->step(2);
        return buttons[index].first;
    }

    /// A demonstration plays once its tip is touched: the car drives, or its timeline runs. A drive answers the
    /// throttle: the car moves off, or the examiner judges the move.
    void expectPlayable(Lesson& lesson) {
        auto* car = Context::vehicle.get();
        ASSERT_NE(car, nullptr);
        seconds(0.5f);  // the screen is up
        const Vec3 start = car->object().position();
        auto moved = [&] { return glm::distance(car->object().position(), start) > kMovedMetres; };
        if (lesson.mode == LessonMode::Education) {
            if (shows("EduBeginTip")) run("tap #EduBeginTip");
            auto* education = dynamic_cast<Education*>(lesson.subLesson.get());
            ASSERT_NE(education, nullptr);
            auto played = [&] {
                auto* director = education->timeline();
                return director && director->time() > kPlayedSeconds;
            };
            // Some demonstrations speak before they drive: their caption shows what is said.
            EXPECT_TRUE(driver_->stepUntil([&] { return moved() || played() || shows("EduText"); }, 8 * kFramesASecond))
                << "the demonstration did not play";
        } else {
            // A practice that lets the learner pick the task first.
            if (shows("Accept")) run("tap #Accept");
            run("key Up down");
            auto judged = [&] { return lesson.isFinished || !lesson.examData().kouFenRecord().records().empty(); };
            EXPECT_TRUE(driver_->stepUntil([&] { return moved() || judged(); }, 5 * kFramesASecond))
                << "the car did not answer the throttle";
            run("key Up up");
        }
    }

    std::unique_ptr<drive::Driver> driver_;
    int played_ = 0;
    std::vector<LessonMode> askedModes_;
};

TEST_P(LessonOffers, EveryListedLessonStartsAndDrivesInEachModeItsPickerOffers) {
    const Licence& licence = GetParam();
    seconds(1.5f);
    run(std::string("tap #") + licence.name);
    seconds(1.5f);
    for (const char* entry : licence.entries) {
        SCOPED_TRACE(entry);
        run(std::string("tap ") + entry);
        ASSERT_TRUE(waitForList());
        const std::size_t tiles = list()->data().size();
        for (std::size_t i = 0; i < tiles; ++i) {
            if (list()->data()[i]->lesson == LessonType::ToBeContinued) continue;
            playTile(i);
            if (HasFatalFailure()) return;
        }
        list()->OnClicked(ui::LessonSelectButton::ReturnButton, 0);
        seconds(0.5f);
    }
    EXPECT_GT(played_, 0);
}

INSTANTIATE_TEST_SUITE_P(Licences, LessonOffers,
                         ::testing::Values(Licence{"C1", {"进阶练习", "科目二", "科目三", "高阶练习"}},
                                           Licence{"C2", {"进阶练习", "科目二", "科目三", "高阶练习"}},
                                           Licence{"B2", {"科目二"}}),
                         licenceName);

}  // namespace
}  // namespace vesk
