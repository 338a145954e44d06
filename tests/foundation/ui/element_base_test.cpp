/*
 * Tests when an ElementBase initialises and how the kit's buttons handle pointers, captions and
 * style classes. Elements are built under the fixture's root; a frame lays them out, and only then
 * do Init and the work queued with AddActionAfterInit run. The pointer test needs a frame first as
 * well, because a press is matched against laid-out boxes.
 */
#include <gtest/gtest.h>

#include "foundation/ui/plain_elements.h"
#include "kit_fixture.h"

namespace vesk::ui {
namespace {

using testing::KitTest;

// Counts Init calls and can write them into the list that the queued actions also use, so one log
// shows the order of both.
struct Counting : ElementBase {
    using ElementBase::ElementBase;
    int inits = 0;
    std::vector<std::string>* log = nullptr;
    void Init() override {
        // The base part runs before the log entry. The queue has to start after the whole override
        // and not inside the base Init, or the queued work would come before "init" in the log.
        ElementBase::Init();
        ++inits;
        if (log) log->push_back("init");
    }
};

TEST_F(KitTest, InitialisesOnceAfterItsFirstLayoutAndThenRunsQueuedWorkInOrder) {
    std::vector<std::string> log;
    auto& e = root.make<Counting>();
    e.log = &log;
    e.setAttribute("style", "width: 100px; height: 50px");
    e.AddActionAfterInit([&] { log.push_back("first"); });
    e.AddActionAfterInit(nullptr);  // an empty slot is skipped
    e.AddActionAfterInit([&] { log.push_back("second"); });
    EXPECT_TRUE(log.empty()) << "nothing runs before the layout is known";

    // The first width equals the one already styled, so that round is the first layout; 200 and
    // 300 change the size and lay it out again, which must not initialise it again.
    for (int width : {100, 200, 300}) {
        e.setStyle(StyleProperty::Width, Length::px(static_cast<float>(width)));
        frame();
    }
    EXPECT_EQ(e.inits, 1);
    EXPECT_TRUE(e.IsInited());
    EXPECT_EQ(log, (std::vector<std::string>{"init", "first", "second"}));

    // Work queued after the first run waits for an `Init` that an init-once element never has again.
    e.AddActionAfterInit([&] { log.push_back("late"); });
    e.setStyle(StyleProperty::Width, Length::px(400));
    frame();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(KitTest, AnElementThatInitialisesOnEveryLayoutReplaysLaterWorkAtTheNext) {
    std::vector<std::string> log;
    auto& e = root.make<Counting>(false, false);
    e.log = &log;
    e.setAttribute("style", "width: 100px; height: 50px");
    frame();
    // Queued between two layouts, so it runs straight after the second Init.
    e.AddActionAfterInit([&] { log.push_back("queued"); });
    e.setStyle(StyleProperty::Width, Length::px(120));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"init", "init", "queued"}));
}

TEST_F(KitTest, AnElementNeverLaidOutNeverRunsItsQueue) {
    Counting detached;
    bool ran = false;
    detached.AddActionAfterInit([&] { ran = true; });
    frame();
    EXPECT_FALSE(ran);
    EXPECT_EQ(detached.inits, 0);
}

TEST_F(KitTest, APressCapturesThePointerAndKeepsItFromTheElementsBehind) {
    auto& behind = root.make<Element>();
    behind.setAttribute("style", "position: absolute; left: 0; top: 0; width: 600px; height: 600px");
    int behindDowns = 0;
    auto c = behind.on(PointerEventType::Down, [&](PointerEvent&) { ++behindDowns; });
    // The button is a child of behind, so a press that was not stopped would bubble up to the
    // handler above.
    auto& button = behind.make<CommonButton>("开始");
    button.setAttribute("style", "position: absolute; left: 100px; top: 100px; width: 200px; height: 100px");
    int clicks = 0;
    button.clickCallback = [&] { ++clicks; };
    frame();

    finger(PointerAction::Down, {200, 150});
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(button.hasClass(CommonButton::kPressedUss));
    EXPECT_EQ(behindDowns, 0);
    // This point lies outside the button and outside its 600-unit parent. Without the capture the
    // release would miss the button and leave it looking pressed.
    finger(PointerAction::Move, {900, 900});
    finger(PointerAction::Up, {900, 900});  // released far outside: the capture still brings it back
    EXPECT_FALSE(button.isPressed());
    EXPECT_FALSE(button.hasClass(CommonButton::kPressedUss));
    EXPECT_EQ(clicks, 0);

    finger(PointerAction::Down, {200, 150});
    panel.cancelPointer(0);
    EXPECT_FALSE(button.hasClass(CommonButton::kPressedUss));
    EXPECT_EQ(clicks, 0) << "a cancelled press is no click";

    tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitTest, ACommonButtonWithoutCaptionHasNoLabelUntilItIsGivenText) {
    auto& b = root.make<CommonButton>("");
    EXPECT_EQ(b.childCount(), 0u);
    b.SetText("好");
    ASSERT_EQ(b.childCount(), 1u);
    EXPECT_TRUE(b.child(0).hasClass(CommonButton::kLabelUss));
}

TEST_F(KitTest, ADisabledStateIsOneOfTwoClassesOnceWritten) {
    auto& e = root.make<CanBeDisabledElement>();
    // Neither class is there before the first setDisabled call, so a style sheet cannot count on
    // the normal one from the start.
    EXPECT_FALSE(e.hasClass(CanBeDisabledElement::kNormalUss) || e.hasClass(CanBeDisabledElement::kDisabledUss));
    e.setDisabled(true);
    EXPECT_TRUE(e.hasClass(CanBeDisabledElement::kDisabledUss));
    e.setDisabled(false);
    EXPECT_TRUE(e.hasClass(CanBeDisabledElement::kNormalUss));
    EXPECT_FALSE(e.hasClass(CanBeDisabledElement::kDisabledUss));
}

}  // namespace
}  // namespace vesk::ui
