/*
 * Tests the free look around the yard in three layers. The joystick geometry and the walking step
 * are checked as plain functions with worked numbers. The screen is fed finger events and writes
 * each callback into one list, which fixes their order as well as their values. The window is
 * driven through its handlers, first without a screen and then joined to one, and is judged by its
 * camera targets, the stored mode and the scene's haze. The store must be open before a window is
 * shown, as the mode and height come from it.
 */
#include "engine/render/scene/lights.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"
#include "lessons/framework/scene_viewing/joy_stick.h"
#include "lessons/framework/scene_viewing/scene_viewing_ui.h"
#include "lessons/framework/scene_viewing/scene_viewing_window.h"
#include "popup_fixture.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/input/ui_config.h"

namespace vesk {
namespace {

TEST(JoyStickGeometry, TheKnobStaysInTheBaseAndSmallDeflectionsGiveNoDirection) {
    // Base radius 140, knob radius 60: 80 units of travel.
    struct Case {
        Vec2 finger;
        float strength;
        Vec2 knob;
        float angle;
    };
    // Strength is the finger's distance over the 80 units of travel, capped at 1. Angles run
    // clockwise from up, and y grows downwards. The finger at (-300, -300) is about 424 units out,
    // so the knob is held at 80 along the diagonal, 80 / 1.414 = 56.57 on each axis, at -45
    // degrees.
    const Case cases[] = {
        {{0, -40}, 0.5f, {0, -40}, 0},  // half way up
        {{80, 0}, 1, {80, 0}, 90},      // full right
        {{0, 400}, 1, {0, 80}, 180},    // far below: held at the rim
        {{-300, -300}, 1, {-56.57f, -56.57f}, -45},
        {{0, 0}, 0, {0, 0}, 0},  // no length: no direction
    };
    for (const auto& c : cases) {
        auto d = JoyStick::deflect(c.finger, 140, 60);
        EXPECT_NEAR(d.strength, c.strength, 1e-4f);
        EXPECT_NEAR(d.knobOffset.x, c.knob.x, 0.01f);
        EXPECT_NEAR(d.knobOffset.y, c.knob.y, 0.01f);
        // With no strength there is no direction, so the angle is left uncompared.
        if (c.strength > 0) EXPECT_NEAR(d.angle, c.angle, 1e-3f);
    }
}

struct ScreenTest : testing::PopupTest {
    SceneViewingUI* screen = nullptr;
    // One list for all the callbacks, so that a test sees how presses, directions, moves and zooms
    // follow one another.
    std::vector<std::string> heard;

    ScreenTest() {
        sheet(R"(
            .SceneViewing { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
            .ReturnButton { position: absolute; left: 48px; top: 40px; width: 160px; height: 96px; }
            .ModeSwitchButton { position: absolute; right: 48px; top: 40px; width: 400px; height: 96px; flex-direction: row; }
            .ToggleButton--Item { width: 190px; height: 88px; }
            .HeightSlider { position: absolute; right: 64px; top: 232px; width: 136px; height: 560px; }
            .HeightSlider_Slider { flex-grow: 1; width: 88px; }
            .JoyStick { position: absolute; left: 0; bottom: 0; width: 960px; height: 720px; }
            .JoyStickBG { position: absolute; width: 280px; height: 280px; }
            .JoyStickCenter { position: absolute; width: 120px; height: 120px; }
            .JoyStickArrow { position: absolute; width: 48px; height: 176px; }
        )");
        screen = &root.make<SceneViewingUI>();
        screen->pressCallback = [this](bool p) { heard.push_back(p ? "press" : "let go"); };
        // Rounded to whole degrees and whole percent, so the text does not depend on float noise:
        // half strength straight up reads "dir 0 50".
        screen->directionChangeCallback = [this](float a, float s) {
            heard.push_back("dir " + std::to_string(std::lround(a)) + " " + std::to_string(std::lround(s * 100)));
        };
        screen->moveCallback = [this](Vec3 d) {
            heard.push_back("move " + std::to_string(std::lround(d.x)) + " " + std::to_string(std::lround(d.y)));
        };
        screen->ZoomCallback = [this](float z, Vec2) { heard.push_back("zoom " + std::to_string(std::lround(z))); };
        screen->ViewModeChangeCallback = [this](SceneViewMode m) {
            heard.push_back("mode " + std::to_string(static_cast<int>(m)));
        };
        // The tests begin in first person, where the stick is shown. Switching by code reports
        // nothing, so the list is still empty when a test body starts.
        screen->SwitchViewModeTo(SceneViewMode::FirstPersion);
        frame();
        frame();
    }
    // Read from the current layout on each call, so a later call shows whether the base has come
    // back to its place.
    Vec2 stickRest() const { return centre(*screen->joystick()->background()); }
};

TEST_F(ScreenTest, TheStickRestsInTheLeftHalfAndASecondFingerOnItIsIgnored) {
    auto base = screen->joystick()->background()->worldBound();
    EXPECT_LT(base.right(), 960) << "wholly in the left half, for its tip";
    EXPECT_GT(1080 - base.y, 300) << "its top over 300 units above the bottom edge";
    Vec2 rest = stickRest();
    EXPECT_NEAR(rest.x, JoyStick::kRestX, 0.5f);

    finger(ui::PointerAction::Down, rest, 1);
    // Five of 80 units is a strength of about 0.06, and no direction is reported for it. The next
    // move, 40 units up, gives the 50 percent.
    finger(ui::PointerAction::Move, rest + Vec2{0, -5}, 1);  // inside the dead zone
    finger(ui::PointerAction::Move, rest + Vec2{0, -40}, 1);
    // Lands on the base, about 42 units from its centre, while the first finger holds the stick.
    // Its move from 30 to 100 across is the "move 70 0" expected below.
    finger(ui::PointerAction::Down, rest + Vec2{30, 30}, 2);
    finger(ui::PointerAction::Move, rest + Vec2{100, 30}, 2);
    finger(ui::PointerAction::Up, rest, 1);
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "dir 0 50", "move 70 0", "let go"}))
        << "the stick ignores the second finger, which turns the view instead";
    EXPECT_NEAR(stickRest().x, JoyStick::kRestX, 0.5f) << "back at rest";
}

