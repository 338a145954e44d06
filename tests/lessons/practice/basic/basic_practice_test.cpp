// The practice run grades a car against the lesson's bay each frame, tells it on the driving screen and ends with
// the points of the last grade the moment "完成" is pressed; the six bays face their openings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../framework/fake_car.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/element.h"
#include "foundation/settings/local_data.h"
#include "lessons/practice/basic/parking_lessons.h"

namespace vesk {
namespace {

// Runs a lesson against a fake screen, a fake car and a clock stepped by hand, and checks the
// ground geometry of the six bays separately. The fixture registers window makers and an error
// sink, opens a scratch settings database and hands the fake car to the exercise for grading. A
// case then places the car, steps a few frames and reads what the screen, the lesson's points and
// the result window recorded. After a restart the fake car is handed over again before more frames
// are stepped.
constexpr double kFrame = 0.02;

/// The driving screen as far as basic practice speaks to it.
struct FakeScreen : LessonScreen {
    ui::Element* Root() override { return &root; }
    Callbacks& callbacks() override { return callbacks_; }
    void SetUIConfig(std::shared_ptr<UIConfig> c) override { config = std::move(c); }
    std::shared_ptr<UIConfig> uiConfig() const override { return config; }
    void SetModeChapter(LessonMode, Chapter, LessonType) override {}
    void ReStart() override {}
    void Update() override {}
    void Release() override {}
    void ShowCameraAutoBackBtn(bool) override {}
    void ShowRouteSelect() override {}
    void HideK3Minimap() override {}
    void SetEducationText(const std::string&) override {}
    void SetEducationTextAlpha(float) override {}
    void HideEducationText() override {}
    void SetSteeringWheelRotation(float) override {}
    void ShowEduFinishView() override {}
    void SetTurnLight(int) override {}
    void SetRPGValue(float) override {}
    void SetSpeedValue(float) override {}
    void ShowGuideOn(ElementType, int) override {}
    void SetPressed(ElementType, bool) override {}
    void SetHandBreak(bool) override {}
    void SetGear(GearEnum, bool) override {}
    void SetClutch(float) override {}
    void SetBreak(float) override {}
    void ShowAndSetAttentionText(const std::string& t, ui::Colour c) override {
        text = t;
        colour = c;
    }
    // Clears the text alone; the colour keeps its last value, so it means nothing while the text
    // is empty.
    void HideAttentionText() override { text.clear(); }
    void ShowEduBeginTip(bool show) override { tipShown = show; }
    void ShowBasicPracticeFinishBtn() override { finishShown = true; }
    void HideBasicPracticeFinishBtn() override { finishShown = false; }
    void SetCountDown(int) override {}
    void HideCountDown() override {}
    void SetScore(int) override {}

