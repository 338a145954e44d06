/*
 * Checks two pickers by tapping them: a grid of routes with one marked as current, and a choice of
 * lesson mode. The route tests share a helper that builds the picker on its first call and reuses
 * it afterwards, because a first opening has to wait for a layout while later ones do not. Choices
 * are gathered in lists, so a report too many shows up as well as a missing one. Tests that need
 * no layout build the element alone, without a panel.
 */
#include "lessons/framework/popups/mode_select_view.h"
#include "lessons/framework/popups/route_select_view.h"
#include "lessons/framework/popups/view_display.h"
#include "popup_fixture.h"

namespace vesk {
namespace {

struct RouteTest : testing::PopupTest {
    RouteSelectView* picker = nullptr;
    std::vector<int> chosen;

    RouteTest() {
        sheet(R"(
            .RSView { position: absolute; left: 0; top: 0; width: 100%; height: 100%;
                      justify-content: center; align-items: center; }
            .RSContent { width: 1120px; align-items: center; }
            .RSColseBtn { position: absolute; right: 24px; top: 24px; width: 88px; height: 88px; }
            .RSBtnRow { flex-direction: row; }
            .RSBtn { width: 224px; height: 128px; }
        )");
    }
    // The data is set before the picker is shown, and one frame follows so that the buttons have
    // positions to tap. The caller says which route is current each time.
    void open(std::vector<std::string> captions, int current) {
        if (!picker) {
            picker = &root.make<RouteSelectView>();
            picker->itemSelectCallback = [this](int i) { chosen.push_back(i); };
        }
        picker->Set(std::make_shared<RouteSelectData>(RouteSelectData{std::move(captions), {}, current}));
        picker->Show(true);
        frame();
    }
    // Collected anew on each call, because opening the picker again rebuilds its buttons and
    // pointers from an earlier opening no longer count.
    std::vector<RouteSelectButton*> buttons() const {
        std::vector<RouteSelectButton*> out;
        picker->btnContainer()->forEachDescendant([&](ui::Element& e) {
            if (auto* b = dynamic_cast<RouteSelectButton*>(&e)) out.push_back(b);
        });
        return out;
    }
    bool shown() const { return picker->displayedInHierarchy(); }
};

TEST_F(RouteTest, TheGridHasFourToARowAndPlaceholdersOnlyUnderAFullRow) {
    struct Case {
        int routes;
        std::size_t rows;
        int placeholders;
    };
    // Rows are the routes divided by four, rounded up. Six routes make 4 + 2, so two placeholders
    // fill the second row; nine make 4 + 4 + 1 and need three. Two routes need none, since a
    // single short row is left short.
    for (auto c : {Case{2, 1, 0}, Case{4, 1, 0}, Case{6, 2, 2}, Case{9, 3, 3}}) {
        SCOPED_TRACE(c.routes);
        std::vector<std::string> captions;
        for (int i = 0; i < c.routes; ++i) captions.push_back("线路" + std::to_string(i + 1));
        open(captions, 1);
        frame();
        auto* grid = picker->btnContainer();
        // The same picker is opened for each case, so this also shows that the rows of the case
        // before were removed and not added to.
        EXPECT_EQ(grid->childCount(), c.rows);
        int dummies = 0;
        grid->forEachDescendant([&](ui::Element& e) {
            if (e.name() == "Dummy") {
                ++dummies;
                EXPECT_FALSE(e.visibleInHierarchy());
            }
        });
        EXPECT_EQ(dummies, c.placeholders);
        auto all = buttons();
        ASSERT_EQ(all.size(), static_cast<std::size_t>(c.routes));
        for (auto* b : all) EXPECT_EQ(b->isSelected(), b->index() == 1);
        EXPECT_TRUE(all[1]->hasClass(RouteSelectButton::SelectedUSS));
    }
}

TEST_F(RouteTest, ANewRouteIsReportedAndTheMarkedOneOnlyCloses) {
    open({"左库", "右库"}, 0);
    EXPECT_TRUE(shown()) << "the first opening shows after the first layout";
    tap(*buttons()[0]);
    // Closing takes some time, so the picker is looked at after 400 ms, about 24 frames, and not
    // straight after the tap.
    run(400);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(shown());

    open({"左库", "右库"}, 0);
    EXPECT_TRUE(shown()) << "a later opening shows at once";
    tap(*buttons()[1]);
    run(400);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(shown());

    // Route 1 is now the current one, so the mark has to move to it from route 0.
    open({"左库", "右库"}, 1);
    EXPECT_TRUE(buttons()[1]->isSelected()) << "rebuilt from the current selection";
    tap(*picker->find("CloseBtn"));
    run(400);
    EXPECT_FALSE(shown());
    open({"左库", "右库"}, 1);
    tap(Vec2{20, 20});
    run(400);
    EXPECT_FALSE(shown());
    EXPECT_EQ(chosen, std::vector<int>{1}) << "closing reports nothing";
}

TEST_F(RouteTest, ShowingBeforeTheFirstLayoutWaitsForIt) {
    // Made directly, because the helper would run a frame and the state before the first layout
    // could not be seen.
    picker = &root.make<RouteSelectView>();
    picker->Show(false);
    EXPECT_FALSE(picker->IsInited());
    frame();
    EXPECT_TRUE(picker->hasClass(RouteSelectView::ShowUSS));
    EXPECT_TRUE(shown());
}

TEST(RouteButton, TheSubTextAndIconFollowWhatIsSet) {
    RouteSelectButton b;
    b.Set("左库", std::string("近"), 0, true);
    ASSERT_NE(b.subTextLabel(), nullptr);
    EXPECT_EQ(b.subTextLabel()->text(), "近");
    ASSERT_NE(b.selectedIcon(), nullptr);
    // The second call reuses the button. Its label and icon still exist, so they are looked up
    // again and must be hidden, not gone.
    b.Set("左库", std::nullopt, 0, false);
    EXPECT_FALSE(isDisplayed(*b.subTextLabel()));
    EXPECT_FALSE(isDisplayed(*b.selectedIcon()));
    EXPECT_FALSE(b.hasClass(RouteSelectButton::SelectedUSS));
}

struct ModeTest : testing::PopupTest {
    ModeTest() {
        sheet(R"(
            .ModeSelect { position: absolute; left: 0; top: 0; width: 100%; height: 100%;
                          justify-content: center; align-items: center; }
            .ModeSelect_BtnsContainer { flex-direction: row; }
            .AttitudeButton { width: 320px; height: 96px; }
        )");
    }
};

TEST_F(ModeTest, TwoButtonsReportOnceAndALaterRequestTakesTheCallback) {
    auto& popup = root.make<ModeSelectView>();
    std::vector<std::string> heard;
    popup.SetCallback([&](LessonMode m) { heard.push_back("first " + std::to_string(static_cast<int>(m))); });
    // Replaces the first callback before any choice is made, so one tap must give a single entry
    // from the second.
    popup.SetCallback([&](LessonMode m) { heard.push_back("second " + std::to_string(static_cast<int>(m))); });
    run(600);
    EXPECT_EQ(popup.examBtn(), nullptr);
    EXPECT_EQ(popup.eduBtn()->text(), "观看教学");
    EXPECT_EQ(popup.eduBtn()->attitude(), ui::Attitude::Positive);
    EXPECT_EQ(popup.exerciseBtn()->attitude(), ui::Attitude::Negative);

    tap(Vec2{20, 20});
    EXPECT_TRUE(heard.empty()) << "a tap beside the buttons does nothing";
    tap(*popup.exerciseBtn());
    frame();
    // The 1 is the numeric value of LessonMode::Exercise, the mode of the button tapped.
    EXPECT_EQ(heard, std::vector<std::string>{"second 1"});
    EXPECT_FALSE(popup.displayedInHierarchy());
}

TEST(ModeSelect, TheExamChoiceExistsOnlyWhenAsked) {
    ModeSelectView withExam(true);
    ASSERT_NE(withExam.examBtn(), nullptr);
    // Starts as Invalid, so reading Exam afterwards proves that the callback ran.
    LessonMode got = LessonMode::Invalid;
    withExam.SetCallback([&](LessonMode m) { got = m; });
    withExam.onModeSelect(LessonMode::Exam);
    EXPECT_EQ(got, LessonMode::Exam);
}

}  // namespace
}  // namespace vesk
