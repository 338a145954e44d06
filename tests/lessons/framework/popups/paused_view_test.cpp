/*
 * Drives the pause menu through real taps and finger events on a laid-out panel and checks what it
 * reports. The menu has two ways out: a callback, whose elements are gathered in order, and the
 * host interface, whose requests are logged by name. Some buttons use both, so those tests compare
 * both logs. Settings are checked in the shared store, which the base fixture opens afresh for
 * each test, so its values at the start are defaults. Scroll tests also call the menu's own update
 * by hand, after a frame has laid the page out.
 */
#include "lessons/framework/popups/paused_view.h"

#include "foundation/data/context.h"
#include "popup_fixture.h"

namespace vesk {
namespace {

using El = PausedView::Element;

/// The screen as the menu asks it; it stores the wheel-turns setting as the real one does.
struct Host : PausedViewHost {
    // Kept in call order, so one comparison checks which adjusters were opened, in what sequence
    // and how often.
    std::vector<std::string> asked;
    // Starts false, so finding it true later proves that the menu called the setter.
    bool routeShow = false;
    void ShowSeatModify(bool) override { asked.push_back("seat"); }
    void ShowRearMirrorModify(bool) override { asked.push_back("mirror"); }
    void StartMoveSteeringWheel() override { asked.push_back("wheel"); }
    bool GetSteeringRouteShow() override { return routeShow; }
    void SetSteeringRouteShow(bool show) override { routeShow = show; }
};

struct PausedViewTest : testing::PopupTest {
    Host host;
    PausedView* menu = nullptr;
    std::vector<El> reported;

    PausedViewTest() {
        // Taps are aimed at positions on the laid-out panel, so these sizes matter to the tests.
        // The 1600 by 860 content is centred and leaves a margin around it for the taps beside it,
        // and the setting groups together are taller than the page, which gives the scroll test
        // something to scroll.
        sheet(R"(
            .PausedViewRoot { position: absolute; left: 0; top: 0; width: 100%; height: 100%;
                              justify-content: center; align-items: center; }
            .PausedViewContent { flex-direction: row; width: 1600px; height: 860px; }
            .PausedViewLeftSideContainer { width: 320px; padding-top: 120px; }
            .PausedViewLeftSideHighlight { position: absolute; left: 24px; top: 120px; width: 272px; height: 104px; }
            .PausedViewLeftSideItem { height: 104px; margin-bottom: 16px; }
            .PausedViewMainContainer { flex-grow: 1; padding: 120px 48px 32px 48px; }
            .PausedViewScrollView { flex-grow: 1; flex-shrink: 1; flex-basis: 0; min-height: 0; overflow: hidden; }
            .PausedViewSettingBlock { flex-shrink: 0; padding-bottom: 32px; }
            .PausedViewSettingBlock_Title { height: 60px; flex-shrink: 0; }
            .PausedViewSettingBlock_Row, .PausedViewSettingBlock_Row2 { flex-shrink: 0; flex-direction: row; height: 240px; }
            .PausedViewSettingBlock_Row_Item { width: 500px; height: 120px; }
            .ToggleButton { flex-direction: row; height: 88px; }
            .ToggleButton--Item { width: 140px; height: 76px; }
            .PausedView_VehicleSetting_Button { width: 240px; height: 240px; }
            .PausedViewBottomContainer { flex-shrink: 0; flex-direction: row; height: 120px; }
            .AttitudeButton { width: 280px; height: 96px; }
            .PausedViewCloseBtn { position: absolute; right: 24px; top: 24px; width: 88px; height: 88px; }
        )");
        // The chapter is static and outlives the test, so the destructor sets it back to Invalid
        // for whichever test runs next.
        Context::selectedChapter = Chapter::K2;
        menu = &root.make<PausedView>(&host);
        menu->clickCallback = [this](El e) { reported.push_back(e); };
        frame();
        frame();
    }
    ~PausedViewTest() override { Context::selectedChapter = Chapter::Invalid; }