TEST_F(ScreenTest, OneFingerTurnsTheViewAndAPinchZoomsOnlyFromAbove) {
    finger(ui::PointerAction::Down, {1000, 500}, 1);
    finger(ui::PointerAction::Move, {1010, 480}, 1);
    // From here two fingers are down, so the next move counts as a pinch and not as a turn of the
    // view; in first person it gives no report at all.
    finger(ui::PointerAction::Down, {1400, 500}, 2);
    finger(ui::PointerAction::Move, {1300, 500}, 2);
    finger(ui::PointerAction::Up, {1300, 500}, 2);
    finger(ui::PointerAction::Up, {1010, 480}, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"move 10 -20"})) << "pinching in first person does nothing";

    heard.clear();
    screen->SwitchViewModeTo(SceneViewMode::GodView);
    frame();
    EXPECT_FALSE(screen->joystick()->displayedInHierarchy());
    EXPECT_FALSE(screen->sliderRoot()->displayedInHierarchy());
    EXPECT_TRUE(screen->modeSwitchBtn()->isOpened());
    // Both fingers of the first half were lifted, so the pinch from above starts with nothing
    // tracked.
    finger(ui::PointerAction::Down, {1000, 500}, 1);
    finger(ui::PointerAction::Down, {1400, 500}, 2);
    finger(ui::PointerAction::Move, {1500, 500}, 2);  // first distance, no zoom yet
    finger(ui::PointerAction::Move, {1600, 500}, 2);  // 100 units apart more: zoom in by 10
    finger(ui::PointerAction::Up, {1600, 500}, 2);
    finger(ui::PointerAction::Move, {1100, 500}, 1);  // after a lift, nothing until the next press
    finger(ui::PointerAction::Up, {1100, 500}, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"zoom -10"}));
    EXPECT_EQ(screen->trackedPointers(), 0u);
}

TEST_F(ScreenTest, SwitchingByCodeReportsNothingAndTheSwitchReportsTheNewMode) {
    screen->SwitchViewModeTo(SceneViewMode::GodView);
    screen->SetHightValue(40);
    EXPECT_TRUE(heard.empty());
    // The switch stands open in the view from above, so its closing half is the one that leads
    // back to first person, mode 0.
    tap(*screen->modeSwitchBtn()->find("CloseBtn"));
    EXPECT_EQ(heard, (std::vector<std::string>{"mode 0"}));
}

/// The viewer's window over a rig of two free cameras, with no car (the walk starts behind the origin).
struct WindowTest : ::testing::Test {
    scene::World world;
    animation::VirtualCamera first, god;
    // Declared before the window, so it is destroyed after it.
    LessonUIManager manager;
    std::unique_ptr<SceneViewingWindow> window;
    std::filesystem::path folder;

