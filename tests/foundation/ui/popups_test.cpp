#include <gtest/gtest.h>

#include "foundation/ui/popups.h"
#include "kit_fixture.h"

namespace vesk::ui {
namespace {

using testing::KitTest;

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
            Alert::Show("第二条", "好的", false, [&] { said.push_back("second"); });
        });
    frame();
    tap(centre(view.rightBtn()));
    frame();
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
    tap({20, 20});
    frame();
    EXPECT_EQ(ran, "R");
    EXPECT_FALSE(view.displayedInHierarchy());

    Alert::Show("消息", "左", "右", false, [&] { ran += "L"; }, [&] { ran += "R"; });
    frame();
    tap({20, 20});
    frame();
    EXPECT_EQ(ran, "R");
    EXPECT_TRUE(view.displayedInHierarchy());
}

TEST_F(PopupTest, ARequestBeforeTheHostStartsWaitsAndOnlyTheLatestIsShown) {
    std::string ran;
    Alert::Show("早", "好", false, [&] { ran += "early"; });
    Alert::Show("晚", "好", false, [&] { ran += "late"; });
    auto& view = root.make<AlertView>();
    Alert::Attach(view);
    frame();
    EXPECT_EQ(view.message().text(), "晚");
    tap(centre(view.rightBtn()));
    EXPECT_EQ(ran, "late");
}

TEST_F(PopupTest, AToastLeavesAfter1500MsAndTheStackMovesUp) {
    auto& view = root.make<PopupMessageView>();
    PopupMessage::Attach(view);
    frame();
    PopupMessage::Show("一");
    run(500);
    PopupMessage::Show("二");
    run(100);
    ASSERT_EQ(view.container().childCount(), 2u);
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
    EXPECT_EQ(ran, "ok;second cancel;");
    EXPECT_FALSE(PopupWindow::isShow());
    EXPECT_FALSE(view.visibleInHierarchy());

    PopupWindow::Show("标题", "内容", nullptr, nullptr);
    run(500);
    tap(centre(view.agreeBtn()));
    EXPECT_FALSE(PopupWindow::isShow());
}

TEST_F(PopupTest, TheDialogSlidesInFromOffScreen) {
    auto& view = root.make<PopupWindowView>();
    PopupWindow::Attach(view);
    PopupWindow::Show("标题", "内容", nullptr, nullptr);
    auto start = view.content().inlineStyle(StyleProperty::Translate);
    ASSERT_TRUE(start);
    EXPECT_FLOAT_EQ(std::get<LengthPair>(*start).y.value, PopupWindowView::kHiddenY);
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