    // The name must exist somewhere below the menu, since callers use the reference at once, often
    // to search further inside it.
    ui::Element& named(const char* name) const {
        auto* e = menu->find(name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    // Matches on type as well as text, so another element showing the same words is not taken for
    // the side entry.
    ui::Element* sideItem(const char* text) const {
        return menu->findFirst(
            [text](const ui::Element& e) { return dynamic_cast<const LeftSideItem*>(&e) && e.text() == text; });
    }
    /// The page moved to `offset` while a finger holds it, and the frame's update.
    void holdPageAt(float offset) {
        menu->scrollView()->setScrollOffset(offset);
        frame();
        menu->Update();
        run(1000);
    }
};

TEST_F(PausedViewTest, ATapBesideTheContentOrOnTheCloseButtonResumesAndATapInsideDoesNot) {
    // The point lies in the margin outside the centred content. With the close button, the
    // content's last child, that makes two Resume reports; the two taps inside the content must
    // add none.
    tap(Vec2{20, 20});
    auto& content = named("Content");
    tap(content.child(content.childCount() - 1));
    tap(centre(named("Content")) + Vec2{0, 10});
    tap(named("LeftSideContainer"));
    EXPECT_EQ(reported, (std::vector<El>{El::Resume, El::Resume}));
}

TEST_F(PausedViewTest, TheThirdButtonFollowsChapterModeAndTeaching) {
    struct Case {
        Chapter chapter;
        LessonMode mode;
        LessonType lesson;
        const char* caption;
        bool visible;
        El reports;
    };
    // In K2 the button offers the next step of a ring: teaching leads to practice, practice to the
    // exam, and the exam back to teaching. BasicPractice has no exam, so it alternates between the
    // first two. The last two rows keep caption and target but hide the button.
    const Case cases[] = {
        {Chapter::BasicPractice, LessonMode::Education, LessonType::DaoChe, "开始练习", true, El::StartExercise},
        {Chapter::BasicPractice, LessonMode::Exercise, LessonType::DaoChe, "观看教学", true, El::StartEducation},
        {Chapter::K2, LessonMode::Education, LessonType::DaoChe, "开始练习", true, El::StartExercise},
        {Chapter::K2, LessonMode::Exercise, LessonType::DaoChe, "开始考试", true, El::StartExam},
        {Chapter::K2, LessonMode::Exam, LessonType::DaoChe, "观看教学", true, El::StartEducation},
        // The whole yard test has no demonstration: quit and restart remain.
        {Chapter::K2, LessonMode::Exam, LessonType::WuXiang, "观看教学", false, El::StartEducation},
        // Nor has a large-vehicle item.
        {Chapter::B2K2, LessonMode::Exam, LessonType::DaoChe, "观看教学", false, El::StartEducation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(static_cast<int>(c.lesson)));
        Context::selectedChapter = c.chapter;
        // One menu serves all the rows, so the reports of the row before must go before the next
        // comparison.
        reported.clear();
        menu->SetModeChapter(c.mode, c.chapter, c.lesson);
        frame();
        auto* third = menu->thirdButton();
        EXPECT_EQ(third->text(), c.caption);
        EXPECT_EQ(third->displayedInHierarchy(), c.visible);
        EXPECT_TRUE(menu->quitButton()->displayedInHierarchy());
        EXPECT_TRUE(menu->restartButton()->displayedInHierarchy());
        // A hidden button is not tapped, so the expected report of such a row is not compared.
        if (c.visible) {
            tap(*third);
            EXPECT_EQ(reported, std::vector<El>{c.reports});
        }
    }
}

TEST_F(PausedViewTest, TheVehicleButtonsOpenTheAdjustersAndResume) {
    // The order matters, as both lists below are compared in sequence.
    for (const char* caption : {"调节座椅", "调节后视镜", "调节小地图", "调节方向盘"}) {
        auto* button = menu->findFirst([caption](const ui::Element& e) {
            return dynamic_cast<const VehicleSettingButton*>(&e) && e.text() == caption;
        });
        ASSERT_NE(button, nullptr) << caption;
        tap(*button);
    }
    // Four taps give three host requests: the minimap is not asked of the host but reported
    // through the callback as ModifyMinimap, in place of the Resume that the other three send.
    EXPECT_EQ(host.asked, (std::vector<std::string>{"seat", "mirror", "wheel"}));
    EXPECT_EQ(reported, (std::vector<El>{El::Resume, El::Resume, El::ModifyMinimap, El::Resume}));
}

TEST_F(PausedViewTest, ToggleAndSliderWriteTheirSettings) {
    auto& settings = LocalData::Instance();
    menu->selectGroup(PausedView::PrivateElement::LeftSideAudSetting);
    frame();
    // Has to hold first, or the tap that switches the setting off would prove nothing.
    ASSERT_TRUE(settings.SteeringWheelAutoReturn());
    tap(*named("SteeringWheelToggle").find("CloseBtn"));
    EXPECT_FALSE(settings.SteeringWheelAutoReturn());
    tap(*named("SteeringWheelCircles").find("OpenBtn"));
    EXPECT_TRUE(host.routeShow) << "the wheel-turns toggle goes through the screen";
    menu->selectGroup(PausedView::PrivateElement::LeftSideAudioSetting);
    frame();
    tap(*named("ToggleForVehicleAudio").find("CloseBtn"));
    EXPECT_FALSE(settings.VehicleSoundFXOpened());

    // The cast to a reference throws if the named element is no slider, so the test fails here and
    // not on a wrong value later.
    auto& slider = dynamic_cast<ui::SettingSlider&>(named("SliderForVehicleAudio"));
    EXPECT_FLOAT_EQ(slider.value(), 0.8f) << "set from the stored volume";
    slider.setValue(0.25f);
    EXPECT_FLOAT_EQ(settings.VehicleSoundFXVolume(), 0.25f);
}

TEST_F(PausedViewTest, ASideEntryScrollsToItsGroupAndAScrolledPageMovesTheHighlight) {
    auto* sound = sideItem("声音设置");
    auto* vehicle = sideItem("车辆设置");
    auto* aids = sideItem("辅助设置");
    ASSERT_TRUE(sound && vehicle && aids);
    EXPECT_EQ(menu->highlightedItem(), vehicle) << "the vehicle group is selected at first";

    tap(*sound);
    run(1000);
    EXPECT_EQ(menu->highlightedItem(), sound);
    // Kept for the last step, which moves the page to its very end after the finger has gone.
    float maxScroll = menu->scrollView()->maxScroll();
    EXPECT_GT(menu->scrollView()->scrollOffset(), 0);
    auto light = menu->highlight()->worldBound();
    EXPECT_NEAR(light.y + light.height / 2, centre(*sound).y, 1) << "the highlight ends on the entry";

    // While a finger holds the page, the current group is the lowest whose top is under 300 units.
    finger(ui::PointerAction::Down, centre(*menu->scrollView()));
    holdPageAt(0);
    EXPECT_EQ(menu->highlightedItem(), vehicle);
    // Ten units either side of the limit pin it down. Scrolled to aidsTop - 300 + 10, the group's
    // top stands at 290, under 300, so it is current; at aidsTop - 300 - 10 it stands at 310 and
    // the group above it is.
    float aidsTop = named("AuxiliarySetting").layout().y;
    holdPageAt(aidsTop - PausedView::kCurrentGroupTop + 10);
    EXPECT_EQ(menu->highlightedItem(), aids);
    holdPageAt(aidsTop - PausedView::kCurrentGroupTop - 10);
    EXPECT_EQ(menu->highlightedItem(), vehicle);
    finger(ui::PointerAction::Up, centre(*menu->scrollView()));

    // A page that nobody holds moves nothing.
    holdPageAt(maxScroll);
    // The finger went up before this move, so although the page is now at its end, the highlight
    // stays where the last held position put it.
    EXPECT_EQ(menu->highlightedItem(), vehicle);
}

}  // namespace
}  // namespace vesk
