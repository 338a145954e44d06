/*
 * Drives a lesson through creation, mode switches, pause, faults, finish and release, and checks
 * what it did through a shared log of strings. Fake windows and a fake exercise part append to
 * that log, so a test can compare both what happened and in which order. LessonTest replaces the
 * static window makers and steps the clock by hand, so delays are counted in frames and no real
 * time passes. The later fixture adds a registered scene with a launcher and an opening flight, to
 * test the path from scene load to lesson start. Context, the lesson table and the window makers
 * are static, so the fixture sets them before a test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/launcher/lesson_table.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/lesson/main_window_display.h"

namespace vesk {
namespace {

// Fifty frames make a second. The tests put the finish delay between 70 frames (1.4 s) and 80
// frames (1.6 s), so changing this step changes what every frame count below proves.
constexpr double kFrame = 0.02;

/// The driving screen's window, as far as the lesson speaks to it.
class FakeMainWindow : public LessonMainWindow {
public:
    FakeMainWindow(LessonUIManager& manager, std::vector<std::string>& log)
        : LessonMainWindow(manager, nullptr), log_(log) {}
    void ShowEduBeginTip(bool) override { log_.push_back("tip"); }
    void HideEducationText() override {}
    void ShowEduFinishView() override { log_.push_back("edu finish view"); }
    void ReStart(const std::shared_ptr<UIConfig>&) override { log_.push_back("main restart"); }
    // Logs first, then still runs the base release, because the release test also checks that the
    // window really leaves the manager and the world.
    void Release() override {
        log_.push_back("main release");
        LessonMainWindow::Release();
    }

private:
    std::vector<std::string>& log_;
};

/// The result window: what it is shown with.
class FakeResultWindow : public Window {
public:
    explicit FakeResultWindow(std::vector<std::string>& log) : log_(log) {}
    // The pointer form of any_cast gives null for another payload type, so the window logs only
    // when it is shown with an exam sheet. A sheet at 70 points logs "result 70".
    void OnShow(const std::any& p) override {
        if (auto* sheet = std::any_cast<ExamDataPtr>(&p))
            log_.push_back("result " + std::to_string((*sheet)->currentPoint));
    }

private:
    std::vector<std::string>& log_;
};

/// A mode part that counts what the lesson asks of it.
class CountingPart : public Exercise {
public:
    CountingPart(std::vector<std::string>& log) : Exercise(nullptr, {}), log_(log) {}
    void Start() override { log_.push_back("part start"); }
    void Pause() override { log_.push_back("part pause"); }
    void Resume() override { log_.push_back("part resume"); }
    void ReStart() override { log_.push_back("part restart"); }
    void Release() override { log_.push_back("part release"); }
    // Updates are counted and not logged. Otherwise each frame would add a line, and checks such
    // as log.back() in the restart test would no longer find the step they look for.
    void Update() override { ++updates; }
    int updates = 0;

private:
    std::vector<std::string>& log_;
};

// The lesson is constructed from LaunchData alone, which leaves no way to hand it the log. The
// fixture must therefore point this at its log before a DrillLesson is made.
std::vector<std::string>* drillLog = nullptr;

/// A lesson that tells in which order it is made, and makes its exercise part in its own step as the families do.
class DrillLesson : public Lesson {
public:
    explicit DrillLesson(const LaunchData& data) : Lesson(data, LessonType::DaoChe, Chapter::K2) {
        drillLog->push_back("construct");
    }
    SpawnPoint GetSpawnPoint(int) override {
        drillLog->push_back("spawn point");
        return {};
    }
    void SetMode(LessonMode value) override {
        drillLog->push_back("set mode");
        Lesson::SetMode(value);
    }
    void CreateUIConfig() override {
        drillLog->push_back("ui config");
        Lesson::CreateUIConfig();
    }
    void Start() override {
        drillLog->push_back("start");
        Lesson::Start();
    }
    // Makes a part only when there is none, as a mode switch needs a part of the new kind. On a
    // plain restart the existing part stays and receives the base's restart call. The part must
    // exist before the base runs, since the base restarts it.
    void ReStart() override {
        if (!subLesson) makePart();
        Lesson::ReStart();
    }
    // Null when the lesson holds an Education part or no part at all, so tests that use the result
    // directly must be in exam or exercise mode.
    CountingPart* part() const { return dynamic_cast<CountingPart*>(subLesson.get()); }

protected:
    // Runs after SetMode, so makePart can already read the chosen mode.
    void OnCreated() override {
        drillLog->push_back("derived");
        makePart();
    }

private:
    // Education gets the real demonstration part, because a test reads its play speed. Exam and
    // exercise both get the counting part.
    void makePart() {
        if (mode == LessonMode::Education) {
            subLesson = std::make_unique<Education>(nullptr, SpawnPoint{}, AssetRef{});
            return;
        }
        auto made = std::make_unique<CountingPart>(*drillLog);
        // Ties the part's end to the lesson: ForceFinish on the part reaches OnExamFinished
        // through this callback. It captures the lesson, which owns the part through subLesson.
        made->finishCallback = [this] { OnExamFinished(); };
        subLesson = std::move(made);
    }
};

struct LessonTest : ::testing::Test {
    LessonTest() {
        // The main clock is shared by all tests in the process, so each test starts it afresh.
        Clock::main().reset();
        drillLog = &log;
        Context::selectedMode = LessonMode::Exam;
        Context::selectedChapter = Chapter::K2;
        // The makers are static while the lambdas capture this fixture and its log. They must not
        // be called once the fixture is gone, which is why the destructor empties them.
        LessonUIManager::windowMakers[0] = [this](LessonUIManager& m) -> std::unique_ptr<Window> {
            return Window::Create<FakeMainWindow>(m, log);
        };
        LessonUIManager::windowMakers[1] = [this](LessonUIManager&) -> std::unique_ptr<Window> {
            return Window::Create<FakeResultWindow>(log);
        };
    }
    // Clears the static state a test leaves behind, so the next test sees no lesson table entries,
    // makers or selections from this one. Parts keep their own reference to the log, so they can
    // still write to it after drillLog is null, while the members are destroyed.
    ~LessonTest() override {
        LessonUIManager::windowMakers = {};
        LessonTable::makers.clear();
        drillLog = nullptr;
        Context::Reset();
    }
    // Plays n frames of 0.02 s. The scheduler gets the new time before the world updates, so
    // whatever falls due in this frame is judged by this frame's time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            Scheduler::main().setNow(Clock::main().time());
            world.update();
            world.endFrame();
        }
    }
    // Builds a lesson without a launcher and does not call Start, so the log holds creation steps
    // only. The caller owns the lesson; the manager is given a plain pointer to it.
    std::unique_ptr<DrillLesson> makeLesson() {
        LaunchData data;
        data.uiManager = &manager;
        data.cameraController = Handle<VehicleCameraController>(&camera);
        auto made = Lesson::Create<DrillLesson>(data);
        manager.Init(made.get());
        return made;
    }
    // Compares whole lines, so "result 7" would not match "result 70".
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    // The log outlives the world, whose end releases the lesson's parts.
    std::vector<std::string> log;
    scene::World world;
    LessonUIManager manager;
    // This initializer uses the world, so it has to stay declared after it.
    VehicleCameraController& camera = world.activeScene().addRoot("Cameras").addComponent<VehicleCameraController>();
};

// A virtual call made in a base constructor would not reach DrillLesson's overrides. The set-up
// steps logged after "construct" show that they run once the object is complete. The whole log is
// compared, so one additional or misplaced step fails the test.
TEST_F(LessonTest, TheBaseSetUpReachesTheOverridesBeforeTheDerivedStep) {
    auto lesson = makeLesson();
    EXPECT_EQ(log, (std::vector<std::string>{"construct", "spawn point", "set mode", "ui config", "derived"}));
    EXPECT_EQ(lesson->mode, LessonMode::Exam);
    ASSERT_NE(lesson->uiConfig, nullptr);
}

TEST_F(LessonTest, AnEndedExamShowsItsResultAfterTheDelay) {
    auto lesson = makeLesson();
    // 100 points less 30 leave 70, the number the result window must report.
    lesson->examData().AddKoufen(16, "车身出线", 30, nullptr);
    lesson->part()->ForceFinish();
    EXPECT_TRUE(lesson->isFinished);
    // 70 frames are 1.4 s, still inside the delay; the next 10 bring it to 1.6 s, after which the
    // result must be up.
    frames(70);
    EXPECT_FALSE(logged("result 70"));
    frames(10);
    EXPECT_TRUE(logged("result 70"));
    EXPECT_EQ(manager.curWindowType(), WindowType::LessonFinish);
}

TEST_F(LessonTest, ARestartInTheFinishDelayCancelsTheResultAndClearsContinue) {
    auto lesson = makeLesson();
    lesson->Continue();
    lesson->examData().AddKoufen(16, "车身出线", 30, nullptr);
    lesson->OnExamFinished();
    // 0.8 s is well within the delay, so the result is still pending when the restart comes. The
    // 100 frames after it last 2 s, long enough for a result that was not cancelled to show.
    frames(40);
    lesson->ReStart();
    frames(100);
    // Both scores are checked because a surviving timer could show the old sheet with 70 points or
    // the fresh one with 100.
    EXPECT_FALSE(logged("result 100"));
    EXPECT_FALSE(logged("result 70"));
    EXPECT_FALSE(lesson->isFinishContinued);
    EXPECT_FALSE(lesson->isFinished);
    EXPECT_EQ(lesson->examData().currentPoint, 100);
    EXPECT_TRUE(logged("main restart"));
    EXPECT_EQ(log.back(), "part restart") << "the mode part restarts last";
}

TEST_F(LessonTest, AModeSwitchInTheFinishDelayCancelsTheResultToo) {
    auto lesson = makeLesson();
    // The finish leaves a result pending, and the switch follows with no frame between, so the 2 s
    // of frames below would reveal it if the switch did not cancel it.
    lesson->OnExerciseFinished();
    lesson->SwitchToExercise();
    EXPECT_TRUE(logged("part release"));
    EXPECT_EQ(Context::selectedMode, LessonMode::Exercise);
    frames(100);
    EXPECT_FALSE(logged("result 100"));
    EXPECT_NE(lesson->part(), nullptr) << "the family made a fresh part";
}

TEST_F(LessonTest, OnlyAPerfectRunOrbitsTheCarAndContinuingTakesTheSeatAgain) {
    auto lesson = makeLesson();
    // A fault of 10 leaves 90 points, so the first finish is not perfect and the camera must not
    // orbit. The restart brings the sheet back to 100 for the second finish.
    lesson->examData().AddKoufen(16, "车身出线", 10, nullptr);
    lesson->OnExamFinished();
    frames(80);
    EXPECT_NE(camera.GetCameraType(), CameraType::LessonFinish);
    lesson->ReStart();
    lesson->OnExamFinished();
    frames(80);
    EXPECT_EQ(camera.GetCameraType(), CameraType::LessonFinish);
    lesson->Continue();
    EXPECT_EQ(camera.GetCameraType(), CameraType::InVehicle);
}

TEST_F(LessonTest, TheModePanelStartsARunInTheChosenModeAndTogglesAreKeptInTheConfiguration) {
    auto lesson = makeLesson();
    auto* window = dynamic_cast<LessonMainWindow*>(manager.GetWindow(WindowType::MainWindow));
    ASSERT_NE(window, nullptr);
    window->OnModeChanged(LessonMode::Exam);
    EXPECT_FALSE(logged("part release")) << "the same mode changes nothing";
    window->OnModeChanged(LessonMode::Exercise);
    EXPECT_TRUE(logged("part release"));
    EXPECT_EQ(lesson->mode, LessonMode::Exercise);
    EXPECT_EQ(Context::selectedMode, LessonMode::Exercise);
    EXPECT_EQ(lesson->examData().currentPoint, 100);

    // The refusal depends on the selected chapter, so this must be set before education is asked
    // for. The lesson then stays in exercise mode from the step above.
    Context::selectedChapter = Chapter::B2K2;
    log.clear();
    window->OnModeChanged(LessonMode::Education);
    EXPECT_EQ(lesson->mode, LessonMode::Exercise) << "the large vehicle has no demonstration";

    window->showIndicator(true);
    window->showMinimap(false);
    EXPECT_TRUE(lesson->uiConfig->indicatorVisible);
    EXPECT_FALSE(lesson->uiConfig->minimapVisible);
}

// Left raises x and Bottom lowers y. From 0.8 a step of 0.5 would reach 1.3 and is held at 1,
// while Center returns to zero from any place, whatever the step.
TEST(LessonMainWindowTest, PadsMoveByOneStepWithinTheRange) {
    struct Case {
        Vec2 from;
        ModifyBtns button;
        Vec2 to;
    };
    for (auto [from, button, to] :
         {Case{{0, 0}, ModifyBtns::Left, {0.5f, 0}}, Case{{0, 0}, ModifyBtns::Bottom, {0, -0.5f}},
          Case{{0.8f, 0}, ModifyBtns::Left, {1, 0}}, Case{{0.3f, -0.2f}, ModifyBtns::Center, {0, 0}}}) {
        Vec2 got = LessonMainWindow::adjustValue(from, button, 0.5f);
        EXPECT_FLOAT_EQ(got.x, to.x);
        EXPECT_FLOAT_EQ(got.y, to.y);
    }
}

TEST_F(LessonTest, AFreshDemonstrationPlaysAtTheSpeedTheLearnerChose) {
    auto lesson = makeLesson();
    lesson->SwitchToEducation();
    auto* first = dynamic_cast<Education*>(lesson->subLesson.get());
    ASSERT_NE(first, nullptr);
    // Switching away and back makes a new Education object, so the speed survives only if the
    // lesson keeps it outside the part and hands it to the next one.
    lesson->SetEduPlaySpeed(1.5f);
    lesson->SwitchToExercise();
    lesson->SwitchToEducation();
    auto* second = dynamic_cast<Education*>(lesson->subLesson.get());
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->playSpeed(), 1.5f);
}

TEST_F(LessonTest, PauseAndResumeActOnce) {
    auto lesson = makeLesson();
    // The lesson is not paused yet, so this call must not reach the part. With the later pair,
    // three resumes give one "part resume" and two pauses give one "part pause".
    lesson->Resume();
    lesson->Pause();
    lesson->Pause();
    lesson->Update();
    EXPECT_EQ(lesson->part()->updates, 0);
    lesson->Resume();
    lesson->Resume();
    lesson->Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "part pause"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "part resume"), 1);
    EXPECT_EQ(lesson->part()->updates, 1);
}

// A finish stops updates from reaching the part just as a pause does, but here Continue opens the
// way again, not Resume.
TEST_F(LessonTest, AFinishedLessonStandsStillUntilContinued) {
    auto lesson = makeLesson();
    lesson->OnExamFinished();
    lesson->Update();
    EXPECT_EQ(lesson->part()->updates, 0);
    lesson->Continue();
    lesson->Update();
    EXPECT_EQ(lesson->part()->updates, 1);
}

TEST_F(LessonTest, AFaultEndsAnExamBelowThePassMarkAndIsIgnoredOnceItHasEndedUnlessContinued) {
    auto lesson = makeLesson();
    const Deduction fault{16, "车身出线", 30, {}, {}};
    // A reference into the lesson's own sheet, so it shows deductions made after this line.
    const auto& records = lesson->examData().kouFenRecord().records();
    lesson->Deduct(fault, false);
    EXPECT_EQ(lesson->examData().currentPoint, 70);
    EXPECT_TRUE(lesson->isFinished) << "below the pass mark the exam ends at once";
    lesson->Deduct(fault, false);
    EXPECT_EQ(lesson->examData().currentPoint, 70) << "a fault after the end is not the run's";
    lesson->Continue();
    // Once continued, the fault counts again: 70 less 30 is 40. The same fault adds to its
    // existing record instead of making a second one, and the ignored one left no trace, hence one
    // record with two times.
    lesson->Deduct(fault, false);
    EXPECT_EQ(lesson->examData().currentPoint, 40);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].times, 2);
}

TEST_F(LessonTest, ReleaseTwiceIsHarmlessAndLeavesNoCurrentWindow) {
    auto lesson = makeLesson();
    ASSERT_NE(manager.curWindow(), nullptr);
    EXPECT_NE(world.find("UIManager/MainWindow"), nullptr);
    // Leaves a result pending, so the release must cancel it as well. The 100 frames at the end
    // outlast the delay to prove that.
    lesson->OnExamFinished();
    lesson->Release();
    lesson->Release();
    EXPECT_EQ(std::count(log.begin(), log.end(), "main release"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "part release"), 1);
    EXPECT_EQ(manager.curWindow(), nullptr);
    EXPECT_EQ(manager.GetWindow(WindowType::MainWindow), nullptr);
    // The window's object is looked for only after a frame has ended; the manager forgets the
    // window at once.
    frames(1);
    EXPECT_EQ(world.find("UIManager/MainWindow"), nullptr) << "the window's object goes with it";
    lesson->Update();
    frames(100);
    EXPECT_FALSE(logged("result 100")) << "a released lesson shows no result";
}

// The launcher is not given the fixture's manager, but the window makers are static, so the
// windows it opens are the fakes too.
TEST_F(LessonTest, ALaunchBuildsTheChosenLessonFromTheTableAndStartsIt) {
    LessonTable::Add<DrillLesson>(LessonType::DaoChe);
    Context::selectedLesson.lesson = LessonType::DaoChe;
    world.registerScene("yard", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        s.addRoot("Launcher").addComponent<Launcher>();
        co_return;
    });
    auto load = world.loadScene("yard");
    frames(3);
    auto* launcher = world.find("Launcher")->getComponent<Launcher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->inited());
    ASSERT_NE(launcher->lesson(), nullptr);
    EXPECT_TRUE(logged("start"));
    EXPECT_TRUE(logged("part start"));
    EXPECT_EQ(launcher->uiManager()->curWindowType(), WindowType::MainWindow);
    auto* main = dynamic_cast<LessonMainWindow*>(launcher->uiManager()->curWindow());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(findLessonDisplay(world), &main->display()) << "the lesson car finds the screen through the launcher";
    EXPECT_EQ(MainWindowDisplay::screenElement(LessonDisplay::ElementType::SteerWheel),
              LessonScreen::ElementType::SteerWheel);
    auto* part = dynamic_cast<DrillLesson*>(launcher->lesson())->part();
    // The count is taken relative to now, because the frames that loaded the scene may already
    // have updated the part.
    int before = part->updates;
    frames(1);
    EXPECT_EQ(part->updates, before + 1) << "the launcher drives the lesson each frame";
}

// The fixture clears the table after each test and nothing is added here, so no maker exists for
// the chosen lesson. The launcher must then stay uninitialised without a lesson.
TEST_F(LessonTest, ALaunchOfAnUnknownLessonStartsNothing) {
    Context::selectedLesson.lesson = LessonType::SharpBend;
    world.registerScene("yard", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        s.addRoot("Launcher").addComponent<Launcher>();
        co_return;
    });
    auto load = world.loadScene("yard");
    frames(3);
    auto* launcher = world.find("Launcher")->getComponent<Launcher>();
    EXPECT_FALSE(launcher->inited());
    EXPECT_EQ(launcher->lesson(), nullptr);
}

}  // namespace
}  // namespace vesk

#include "lessons/framework/effects/opening_animation.h"

namespace vesk {
namespace {

// Registers a scene with a launcher and an opening flight. The scene body runs at load, not here,
// so a test can still change withTrack before it calls loadScene.
struct OpeningFlightTest : LessonTest {
    OpeningFlightTest() {
        LessonTable::Add<DrillLesson>(LessonType::DaoChe);
        Context::selectedLesson.lesson = LessonType::DaoChe;
        world.registerScene("yard", [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            auto& launcher = s.addRoot("Launcher").addComponent<Launcher>();
            auto& flight = s.addRoot("OpeningAnimation").addComponent<OpeningAnimation>();
            launcher.openingAnimation = Handle<OpeningAnimation>(&flight);
            if (withTrack) {
                // The flight's track hangs under an item named after the lesson, with the aim
                // point beside it. Renaming a level of this path would hide the track and turn the
                // test into the case without one.
                auto& item = s.addRoot("Environment").addChild("SpawnPoints").addChild("DaoChe");
                auto& track = item.addChild("AnimTrack").addComponent<AnimTrackPath>();
                track.path = std::make_shared<animation::Spline>();
                item.addChild("AnimAim");
            }
            co_return;
        });
    }
    // Tolerates a missing object, so a test can assert on null; launcher() expects its object to
    // exist.
    OpeningAnimation* flight() const {
        auto* o = world.find("OpeningAnimation");
        return o ? o->getComponent<OpeningAnimation>() : nullptr;
    }
    Launcher* launcher() const { return world.find("Launcher")->getComponent<Launcher>(); }
    bool withTrack = true;
};

TEST_F(OpeningFlightTest, TheScreenWaitsForTheFlightAndATapEndsIt) {
    auto load = world.loadScene("yard");
    // 0.2 s into the flight no window may be open and the lesson may not have started. After the
    // skip two frames are enough for both.
    frames(10);
    ASSERT_NE(flight(), nullptr);
    EXPECT_TRUE(flight()->isAnimating());
    EXPECT_EQ(launcher()->uiManager()->curWindowType(), WindowType::None);
    EXPECT_FALSE(logged("start"));
    flight()->Skip();
    frames(2);
    EXPECT_FALSE(flight()->object().activeSelf());
    EXPECT_EQ(launcher()->uiManager()->curWindowType(), WindowType::MainWindow);
    EXPECT_TRUE(logged("start"));
}

TEST_F(OpeningFlightTest, WithoutATrackTheFlightObjectGoesAndTheLessonStarts) {
    withTrack = false;
    auto load = world.loadScene("yard");
    frames(3);
    EXPECT_FALSE(flight()->object().activeSelf());
    EXPECT_TRUE(launcher()->inited());
    EXPECT_TRUE(logged("start"));
}

// K2RealEnv is the exception to naming by lesson. The title also depends on the chapter in
// Context, and as this test has no fixture it resets Context itself.
TEST(OpeningFlightNamesTest, TracksAreNamedAfterTheLessonAndTheExamSiteIsAnExam) {
    EXPECT_EQ(OpeningAnimation::TrackName(LessonType::QuXian), "QuXian");
    EXPECT_EQ(OpeningAnimation::TrackName(LessonType::K2RealEnv), "WuXiang");
    Context::selectedChapter = Chapter::K2RealEnv;
    EXPECT_EQ(OpeningAnimation::Title(LessonType::K2RealEnv), "考试");
    Context::Reset();
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Runs without the fixture, so no fake makers are set and the manager falls back on its own. Count
// is not a real window type and must give null like a type that has no maker.
TEST(LessonUIManagerTest, TheMainWindowIsTheFrameworksOwnAndOtherTypesHaveNoneUntilGiven) {
    LessonUIManager manager;
    EXPECT_NE(dynamic_cast<LessonMainWindow*>(manager.GetWindow(WindowType::MainWindow)), nullptr);
    EXPECT_EQ(manager.GetWindow(WindowType::LessonFinish), nullptr);
    EXPECT_EQ(manager.GetWindow(WindowType::Count), nullptr);
    manager.SwitchTo(WindowType::None);
    EXPECT_EQ(manager.curWindow(), nullptr);
    manager.Release();
}

}  // namespace
}  // namespace vesk
