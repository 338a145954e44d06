/*
 * Tests the opening flight in three steps: the overlay alone, the clip as a plain function of
 * time, and whole flights run frame by frame. The flights have no real clock: each step moves
 * Clock on by a sixtieth of a second, gives the scheduler that time and then updates the world. A
 * flight counts as over when its task is done, its object is inactive and its overlay is no longer
 * displayed.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/effects/opening_animation.h"
#include "lessons/framework/effects/opening_animation_ui.h"
#include "results_fixture.h"

namespace vesk {
namespace {

// Reads the inline style only and gives 0 when no translate is set, so a 0 alone does not show
// that one was written.
float offsetX(const ui::Element& e) {
    auto v = e.inlineStyle(ui::StyleProperty::Translate);
    return v ? std::get<ui::LengthPair>(*v).x.value : 0.0f;
}

struct OpeningOverlayTest : testing::PanelTest {
    OpeningAnimationUI& overlay = root.make<OpeningAnimationUI>();
    int taps = 0;

    OpeningOverlayTest() {
        sheet(
            ".OpeningAnimationRoot { position: absolute; left: 0; top: 0; width: 100%; height: 100%; "
            "flex-direction: row; justify-content: center; align-items: center; }");
        overlay.clickCallback = [this] { ++taps; };
        frame();
    }
};

TEST_F(OpeningOverlayTest, TheTitleHalvesStartHiddenAndPartSymmetrically) {
    EXPECT_EQ(overlay.finalTextA().text(), "开始");
    EXPECT_EQ(overlay.bottomText().text(), "点击任意位置跳过");
    EXPECT_FALSE(overlay.finalTextA().visibleInHierarchy());
    EXPECT_FALSE(overlay.finalTextB().visibleInHierarchy());

    overlay.SetLessonTitle("倒车入库");
    // The arguments are visibility, position and alpha. Position 1 moves the halves 960 units
    // apart from the middle in opposite directions, half of a 1920 panel, and position 0 brings
    // both to rest.
    overlay.SetFinalText(true, 1, 0.5f);
    frame();
    EXPECT_EQ(overlay.finalTextB().text(), "倒车入库");
    EXPECT_TRUE(overlay.finalTextA().visibleInHierarchy());
    EXPECT_FLOAT_EQ(offsetX(overlay.finalTextA()), -960);
    EXPECT_FLOAT_EQ(offsetX(overlay.finalTextB()), 960);
    EXPECT_FLOAT_EQ(overlay.finalTextB().style().colour(ui::StyleProperty::Color).a, 0.5f);
    // The outline has its own colour, so it must fade along with the text or it would stay behind
    // as an empty shape.
    EXPECT_FLOAT_EQ(overlay.finalTextB().style().colour(ui::StyleProperty::TextOutlineColor).a, 0.5f);

    overlay.SetFinalText(true, 0, 0);
    frame();
    EXPECT_FLOAT_EQ(offsetX(overlay.finalTextA()), 0);
    EXPECT_FLOAT_EQ(overlay.finalTextA().style().colour(ui::StyleProperty::Color).a, 0);
    // Fading changes the alpha alone; the red part keeps its value.
    EXPECT_FLOAT_EQ(overlay.finalTextA().style().colour(ui::StyleProperty::Color).r, 0.9f);
}

TEST_F(OpeningOverlayTest, ATapAnywhereReportsOnceAndTheCoverFollowsTheFlight) {
    overlay.SetFinalText(true, 0, 1);
    frame();
    // One tap lands on the title and one near the corner. A total of 2 shows that the title
    // neither swallows its tap nor reports it twice.
    tap(centre(overlay.finalTextA()));
    tap({40, 40});
    EXPECT_EQ(taps, 2);
    overlay.balck(0.25f);
    frame();
    EXPECT_FLOAT_EQ(overlay.style().colour(ui::StyleProperty::BackgroundColor).a, 0.25f);
}

TEST(DefaultClipTest, TheFlightUncoversRunsTheWholeTrackAndPartsTheTitleAtTheEnd) {
    // The clip writes the state of one moment into the component's fields, so it can be sampled
    // without a scene, panel or clock.
    OpeningAnimation flight;
    OpeningAnimation::DefaultClip(flight, 0);
    EXPECT_FLOAT_EQ(flight.screenBlack, 1);
    EXPECT_FLOAT_EQ(flight.progress, 0);
    EXPECT_FALSE(flight.finalTextVisible);
    OpeningAnimation::DefaultClip(flight, 4.5f);
    EXPECT_FLOAT_EQ(flight.screenBlack, 0);
    EXPECT_TRUE(flight.finalTextVisible);
    EXPECT_FLOAT_EQ(flight.finalPosition, 0) << "the halves meet in the middle";
    EXPECT_FLOAT_EQ(flight.finalTextAlpha, 1);
    OpeningAnimation::DefaultClip(flight, OpeningAnimation::kDefaultSeconds);
    EXPECT_FLOAT_EQ(flight.progress, 1) << "the flight must end by itself";
    EXPECT_NEAR(flight.finalTextAlpha, 0, 1e-4f);
}

// With no track in the scene the flight ends at once, and its object and overlay go with it.
TEST(OpeningFlightTest, WithoutATrackTheFlightEndsAndTakesItsOverlayAway) {
    ui::testing::SquareText text;
    ui::Panel panel;
    panel.setTextEngine(&text);
    auto& overlay = panel.createDocument("flight").root().make<OpeningAnimationUI>();
    scene::World world;
    auto& object = world.activeScene().addRoot("OpeningAnimation");
    auto& flight = object.addComponent<OpeningAnimation>();
    flight.ui = &overlay;
    world.update();
    auto done = flight.StartAnim(LessonType::DaoChe);
    // The bound of five frames turns a flight that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < 5 && !done.done(); ++i) {
        Clock::main().beginFrame(1.0 / 60);
        Scheduler::main().setNow(Clock::main().time());
        world.update();
    }
    EXPECT_TRUE(done.done());
    EXPECT_FALSE(object.activeSelf());
    panel.update(0);
    EXPECT_FALSE(overlay.displayedInHierarchy());
    // Destroyed elements are released here, so this stays behind the last use of overlay.
    ui::deleteDestroyed();
}

// A flight over a real track. The references are initialised from members declared above them, so
// the order of declaration matters.
struct FlightTest : ::testing::Test {
    ui::testing::SquareText text;
    ui::Panel panel;
    OpeningAnimationUI& overlay = panel.createDocument("flight").root().make<OpeningAnimationUI>();
    scene::World world;
    scene::SceneObject& object = world.activeScene().addRoot("OpeningAnimation");
    OpeningAnimation& flight = object.addComponent<OpeningAnimation>();

    FlightTest() {
        panel.setTextEngine(&text);
        flight.ui = &overlay;
        // The flight is told only the lesson type, so it has to find its track in the scene
        // through these object names.
        auto& item = world.activeScene().addRoot("Environment").addChild("SpawnPoints").addChild("DaoChe");
        const std::vector<Vec3> points{{0, 30, -60}, {0, 10, -20}, {0, 3, -6}};
        item.addChild("AnimTrack").addComponent<AnimTrackPath>().path =
            std::make_shared<animation::Spline>(animation::Spline::fromPoints(points, false));
        item.addChild("AnimAim");
        world.update();
    }
    ~FlightTest() override { ui::deleteDestroyed(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(1.0 / 60);
            // The scheduler must have the new time before the world updates, or waiting coroutines
            // would run on the previous frame's time.
            Scheduler::main().setNow(Clock::main().time());
            world.update();
        }
    }
};

TEST_F(FlightTest, ATapEndsTheFlightAtTheNextFrameAndTakesTheOverlayAway) {
    auto done = flight.StartAnim(LessonType::DaoChe);
    frames(30);
    ASSERT_TRUE(flight.isAnimating());
    EXPECT_GT(flight.progress, 0);
    // The fixture sets no callback, so this one comes from StartAnim; calling it stands in for a
    // tap.
    overlay.clickCallback();
    frames(1);
    EXPECT_TRUE(done.done());
    EXPECT_FALSE(object.activeSelf());
    panel.update(0);
    EXPECT_FALSE(overlay.displayedInHierarchy());
}

TEST_F(FlightTest, UntouchedTheFlightEndsWhenItsClipReachesTheEndOfTheTrack) {
    auto done = flight.StartAnim(LessonType::DaoChe);
    // Stops 10 frames, a sixth of a second, before the end of the clip; the next 20 frames go as
    // far past it.
    frames(static_cast<int>(OpeningAnimation::kDefaultSeconds * 60) - 10);
    EXPECT_FALSE(done.done());
    frames(20);
    EXPECT_TRUE(done.done());
    EXPECT_FLOAT_EQ(flight.progress, 1);
}

TEST(FlightTitleTest, AnExamSiteIsTitledExamAndTheWholeTestFliesTheWuXiangTrack) {
    // The selected chapter is global state that Title reads. It is put back by hand below, which
    // works because EXPECT, unlike ASSERT, does not leave the test early.
    auto chapter = Context::selectedChapter;
    Context::selectedChapter = Chapter::K2RealEnv;
    EXPECT_EQ(OpeningAnimation::Title(LessonType::K2RealEnv), "考试");
    Context::selectedChapter = Chapter::K3;
    EXPECT_EQ(OpeningAnimation::Title(LessonType::StartToGo), "");
    Context::selectedChapter = chapter;
    EXPECT_EQ(OpeningAnimation::TrackName(LessonType::K2RealEnv), "WuXiang");
    EXPECT_EQ(OpeningAnimation::TrackName(LessonType::QuXian), "QuXian");
}

}  // namespace
}  // namespace vesk
