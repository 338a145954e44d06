/*
 * Drives the alert, toast and dialog through their static calls and reads the outcome from the
 * views attached to them. A request goes in through Show, an attached view displays it, frames
 * advance layout and animation, and a tap on a button's centre runs its callback. The forms keep
 * their state outside any fixture, so it has to be reset around each test that uses them. The last
 * two tests need no such reset: they build a popup and a dimming layer directly in the panel.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "foundation/ui/popup_host.h"
#include "foundation/ui/popups.h"
#include "kit_fixture.h"

namespace vesk::ui {
namespace {

using testing::KitTest;

// The sheet stretches the alert and dialog views over the whole panel and centres their content,
// which leaves the corners as bare background. The toast's 0.25 s fade also counts in the stack
// test: an item stays in the container until the fade is over.
struct PopupTest : KitTest {
    PopupTest() {
        Alert::Reset();
        PopupMessage::Reset();
        PopupWindow::Reset();
        sheet(R"(
            AlertView, PopupWindowView { position: absolute; left: 0; top: 0; width: 100%; height: 100%;
                                         justify-content: center; align-items: center; }
            .AttitudeButton { width: 240px; height: 96px; }
            .PopupMessageItem { height: 60px; margin-bottom: 16px; opacity: 0; transition: opacity 0.25s linear; }
            .PopupMessageItem_Show { opacity: 1; }
        )");
    }
    // Runs before the base destroys the panel, so the forms are reset while the attached views
    // still exist.
    ~PopupTest() override {
        Alert::Reset();
        PopupMessage::Reset();
        PopupWindow::Reset();
    }
};

TEST_F(PopupTest, AnAlertCallbackMayRaiseTheNextAlert) {
    auto& view = root.make<AlertView>();
    Alert::Attach(view);
    std::vector<std::string> said;
    Alert::Show(
        "第一条", "取消", "继续", false, [&] { said.push_back("left"); },
        [&] {
            said.push_back("first");
            // Raised while the first alert's callback is still running, so closing the first must
            // not take the second down with it. This overload has one button, which is why the
            // left one is expected to be gone afterwards.
            Alert::Show("第二条", "好的", false, [&] { said.push_back("second"); });
        });
    frame();
    tap(centre(view.rightBtn()));
    frame();
    // One tap runs one callback: the second alert's own must wait for a tap of its own.
    EXPECT_EQ(said, std::vector<std::string>{"first"});
    EXPECT_TRUE(view.displayedInHierarchy()) << "the second alert stays up";
    EXPECT_EQ(view.message().text(), "第二条");
    EXPECT_FALSE(view.leftBtn().displayedInHierarchy());

    tap(centre(view.rightBtn()));
    frame();
    EXPECT_EQ(said, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(view.displayedInHierarchy());
}

TEST_F(PopupTest, ATapOnTheBackgroundCountsAsThePositiveButtonOnlyWhenAllowed) {
    auto& view = root.make<AlertView>();
    Alert::Attach(view);
    std::string ran;
    Alert::Show("消息", "左", "右", true, [&] { ran += "L"; }, [&] { ran += "R"; });
    frame();
    // Near the top left corner, well away from the centred box, so the tap reaches the background.
    tap({20, 20});
    frame();
    EXPECT_EQ(ran, "R");
    EXPECT_FALSE(view.displayedInHierarchy());

    Alert::Show("消息", "左", "右", false, [&] { ran += "L"; }, [&] { ran += "R"; });
    frame();
    tap({20, 20});
    frame();
    // The "R" is left from the first half; the second tap has added nothing.
    EXPECT_EQ(ran, "R");
    EXPECT_TRUE(view.displayedInHierarchy());
}

TEST_F(PopupTest, ARequestBeforeTheHostStartsWaitsAndOnlyTheLatestIsShown) {
    std::string ran;
    Alert::Show("早", "好", false, [&] { ran += "early"; });
    // No view is attached yet, so this request replaces the waiting one, whose callback is then
    // never run.
    Alert::Show("晚", "好", false, [&] { ran += "late"; });
    auto& view = root.make<AlertView>();
    Alert::Attach(view);
    frame();
    EXPECT_EQ(view.message().text(), "晚");
    tap(centre(view.rightBtn()));
    EXPECT_EQ(ran, "late");
}

TEST_F(PopupTest, EachFormMakesItsHostOnceHoweverManyRequestsComeBeforeItStarts) {
    scene::World world;
    // Hosts live in the kept scene, so the count is taken there.
    auto hosts = [&] { return world.keptScene().findComponents<PopupHost>().size(); };
    Alert::Show("一", "好", false, nullptr);
    Alert::Show("二", "左", "右", false, nullptr, nullptr);
    PopupMessage::Show("一");
    PopupMessage::Show("二");
    PopupWindow::Show("标题", "内容", nullptr, nullptr);
    PopupWindow::Show("标题", "内容", nullptr, nullptr);
    // One host for each of the three forms, although none has started yet and each form was asked
    // twice.
    EXPECT_EQ(hosts(), 3u);
    world.update();  // the hosts start; with no screen they find no view
    world.endFrame();
    Alert::Show("三", "好", false, nullptr);
    EXPECT_EQ(hosts(), 3u);
}

TEST_F(PopupTest, AToastLeavesAfter1500MsAndTheStackMovesUp) {
    auto& view = root.make<PopupMessageView>();
    PopupMessage::Attach(view);
    frame();
    PopupMessage::Show("一");
    // Counting from the first toast: it leaves at 1500 ms and its fade ends at 1750; the second
    // comes at 500, leaves at 2000 and is gone at 2250. The checks fall at about 600, 1900 and
    // 2800 ms, clear of those edges.
    run(500);
    PopupMessage::Show("二");
    run(100);
    ASSERT_EQ(view.container().childCount(), 2u);
    // Held by reference to prove later that the same element moved up, rather than a new one being
    // filled with its text.
    Element& second = view.container().child(1);
    float secondY = second.layout().y;

    run(1300);  // the first toast has left and its fade has ended; the second is still up
    ASSERT_EQ(view.container().childCount(), 1u);
    EXPECT_EQ(&view.container().child(0), &second);
    EXPECT_LT(second.layout().y, secondY);
    EXPECT_EQ(view.cached(), 1u);

    run(900);
    EXPECT_EQ(view.container().childCount(), 0u);
    EXPECT_EQ(view.cached(), 2u);

    PopupMessage::Show("三");  // a cached item comes back
    EXPECT_EQ(view.cached(), 1u);
    EXPECT_EQ(view.container().childCount(), 1u);
}

TEST_F(PopupTest, TheDialogsButtonsCallTheirOwnCallbacksThroughACopy) {
    auto& view = root.make<PopupWindowView>();
    PopupWindow::Attach(view);
    std::string ran;
    PopupWindow::Show(
        "标题", "内容",
        [&] {
            ran += "ok;";
            // Replaces the callbacks while the old one runs; the new dialog must stay up.
            PopupWindow::Show("第二", "内容", [&] { ran += "second ok;"; }, [&] { ran += "second cancel;"; });
        },
        [&] { ran += "cancel;"; });
    EXPECT_TRUE(PopupWindow::isShow());
    // Lets the slide settle, so that the button is tapped where it comes to rest.
    run(500);
    EXPECT_NEAR(view.content().style().pair(StyleProperty::Translate).y.value, 0, 0.01);

    tap(centre(view.agreeBtn()));
    frame();
    EXPECT_EQ(ran, "ok;");
    EXPECT_TRUE(PopupWindow::isShow());
    EXPECT_TRUE(view.visibleInHierarchy());
    EXPECT_EQ(view.title().text(), "第二");

    run(500);
    tap(centre(view.cancelBtn()));
    frame();
    // The cancel callback is the second dialog's; the first dialog's "cancel;" went away with the
    // replacement.
    EXPECT_EQ(ran, "ok;second cancel;");
    EXPECT_FALSE(PopupWindow::isShow());
    EXPECT_FALSE(view.visibleInHierarchy());

    // Without callbacks a button still closes the dialog.
    PopupWindow::Show("标题", "内容", nullptr, nullptr);
    run(500);
    tap(centre(view.agreeBtn()));
    EXPECT_FALSE(PopupWindow::isShow());
}

TEST_F(PopupTest, TheDialogSlidesInFromOffScreen) {
    auto& view = root.make<PopupWindowView>();
    PopupWindow::Attach(view);
    PopupWindow::Show("标题", "内容", nullptr, nullptr);
    // Read before any frame has run, so the starting place must have been set inline by Show
    // itself.
    auto start = view.content().inlineStyle(StyleProperty::Translate);
    ASSERT_TRUE(start);
    EXPECT_FLOAT_EQ(std::get<LengthPair>(*start).y.value, PopupWindowView::kHiddenY);
    // The content rests at 0, so the largest y over these 30 frames, half a second, tells whether
    // it went past its place.
    float lowest = 0;
    for (int i = 0; i < 30; ++i) {
        frame(1.0 / 60);
        lowest = std::max(lowest, view.content().style().pair(StyleProperty::Translate).y.value);
    }
    EXPECT_GT(lowest, 0.5f) << "the slide overshoots before it settles";
    EXPECT_TRUE(view.hasClass(PopupWindowView::kShowedUss));
}

}  // namespace
}  // namespace vesk::ui

namespace vesk::ui {
namespace {

using testing::KitTest;

TEST_F(KitTest, APopupWithADelayEntersLateAndDarkensItsBackground220MsAfterItsContent) {
    auto& popup = root.make<PopupViewBase>();
    popup.setAttribute("style", "width: 400px; height: 300px");
    popup.showDelay = 100;
    frame();  // the first layout plays the entrance
    EXPECT_EQ(popup.style().visibility(), Visibility::Hidden);
    // The content fades from 100 to 300 ms and the background starts at 100 + 220 = 320. The
    // checks at 150, 280, 340 and 740 ms fall inside the fade, before the background, after the
    // fade and after everything.
    run(150);
    EXPECT_EQ(popup.style().visibility(), Visibility::Visible);
    EXPECT_GT(popup.content().style().opacity(), 0);
    EXPECT_LT(popup.content().style().opacity(), 1);
    run(130);  // the background stays clear until 320 ms
    EXPECT_EQ(popup.style().colour(StyleProperty::BackgroundColor).a, 0);
    run(60);  // the content is done at 300 ms
    EXPECT_FALSE(popup.content().inlineStyle(StyleProperty::Opacity)) << "the sheet's opacity is back";
    run(400);
    EXPECT_NEAR(popup.style().colour(StyleProperty::BackgroundColor).a, PopupViewBase::kBackgroundAlpha, 0.01);

    // With the last two flags false neither animation runs, so no inline colour or opacity appears
    // even after 600 ms.
    auto& still = root.make<PopupViewBase>(true, false, false);
    still.setAttribute("style", "width: 400px; height: 300px");
    frame();
    run(600);
    EXPECT_FALSE(still.inlineStyle(StyleProperty::BackgroundColor));
    EXPECT_FALSE(still.content().inlineStyle(StyleProperty::Opacity));
}

TEST_F(KitTest, ADimmingLayerAskedToFadeInBeforeItsLayoutWaitsForIt) {
    auto& dim = root.make<FadableBackgroundView>(0.6f);
    dim.Show(true, true, 1);
    // The layer is made clear at once, before its first layout, so that it cannot flash at full
    // strength while it waits.
    EXPECT_EQ(std::get<Colour>(*dim.inlineStyle(StyleProperty::BackgroundColor)).a, 0);
    frame();
    run(1100);
    EXPECT_NEAR(dim.style().colour(StyleProperty::BackgroundColor).a, 0.6f, 0.01);
    dim.Show(false, false, 0);
    frame();
    EXPECT_EQ(dim.style().colour(StyleProperty::BackgroundColor).a, 0) << "hidden at once";
}

}  // namespace
}  // namespace vesk::ui
