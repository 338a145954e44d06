/*
 * Drives a scroll view and a list through a panel with made-up finger and wheel input, and checks
 * the offsets, clicks, row bindings and selection that result. Both fixtures lay their widget out
 * with frame() before any input, since picking and scroll ranges rest on the layout. Input then
 * goes in through the panel, and another frame() follows where a check needs fresh positions or
 * rows. Rows and buttons are 100 px high, so the expected numbers are multiples of an index.
 */
#include <algorithm>

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/scroll_view.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

struct ScrollTest : testing::WidgetTest {
    ScrollView& view = place(root.make<ScrollView>(), 0, 0, 400, 400);
    std::vector<Button*> buttons;
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            auto& b = view.content().make<Button>(fmt::format("第{}项", i));
            // With shrinking allowed, the column could squeeze the buttons into the 400 px view
            // and leave nothing to scroll.
            b.setAttribute("style", "height: 100px; flex-shrink: 0");
            buttons.push_back(&b);
        }
        frame();
    }
    // Runs the spring in steps of a sixtieth of a second; settle(0.05) is about three frames,
    // settle(1) about sixty.
    void settle(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) frame(1.0 / 60);
    }
};

TEST_F(ScrollTest, ADragScrollsAndCancelsTheClickOfTheChildUnderTheFinger) {
    fill(10);
    // Ten buttons of 100 px less the 400 px view.
    EXPECT_EQ(view.maxScroll(), 600);
    int clicks = 0;
    auto conn = buttons[1]->clicked.connect([&] { ++clicks; });
    // At offset 0 button 1 spans y 100 to 200, so 150 is its middle.
    tap({200, 150});
    EXPECT_EQ(clicks, 1);  // a tap still reaches it
    finger(PointerAction::Down, {200, 150});
    EXPECT_TRUE(has(buttons[1]->pseudoStates(), PseudoState::Active));
    finger(PointerAction::Move, {200, 120});
    EXPECT_FALSE(has(buttons[1]->pseudoStates(), PseudoState::Active));  // the view has the finger now
    finger(PointerAction::Move, {200, 50});
    finger(PointerAction::Up, {200, 50});
    EXPECT_EQ(clicks, 1);
    // The finger went from 150 to 50, which is 100 px, and the first kDragStart of them are spent
    // on telling a drag from a tap.
    EXPECT_NEAR(view.scrollOffset(), 100 - ScrollView::kDragStart, 0.01f);
    // What is under the finger now is what scrolled there.
    frame();
    auto* hit = panel.pick({200, 150});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(buttons[2]->contains(*hit));
}

TEST_F(ScrollTest, AnOverscrollGivesLessThanTheFingerAndSpringsBack) {
    fill(10);
    finger(PointerAction::Down, {200, 100});
    // Ten moves of 30 px pull the content down from its top, so the offset goes negative and is
    // negated to compare it with the finger's 300 px.
    for (int i = 1; i <= 10; ++i) finger(PointerAction::Move, {200, 100 + 30.0f * static_cast<float>(i)});
    float pulled = -view.scrollOffset();
    EXPECT_GT(pulled, 20);
    EXPECT_LT(pulled, 300 - ScrollView::kDragStart);  // elastic: less than the finger moved
    finger(PointerAction::Up, {200, 400});
    settle(0.05);
    EXPECT_LT(-view.scrollOffset(), pulled);
    EXPECT_GT(-view.scrollOffset(), 0);  // still on its way
    settle(1);
    EXPECT_EQ(view.scrollOffset(), 0);

    // The 950 px of travel exceed the 600 px range. The finger leaves the panel at the top and
    // must still be followed there.
    drag({200, 350}, {200, -600}, 20);  // past the far end
    EXPECT_GT(view.scrollOffset(), view.maxScroll());
    settle(1);
    EXPECT_EQ(view.scrollOffset(), view.maxScroll());
}

TEST_F(ScrollTest, TheWheelScrollsWithinTheContent) {
    fill(10);
    panel.handle(WheelInput{{200, 200}, {0, -2}});
    EXPECT_EQ(view.scrollOffset(), 2 * ScrollView::kWheelStep);
    // A wheel step past either end is clamped at once, with no overscroll to settle, so no frame
    // is needed before the check.
    panel.handle(WheelInput{{200, 200}, {0, -100}});
    EXPECT_EQ(view.scrollOffset(), 600);
    panel.handle(WheelInput{{200, 200}, {0, 100}});
    EXPECT_EQ(view.scrollOffset(), 0);
}

struct ListTest : testing::WidgetTest {
    // 440 px show four whole rows and part of a fifth, hence five row elements.
    ListView& list = place(root.make<ListView>(), 0, 0, 400, 440);
    int made = 0;
    std::vector<std::size_t> bound;
    ListTest() {
        list.setRowHeight(100);
        list.makeItem = [this] {
            ++made;
            return std::make_unique<Element>();
        };
        list.bindItem = [this](Element& row, std::size_t i) {
            bound.push_back(i);
            row.setName(fmt::format("row{}", i));
        };
        list.setItemCount(1000);
        frame();
    }
};

TEST_F(ListTest, BindsOnlyTheRowsInViewAndRebindsThemOnScroll) {
    EXPECT_EQ(bound, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5);
    bound.clear();
    // The view covers 250 to 690. Rows 0 and 1 have left it, and their elements are bound again as
    // 5 and 6, so nothing new is made.
    list.scrollView().setScrollOffset(250);  // rows 2..6 in view
    frame();
    // The order in which rows are bound is left open; only the set counts.
    std::ranges::sort(bound);
    EXPECT_EQ(bound, (std::vector<std::size_t>{5, 6}));  // 2, 3 and 4 kept their binding
    EXPECT_EQ(made, 5);
    ASSERT_NE(list.rowFor(6), nullptr);
    EXPECT_NEAR(list.rowFor(6)->worldBound().y, 600 - 250, 0.01f);
    EXPECT_EQ(list.rowFor(1), nullptr);

    bound.clear();
    // Clamped to 100000 - 440 = 99560, where row 995 is the first one partly in view.
    list.scrollView().setScrollOffset(100000);  // to the end
    frame();
    std::ranges::sort(bound);
    EXPECT_EQ(bound, (std::vector<std::size_t>{995, 996, 997, 998, 999}));
    EXPECT_EQ(made, 5);
}

TEST_F(ListTest, ATapSelectsARowAndADragDoesNot) {
    std::vector<int> told;
    auto conn = list.selectionChanged.connect([&](int i) { told.push_back(i); });
    tap({200, 250});
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_TRUE(list.rowFor(2)->hasClass("selected"));
    // Starts on row 3 and ends on row 1; selecting either would show in selectedIndex and in told.
    drag({200, 350}, {200, 150});
    frame();
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(told, std::vector<int>{2});
    // Only rows 0 and 1 remain, so the selected index 2 is out of range and must be cleared.
    list.setItemCount(2);
    EXPECT_EQ(list.selectedIndex(), ListView::kNoSelection);
}

}  // namespace
}  // namespace vesk::ui