    WindowTest() {
        char pattern[] = "/tmp/vesk-viewer-XXXXXX";
        folder = mkdtemp(pattern);
        LocalData::Instance().Open(folder / "preferences.db");
        auto& rig = world.activeScene().addRoot("Cameras").addComponent<VehicleCameraController>();
        // Set before the window is made, so a test can tell that showing the viewer leaves this
        // height alone.
        god.pose.position.y = 35;
        rig.sceneViewingCamera_FirstView = Handle<animation::VirtualCamera>(&first);
        rig.sceneViewingCamera_GodView = Handle<animation::VirtualCamera>(&god);
        world.update();
        // Made without a screen: the tests call the handlers that a screen would otherwise call.
        window = Window::Create<SceneViewingWindow>(manager);
    }
    ~WindowTest() override {
        // The window is released while the store is still open; the folder goes last, once the
        // store has closed its file.
        window->Release();
        LocalData::Instance().Close();
        std::filesystem::remove_all(folder);
    }
    // The two heights are the ends of the slider: 0 stands for low and 100 for high.
    void show(float low = 1, float high = 20) {
        auto config = UIConfig::CreateDefault();
        config->sceneViewLowHeight = low;
        config->sceneViewHighHeight = high;
        window->OnShow(config);
    }
};

TEST_F(WindowTest, TheWalkStartsBehindTheCarAndTheSliderShowsTheStoredHeight) {
    // Stored before showing, because the window takes its starting mode from the store.
    LocalData::Instance().SetSceneViewMode(SceneViewMode::FirstPersion);
    show();
    EXPECT_NEAR(first.pose.position.z, -SceneViewingWindow::kBehindCar, 1e-4f);
    EXPECT_NEAR(first.pose.position.y, 5, 1e-4f);
    EXPECT_NEAR(eulerFromQuat(first.pose.rotation).x, SceneViewingWindow::kStartPitch, 1e-3f);
    EXPECT_NEAR(god.pose.position.y, 35, 1e-4f) << "the top view keeps its own height";
    EXPECT_NEAR(god.pose.position.z, -SceneViewingWindow::kBehindCar, 1e-4f);
    EXPECT_TRUE(first.enabled());
    EXPECT_FALSE(god.enabled());

    // Height is low + value / 100 * (high - low), here 1 + 19 * value / 100. So 100 gives 20 and 0
    // gives 1, while 250 is cut to 100 first or it would give 48.5.
    window->onHeightChanged(100);
    EXPECT_FLOAT_EQ(window->firstViewTargetPos().y, 20);
    window->onHeightChanged(0);
    EXPECT_FLOAT_EQ(window->firstViewTargetPos().y, 1);
    window->onHeightChanged(250);
    EXPECT_FLOAT_EQ(window->firstViewTargetPos().y, 20) << "clamped";
}

TEST_F(WindowTest, DragsStopAtThePitchLimitsAndZoomsAtTenMetres) {
    show();
    // Both drags are far longer than the pitch range, so they end on its limits whatever the
    // starting pitch. A positive y raises the view towards level, a negative one tips it down.
    window->onPointMove({0, 1000, 0});
    EXPECT_FLOAT_EQ(window->firstViewTargetRot().x, 0) << "level";
    window->onPointMove({0, -1000, 0});
    EXPECT_FLOAT_EQ(window->firstViewTargetRot().x, SceneViewingWindow::kMaxPitch) << "straight down";
    // A tenth of a degree for each unit, against the drag: 100 to the right turns the heading by
    // -10.
    window->onPointMove({100, 0, 0});
    EXPECT_FLOAT_EQ(window->firstViewTargetRot().y, -10);

    window->onViewModeChanged(SceneViewMode::GodView);
    EXPECT_EQ(LocalData::Instance().SceneViewMode(), SceneViewMode::GodView);
    EXPECT_TRUE(god.enabled());
    // Zoom steps scale with the height over 35, so they shrink on the way down: 35, 25, about
    // 17.9, about 12.8, and then the limit holds at 10. The remaining steps must not get below it.
    for (int i = 0; i < 50; ++i) window->onZoom(-10, {});
    EXPECT_FLOAT_EQ(window->godViewTargetPos().y, SceneViewingWindow::kGodMinHeight);
    // At height 10 the step is 350 * 10 / 35 = 100, which takes the camera from 10 to 110.
    window->onZoom(350, {});
    EXPECT_FLOAT_EQ(window->godViewTargetPos().y, 110) << "no upper limit";
    Vec3 before = window->godViewTargetPos();
    window->onPointMove({100, 50, 0});
    // Dragging scales with height in the same way, so the ground keeps pace with the finger. At
    // 110 the factor is about 0.063: 100 units across move the target about 6.29 in x, and 50 down
    // move it about 3.14 in z.
    float s = 0.02f * 110 / 35;
    EXPECT_NEAR(window->godViewTargetPos().x, before.x - 100 * s, 1e-4f);
    EXPECT_NEAR(window->godViewTargetPos().z, before.z + 50 * s, 1e-4f);
}