    std::shared_ptr<UIConfig> config;
    std::string text;
    ui::Colour colour;
    bool finishShown = false, tipShown = false;
    Callbacks callbacks_;
    ui::Element root;
};

/// The result window: the points it is opened with.
struct FakeResultWindow : Window {
    explicit FakeResultWindow(std::vector<int>& results) : results_(results) {}
    void OnShow(const std::any& p) override {
        // The pointer form of any_cast gives null for a payload of another type, so such a call
        // records no points instead of throwing.
        if (auto* sheet = std::any_cast<ExamDataPtr>(&p)) results_.push_back((*sheet)->currentPoint);
    }
    std::vector<int>& results_;
};

/// A garage 5.5 m deep and 2.5 m wide, its mouth on x 6 facing -x and centred on z 20; the other bays elsewhere.
std::shared_ptr<BasicPracticeEnvData> carPark() {
    auto areas = std::make_shared<BasicPracticeEnvData>();
    auto& garage = areas->backParkingRight;
    garage.pivot.position = {6, 0, 20};
    garage.parkLength = 5.5f;
    garage.parkWidth = 2.5f;
    // Copied while the right garage is complete, so the left one shares its length and width and
    // differs in its pivot alone.
    areas->backParkingLeft = garage;
    areas->backParkingLeft.pivot.position = {-6, 0, 20};
    areas->sideParkingRight.pivot.position = {6, 0, -20};
    areas->sideParkingRight.parkLength = 7.8f;
    areas->sideParkingRight.parkWidth = 2.6f;
    areas->sideParkingLeft = areas->sideParkingRight;
    areas->sideParkingLeft.pivot.position = {-6, 0, -20};
    auto& angled = areas->xie60ParkingRight;
    angled.pivot.position = {6, 0, 0};
    // Corners are offsets from the pivot. The mouth runs from (0, -2.17) to (1.25, 0), about 2.5
    // m, and the side from (0, -2.17) to (4.76, -4.92), about 5.5 m, at right angles to it: a
    // garage-sized bay set slantwise to the aisle.
    angled.FrontLeft = {0, 0, -2.17f};
    angled.FrontRight = {1.25f, 0, 0};
    angled.BackRight = {6.01f, 0, -2.75f};
    angled.BackLeft = {4.76f, 0, -4.92f};
    // The left one is the right one mirrored, so its left and right corners change places.
    auto& mirrored = areas->xie60ParkingLeft;
    mirrored.pivot.position = {-6, 0, 0};
    mirrored.FrontLeft = {-1.25f, 0, 0};
    mirrored.FrontRight = {0, 0, -2.17f};
    mirrored.BackRight = {-4.76f, 0, -4.92f};
    mirrored.BackLeft = {-6.01f, 0, -2.75f};
    return areas;
}

/// Puts the fake car's points at `middle`, its nose along `yawDegrees` (0 is +z, 90 is +x).
void place(testing::FakeCar& car, Vec3 middle, float yawDegrees) {
    // At yaw -90 local +z turns to world -x, so a car in the middle of the garage at x 8.75 has
    // its front point at x 6.75, its back point at 10.75, and its sides at z 19.1 and 20.9.
    Quat turn = quatFromEuler({0, yawDegrees, 0});
    auto at = [&](scene::SceneObject& o, Vec3 local) { o.setPosition(middle + turn * local); };
    at(car.frontPoint, {0, 0, 2});
    at(car.backPoint, {0, 0, -2});
    at(car.leftPoint, {-0.9f, 0, 0});
    at(car.rightPoint, {0.9f, 0, 0});
    at(car.wheel[0], {-0.8f, 0, 1.3f});
    at(car.wheel[1], {0.8f, 0, 1.3f});
    at(car.wheel[2], {-0.8f, 0, -1.3f});
    at(car.wheel[3], {0.8f, 0, -1.3f});
}

struct BasicPracticeTest : ::testing::Test {
    BasicPracticeTest() {
        Clock::main().reset();
        Context::selectedMode = LessonMode::Exercise;
        Context::selectedChapter = Chapter::BasicPractice;
        LessonUIManager::windowMakers[0] = [this](LessonUIManager& m) -> std::unique_ptr<Window> {
            return Window::Create<LessonMainWindow>(m, &screen);
        };
        LessonUIManager::windowMakers[1] = [this](LessonUIManager&) -> std::unique_ptr<Window> {
            return Window::Create<FakeResultWindow>(results);
        };
        sink = log::addErrorSink([this](std::string_view line) { errors.emplace_back(line); });
        // Has to be a writable array: mkdtemp replaces the X's in place with a unique name.
        char pattern[] = "/tmp/vesk-basic-XXXXXX";
        folder = mkdtemp(pattern);
        LocalData::Instance().Open(folder / "preferences.db");
    }
    // The sink and the window makers capture `this` and live in process-wide state, so they must
    // go before the fixture does. The database is closed before its folder is deleted.
    ~BasicPracticeTest() override {
        log::removeErrorSink(sink);
        LessonUIManager::windowMakers = {};
        LocalData::Instance().Close();
        std::filesystem::remove_all(folder);
        Context::Reset();
    }
    std::unique_ptr<BackParkingRight> makeLesson() {
        LaunchData data;
        data.uiManager = &manager;
        data.cameraController = Handle<VehicleCameraController>(&camera);
        data.envData = std::shared_ptr<const BasicPracticeEnvData>(carPark());
        auto made = Lesson::Create<BackParkingRight>(data);
        manager.Init(made.get());
        made->Start();
        gradeWith(*made);
        return made;
    }
    void gradeWith(Lesson& lesson) {
        // With no part at all, as under Exam, or with an education part, the cast gives null and
        // nothing is handed over.
        if (auto* part = dynamic_cast<BasicPracticeExercise*>(lesson.subLesson.get())) part->gradedCar = &car;
    }
    void frames(Lesson& lesson, int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            // The scheduler is given the time the clock has just moved to, so beginFrame has to
            // come first. Two frames make 0.04 s of lesson time.
            Scheduler::main().setNow(Clock::main().time());
            world.update();
            lesson.Update();
            world.endFrame();
        }
    }

