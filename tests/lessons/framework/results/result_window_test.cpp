/*
 * Runs the lesson-finish window against a real lesson, real services and a user table held in
 * memory. A deduction goes into the lesson's exam data, switching to the finish window turns that
 * into a score, texts and a proficiency change, and a button click goes back through the window to
 * the lesson. The fixture installs process-wide state (asset store, services, layouts, window
 * maker, error sink) in its constructor and takes it down in its destructor. The user data has to
 * finish loading before a lesson is made and a result is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/runtime/display.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/text/font_library.h"
#include "foundation/data/context.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/results/lesson_finish_window.h"
#include "services/services.h"

namespace vesk {
namespace {

using E = LessonFinishElementType;

/// The user table in memory; its saves can be made to fail, as with no network.
class MemoryTable : public services::UserTable {
public:
    // A key that was never saved gives an empty result, as for a new learner.
    std::optional<services::TableItem> load(const services::ItemKey& key) override {
        auto found = items.find(key.id + "/" + key.sk);
        if (found == items.end()) return std::nullopt;
        return found->second;
    }
    void save(const services::ItemKey& key, const services::TableItem& item) override {
        // Thrown before the write, so a failed save leaves the earlier item in place.
        if (failSaves) throw services::TableError("no network");
        items[key.id + "/" + key.sk] = item;
    }
    void remove(const services::ItemKey& key) override { items.erase(key.id + "/" + key.sk); }
    std::map<std::string, services::TableItem> items;
    bool failSaves = false;
};

// Answers each request with 404, so the services run without a network.
class NoWeb : public services::WebHost {
public:
    Task<net::HttpResponse> get(std::string, net::HttpOptions) override {
        co_return services::LocalWebHost::status(404);
    }
    Task<net::HttpResponse> head(std::string, net::HttpOptions) override {
        co_return services::LocalWebHost::status(404);
    }
    std::string address(const std::string& path) const override { return path; }
};

// Counts the calls and still passes them on, so a test can check both that the lesson was asked
// and what the real restart or continue did.
class ResultLesson : public Lesson {
public:
    using Lesson::Lesson;
    void ReStart() override {
        ++restarts;
        Lesson::ReStart();
    }
    void Continue() override {
        ++continues;
        Lesson::Continue();
    }
    int restarts = 0, continues = 0;
};

// Member order matters, since members are destroyed in reverse: the lesson and the manager go
// before the services, and the services before the host they were given. The folder stands before
// the host because the host is built from it.
struct ResultWindowTest : ::testing::Test {
    static constexpr std::uint16_t kLesson = static_cast<std::uint16_t>(LessonType::DaoChe);

    assets::AssetStore store{assets::findAssetRoot()};
    text::FontSetSearch found = text::findFonts();
    scene::World world;
    std::unique_ptr<Display> display;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vesk-result-window-test";
    host::DesktopHost host{folder};
    // Not owned: the services hold the table, so this pointer is good for as long as they live.
    MemoryTable* table = nullptr;
    std::unique_ptr<services::Services> services;
    LessonUIManager manager;
    std::unique_ptr<ResultLesson> lesson;
    std::vector<std::string> errors;
    int sink = 0;

    ResultWindowTest() {
        assets::AssetStore::setMain(&store);
        // Without fonts there is no display. SetUp reports that, because a fatal assertion cannot
        // be used in a constructor.
        if (found.fonts) display = std::make_unique<Display>(1280, 720, true, *found.fonts);
        ui::ElementFactory::main().add<LessonFinishUI>("LessonFinishUI");
        auto layouts = std::make_shared<data::LessonUIData>();
        // Slot 1 holds the finish window's layout, matching slot 1 of the window makers below;
        // slot 0 stays empty.
        layouts->visualTreeAssets = {{}, AssetRef{"ui/lesson/result/lesson_finish.xml"}};
        LessonUIManager::lessonUIData = layouts;
        LessonUIManager::windowMakers[1] = [](LessonUIManager& m) -> std::unique_ptr<Window> {
            return Window::Create<LessonFinishWindow>(m);
        };
        services::ServiceBackends backends;
        auto memory = std::make_unique<MemoryTable>();
        // Taken before the move, which empties the unique pointer.
        table = memory.get();
        backends.table = std::move(memory);
        backends.phoneTable = std::make_unique<MemoryTable>();
        backends.web = std::make_unique<NoWeb>();
        backends.api = std::make_unique<NoWeb>();
        services = std::make_unique<services::Services>(std::move(backends), host);
        services::Services::setMain(services.get());
        sink = log::addErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    }
    // The lesson is released and one more frame run while the services and the asset store are
    // still installed. The sink goes too, because its lambda writes into this fixture's list.
    ~ResultWindowTest() override {
        if (lesson) lesson->Release();
        frames(1);
        services::Services::setMain(nullptr);
        LessonUIManager::windowMakers[1] = nullptr;
        LessonUIManager::lessonUIData.reset();
        log::removeErrorSink(sink);
        assets::AssetStore::setMain(nullptr);
    }
    void SetUp() override {
        ASSERT_TRUE(display) << found.error;
        auto init = services->userData.InitAsync("learner");
        // Loading is asynchronous and moves on with the frames; the assertion below stops the test
        // if five were not enough.
        frames(5);
        ASSERT_TRUE(init.done());
        ASSERT_TRUE(services->userData.treasure());
        Context::selectedChapter = Chapter::K2;
        Context::selectedMode = LessonMode::Exam;
        Context::selectedLesson.Set(LessonType::DaoChe, "倒车入库", 0, {}, 0);
        LaunchData data;
        data.uiManager = &manager;
        lesson = Lesson::Create<ResultLesson>(data, LessonType::DaoChe, Chapter::K2);
        manager.Init(lesson.get());
    }
    // The clock moves first and the scheduler takes its new time, so waiting tasks, the world and
    // the interface all see the same frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(1.0 / 60);
            Scheduler::main().setNow(Clock::main().time());
            world.update();
            if (display) display->updateUi(1.0 / 60);
        }
    }
    LessonFinishWindow* window() {
        return dynamic_cast<LessonFinishWindow*>(manager.GetWindow(WindowType::LessonFinish));
    }
    // Takes the given points off the starting 100, so finish(30) shows 70. The deduction must come
    // before the switch, which hands the exam data to the window.
    void finish(int points) {
        auto& exam = lesson->examData();
        exam.AddKoufen(4, "车身压线", points, nullptr);
        manager.SwitchTo(WindowType::LessonFinish, lesson->sharedExamData());
        frames(3);
    }
    // Reads the user data's record, not the table, so a change shows here even when its save
    // failed.
    int proficiency() const { return services->userData.GetProficiency(Context::LicenseType(), kLesson); }
};

TEST_F(ResultWindowTest, AFailedExamShowsItsPageTextsAndDeductions) {
    finish(30);
    auto* shown = window();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->ui(), nullptr) << "the result document's root is the result host";
    auto* page = shown->ui()->failedView();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->displayedInHierarchy());
    EXPECT_EQ(page->title().text(), "就差一点哦");
    EXPECT_EQ(page->infoLabels()[0]->text(), "倒车入库");
    EXPECT_EQ(page->infoLabels()[1]->text(), "70分");
    EXPECT_EQ(page->infoLabels()[3]->text(), "考试模式");
    // One deduction was added, so the list has one row.
    EXPECT_EQ(page->recordList().listView().itemCount(), 1u);
    EXPECT_EQ(services->rating().LastLessonScore(), 70);
    EXPECT_EQ(proficiency(), 0) << "below the pass mark nothing changes";
}

TEST_F(ResultWindowTest, AProficiencyThatCannotBeSavedIsLoggedAndTheResultShownAllTheSame) {
    // Set after SetUp, so the learner's data has loaded normally and just the later saves fail.
    table->failSaves = true;
    // 85 points pass, so proficiency goes from 0 to 10, but they are no success in an exam, so the
    // failed page is still the one shown.
    finish(15);
    ASSERT_NE(window()->ui()->failedView(), nullptr);
    EXPECT_TRUE(window()->ui()->failedView()->displayedInHierarchy());
    EXPECT_EQ(proficiency(), 10) << "the change waits in the record for the next save";
    EXPECT_FALSE(errors.empty());
    // Each showing of a run applies the rule again.
    manager.SwitchTo(WindowType::MainWindow);
    manager.SwitchTo(WindowType::LessonFinish, lesson->sharedExamData());
    EXPECT_EQ(proficiency(), 20);
}

TEST_F(ResultWindowTest, PlayAgainRestartsTheLessonOnTheDrivingScreen) {
    finish(30);
    window()->OnButtonClicked(E::PlayAgain);
    EXPECT_EQ(lesson->restarts, 1);
    EXPECT_EQ(manager.curWindowType(), WindowType::MainWindow);
    EXPECT_EQ(lesson->examData().currentPoint, 100);
    // A value outside the handled elements is logged with its number and does not throw.
    window()->OnButtonClicked(static_cast<E>(42));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "unprocessed element: 42");
}

TEST_F(ResultWindowTest, AWholeTestGoesOnFromBothContinueButtons) {
    // The lesson object was made as DaoChe in SetUp; the buttons follow the selection in the
    // context, so changing that is enough.
    Context::selectedLesson.Set(LessonType::WuXiang, "科目二全程", 0, {}, 0);
    finish(30);
    const auto& buttons = window()->bottomButtonInfo();
    EXPECT_EQ(buttons[1].text, "继续");
    EXPECT_EQ(buttons[2].text, "继续");
    // The action is taken from the button itself, so this also ties its metaData to the handler.
    window()->OnButtonClicked(static_cast<E>(buttons[2].metaData));
    EXPECT_EQ(lesson->continues, 1);
    EXPECT_EQ(manager.curWindowType(), WindowType::MainWindow);
}

}  // namespace
}  // namespace vesk