TEST_F(WindowTest, ChoosingTheModeShownDoesNothing) {
    LocalData::Instance().SetSceneViewMode(SceneViewMode::GodView);
    show();
    // The store is changed behind the window, which still shows the view from above. If the
    // handler did any work for the mode already shown, it would write GodView over this.
    LocalData::Instance().SetSceneViewMode(SceneViewMode::FirstPersion);
    Vec3 godAt = god.pose.position;
    window->onViewModeChanged(SceneViewMode::GodView);
    EXPECT_EQ(LocalData::Instance().SceneViewMode(), SceneViewMode::FirstPersion) << "nothing stored";
    EXPECT_EQ(god.pose.position, godAt);
}

/// The same window with its screen on a panel, and the scene's haze.
struct WindowWithScreenTest : testing::PopupTest {
    scene::World world;
    animation::VirtualCamera first, god;
    LessonUIManager manager;
    SceneViewingUI* screen = nullptr;
    render::SceneLighting* lighting = nullptr;
    std::unique_ptr<SceneViewingWindow> window;

    WindowWithScreenTest() {
        auto& rig = world.activeScene().addRoot("Cameras").addComponent<VehicleCameraController>();
        god.pose.position.y = 35;
        rig.sceneViewingCamera_FirstView = Handle<animation::VirtualCamera>(&first);
        rig.sceneViewingCamera_GodView = Handle<animation::VirtualCamera>(&god);
        lighting = &world.activeScene().addRoot("Sky").addComponent<render::SceneLighting>();
        world.update();
        screen = &root.make<SceneViewingUI>();
        // Lays the screen out before the window is joined to it.
        frame();
        window = Window::Create<SceneViewingWindow>(manager, screen);
    }
    // Runs before the base destructor, so the window lets go while the panel and the store still
    // exist.
    ~WindowWithScreenTest() override { window->Release(); }
};

TEST_F(WindowWithScreenTest, TheSliderStartsAtTheStoredHeightAndTheHazeComesBackAsItWasOnLeaving) {
    LocalData::Instance().SetSceneViewMode(SceneViewMode::FirstPersion);
    window->Show(false, std::shared_ptr<UIConfig>(UIConfig::CreateDefault()));
    // The height of 5 lies 4 above the low end of a range of 19, from 1 to 20, so the slider
    // stands at about 21.05.
    EXPECT_NEAR(screen->slider()->value(), 4.0f / 19.0f * 100, 1e-3f);
    EXPECT_FALSE(lighting->environment.fog.enabled) << "no haze while looking about";

    // Goes through the slider itself, so this also covers the link from the screen to the window's
    // height handler.
    screen->slider()->setValue(100);
    EXPECT_FLOAT_EQ(window->firstViewTargetPos().y, 20);
    window->Hide(false);
    EXPECT_TRUE(lighting->environment.fog.enabled);

    // A lesson that cleared the haze itself finds it clear again.
    lighting->environment.fog.enabled = false;
    window->Show(false, std::shared_ptr<UIConfig>(UIConfig::CreateDefault()));
    // Hiding puts back the state found at showing. If it simply switched the haze on, the check
    // below would fail.
    window->Hide(false);
    EXPECT_FALSE(lighting->environment.fog.enabled);
}

TEST(SceneViewerWalk, TheTargetStopsAtTheYardBounds) {
    // A centre and half sizes, so x may run from -50 to 50.
    Bounds yard{{0, 0, 0}, {50, 10, 30}};
    Vec3 at{49, 5, 0};
    // A second at full stick to the right of a camera looking along +z.
    Vec3 next = SceneViewingWindow::walk(at, kForward, angleAxis(90, kUp), 1, 1, yard);
    // Full stick covers 6 units a second, so the step would reach 55 and is held at 50.
    EXPECT_FLOAT_EQ(next.x, 50);
    EXPECT_FLOAT_EQ(next.y, 5) << "walking never changes the height";
    // Looking straight down still walks along the flattened heading; unbounded in a road scene.
    Bounds open{{0, 0, 0}, {kInfinity, kInfinity, kInfinity}};
    Vec3 down = SceneViewingWindow::walk({0, 5, 0}, glm::normalize(Vec3{0, -1, 0.01f}), identityQuat(), 0.5f, 1, open);
    // Half stick for a second gives 3. The heading's flat part is only about 0.01 long and has to
    // be brought back to length one; without that the step would be about 0.03.
    EXPECT_NEAR(down.z, 3, 1e-3f);
}

}  // namespace
}  // namespace vesk