    std::filesystem::path folder;
    std::vector<int> results;
    std::vector<std::string> errors;
    int sink = 0;
    FakeScreen screen;
    testing::FakeCar car;
    scene::World world;
    LessonUIManager manager;
    // Built from `world`, so it must stay declared after it: members are initialised in
    // declaration order.
    VehicleCameraController& camera = world.activeScene().addRoot("Cameras").addComponent<VehicleCameraController>();
};

TEST_F(BasicPracticeTest, TheScreenFollowsTheGradeAndFinishingGivesItsPointsAtOnce) {
    auto lesson = makeLesson();
    EXPECT_EQ(camera.GetCameraType(), CameraType::OutVehicle) << "basic practice is watched from outside";
    const ui::Colour white{1, 1, 1, 1}, orange{0.92941177f, 0.5411765f, 0.14509805f, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* what;
        Vec3 middle;
        float yaw;
        std::string text;
        ui::Colour colour;
        bool finish;
        int points;
    };
    // The garage runs x 6..11.5 and z 18.75..21.25; a car in it faces the mouth, -x.
    for (const auto& c : {
             // The 8 degree case has the same middle as the first and keeps its wheels between the
             // walls, so the angle alone costs 20 points. Against one side, the left point is at z
             // 19.6 - 0.9 = 18.7, just past the wall at 18.75, while the left wheels at 18.8 are
             // still within. Half out, the rear wheels stand at x 7.5 but the front ones at 4.9,
             // short of the mouth at 6, so there is neither a button nor points.
             Case{"straight and centred", {8.75f, 0, 20}, -90, "完美停车区域", green, true, 100},
             Case{"turned 8 degrees", {8.75f, 0, 20}, -98, "进入停车区域", orange, true, 80},
             Case{"against one side", {8.75f, 0, 19.6f}, -90, "进入停车区域", orange, true, 80},
             Case{"half out of the mouth", {6.2f, 0, 20}, -90, "接近停车区域", white, false, 0},
             Case{"out in the lane", {2, 0, 20}, 0, "", {}, false, 0},
         }) {
        manager.SwitchTo(WindowType::MainWindow);  // as the result page's "重新开始" does
        lesson->ReStart();
        gradeWith(*lesson);
        place(car, c.middle, c.yaw);
        frames(*lesson, 2);
        EXPECT_EQ(screen.text, c.text) << c.what;
        if (!c.text.empty()) EXPECT_EQ(screen.colour, c.colour) << c.what;
        EXPECT_EQ(screen.finishShown, c.finish) << c.what;
        EXPECT_EQ(lesson->currentPoints, c.points) << c.what;
        if (!c.finish) continue;
        results.clear();
        // No frame is stepped between this call and the check, so a result window opened by a
        // delayed task would leave the list empty and fail.
        lesson->ForceFinish();
        EXPECT_EQ(results, std::vector<int>{c.points}) << c.what << ": the result opens with no delay";
    }
}

TEST_F(BasicPracticeTest, AnExamIsNotOfferedAndModeSwitchesMakeFreshParts) {
    Context::selectedMode = LessonMode::Exam;
    auto lesson = makeLesson();
    EXPECT_EQ(lesson->subLesson, nullptr);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Not supported mode: Exam"), errors.end());

    lesson->SwitchToExercise();
    auto* first = dynamic_cast<BasicPracticeExercise*>(lesson->subLesson.get());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->parking.has_value()) << "the exercise has its bay";
    EXPECT_FLOAT_EQ(first->parking->frontMiddle().x, 6);

    lesson->SwitchToEducation();
    EXPECT_NE(dynamic_cast<BackParkingRightEducation*>(lesson->subLesson.get()), nullptr);
    EXPECT_TRUE(screen.tipShown);
    EXPECT_FALSE(lesson->uiConfig->handBreakPolled);
    EXPECT_EQ(lesson->uiConfig->gear, GearEnum::Gear1);
    EXPECT_FALSE(lesson->uiConfig->showSceneViewIcon);
    EXPECT_FALSE(lesson->uiConfig->showSwitchCamera);

    LocalData::Instance().SetEduStartTipDisabled(true);
    lesson->SwitchToExercise();
    // Still true from the first education run unless cleared, so without this the last check could
    // not tell what the second switch did.
    screen.tipShown = false;
    lesson->SwitchToEducation();
    EXPECT_FALSE(screen.tipShown) << "the tip is switched off in the settings";
}

TEST(BayCornersTest, EveryBayFacesItsOpeningAndHoldsItsMiddle) {
    auto areas = carPark();
    struct Case {
        LessonType lesson;
        Vec3 front;   // the bay's front direction in the world
        Vec3 inside;  // a point well inside
    };
    // The side bays face along the aisle, and 7.3 is the pivot's 6 plus half of the 2.6 width. For
    // the right angled bay, the middle of the back edge to the middle of the front edge is (-4.76,
    // 2.75), which over its length of 5.5 gives (-0.866, 0.5); its corners average about (3,
    // -2.46) from the pivot, hence the inside point (9, -2.5).
    for (const auto& c : {Case{LessonType::BackParkingRight, {-1, 0, 0}, {9, 0, 20}},
                          Case{LessonType::BackParkingLeft, {1, 0, 0}, {-9, 0, 20}},
                          Case{LessonType::SideParkingRight, {0, 0, 1}, {7.3f, 0, -20}},
                          Case{LessonType::SideParkingLeft, {0, 0, 1}, {-7.3f, 0, -20}},
                          Case{LessonType::Xie60ParkingRight, {-0.866f, 0, 0.5f}, {9, 0, -2.5f}},
                          Case{LessonType::Xie60ParkingLeft, {0.866f, 0, 0.5f}, {-9, 0, -2.5f}}}) {
        auto corners = bayCorners(c.lesson, *areas);
        ASSERT_TRUE(corners.has_value());
        Parking bay((*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]);
        // Compares whole vectors, so a bay facing backwards fails with a length of 2, while 0.01
        // leaves about half a degree for the rounded directions.
        EXPECT_LT(glm::length(bay.frontDir() - c.front), 0.01f) << enumName(c.lesson);
        EXPECT_TRUE(bay.IsPointIn(c.inside)) << enumName(c.lesson);
    }
    // A lesson without a basic bay yields an empty optional, so callers must test it before
    // reading corners.
    EXPECT_FALSE(bayCorners(LessonType::DaoChe, *areas).has_value());
}

}  // namespace
}  // namespace vesk
