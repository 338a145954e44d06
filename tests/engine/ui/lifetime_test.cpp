/*
 * Destroys elements and documents from inside their own handlers, timers and signals, and checks
 * what still runs afterwards. destroy() takes an element out of its parent at once, while the
 * object stays alive until the frame ends; a Handle turns false once it is gone. Timers and
 * animations advance with frame(), which takes seconds, while their delays and durations are in
 * milliseconds.
 */
#include "ui_fixture.h"

namespace vesk::ui {
namespace {

using testing::box;

struct LifetimeTest : testing::UiTest {
    // Destroyed before the base fixture's members, so the handlers are let go first.
    Connections connections;
    // Covers the point (50, 50) that tap() presses, as long as the parent lies at the origin.
    Element& button(Element& parent, std::string name) {
        return box(parent, "position: absolute; left: 0; top: 0; width: 100px; height: 100px", std::move(name));
    }
    void tap() {
        panel.handle(PointerInput{PointerAction::Down, 0, {50, 50}, false, 0});
        panel.handle(PointerInput{PointerAction::Up, 0, {50, 50}, false, 0});
    }
};

TEST_F(LifetimeTest, AHandlerMayDestroyItsOwnElement) {
    auto& holder = box(root, "width: 100%; height: 100%", "holder");
    auto& b = button(holder, "b");
    Handle<Element> handle(b);
    int parentHeard = 0;
    connections += b.on(PointerEventType::Down, [&](PointerEvent& ev) {
        ev.currentTarget->destroy();
        ev.currentTarget->destroy();  // twice is harmless
    });
    // Runs after the handler above has destroyed the element, whose name must still be readable.
    connections += b.on(PointerEventType::Down, [&](PointerEvent& ev) { EXPECT_EQ(ev.currentTarget->name(), "b"); });
    connections += holder.on(PointerEventType::Down, [&](PointerEvent&) { ++parentHeard; });
    frame();
    tap();
    EXPECT_EQ(parentHeard, 1);
    EXPECT_TRUE(handle) << "deleted at the end of the frame, not inside the call";
    // Already out of its parent, although the object is still alive.
    EXPECT_EQ(holder.childCount(), 0u);
    panel.update(0);
    panel.endFrame();
    EXPECT_FALSE(handle);
}

TEST_F(LifetimeTest, AHandlerMayDestroyItsDocument) {
    auto& dialog = panel.createDocument("dialog", 5);
    auto& ok = button(dialog.root(), "ok");
    // Hides the fixture's own doc within this test.
    Handle<Document> doc(dialog);
    Handle<Element> okHandle(ok);
    connections += ok.on(PointerEventType::Click, [&](PointerEvent& ev) { ev.currentTarget->document()->destroy(); });
    // Runs after the document was destroyed and uses ok directly, so deletion has to wait until
    // the handlers are done.
    connections += ok.on(PointerEventType::Click, [&](PointerEvent&) { ok.addClass("pressed"); });
    frame();
    tap();
    EXPECT_EQ(panel.findDocument("dialog"), nullptr);
    EXPECT_TRUE(doc);
    frame();
    EXPECT_FALSE(doc);
    EXPECT_FALSE(okHandle);
    tap();  // nothing left there to take it
}

TEST_F(LifetimeTest, DestroyedFromTimedWorkGeometryAndTransitionEnds) {
    doc.addStyleSheet(
        StyleSheet::parse(".f { transition-duration: 10ms; transition-property: opacity } .f.out { opacity: 0 }"));
    auto& a = box(root, "height: 10px", "a");
    auto& g = box(root, "height: 10px", "g");
    auto& t = box(root, "height: 10px", "t");
    // The class f is in place for a frame before out is added, so that opacity has a value to move
    // from and a transition starts.
    t.addClass("f");
    Handle<Element> ha(a), hg(g), ht(t);
    int ranAfter = 0;
    a.schedule([&] { a.destroy(); }, 10);
    // Due at the same moment as the one above, which destroys the element first; this one must be
    // dropped.
    a.schedule([&] { ++ranAfter; }, 10);
    connections += g.geometryChanged.connect([&](const render::Rect&, const render::Rect&) { g.destroy(); });
    connections += t.transitionEnded.connect([&](StyleProperty) { t.destroy(); });
    frame();
    t.addClass("out");
    // Each frame is 20 ms, longer than the 10 ms of the timers and the transition.
    frame(0.02);
    frame(0.02);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(ht);
    EXPECT_EQ(ranAfter, 0) << "work ends with its element";
    EXPECT_EQ(root.childCount(), 0u);
}

struct TimedTest : testing::UiTest {};

TEST_F(TimedTest, ScheduledWorkRunsAfterItsDelayAndRepeats) {
    auto& e = box(root);
    int once = 0, repeated = 0;
    e.schedule([&] { ++once; }, 100);
    // No delay and an interval of 50 ms: one run in the first 50 ms frame and one in the next.
    auto every = e.schedule([&] { ++repeated; }, 0, 50);
    frame(0.05);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);
    frame(0.05);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    every->pause();
    // Two intervals pass while paused and are not made up later: the 50 ms frame after resume()
    // brings the count to 3, not 5.
    frame(0.1);
    EXPECT_EQ(repeated, 2);
    every->resume();
    frame(0.05);
    EXPECT_EQ(repeated, 3);
    every->stop();
    frame(0.1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
}

TEST_F(TimedTest, WorkWaitsWhileDetachedAndEndsWithItsElement) {
    auto detached = std::make_unique<Element>();
    int ran = 0;
    detached->schedule([&] { ++ran; }, 10);
    // A full second without a panel counts for nothing against the 10 ms delay.
    frame(1);
    EXPECT_EQ(ran, 0);
    auto& e = root.add(std::move(detached));
    frame(0.005);
    EXPECT_EQ(ran, 0) << "the delay counts from the panel";
    frame(0.005);
    EXPECT_EQ(ran, 1);
    auto item = e.schedule([&] { ++ran; }, 10);
    e.destroy();
    frame(0.02);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(item);
}

TEST_F(TimedTest, ValueAnimationsRunToTheirEndOrStopWithoutCompleting) {
    auto& e = box(root);
    std::vector<float> values;
    int completed = 0;
    auto a = e.animate<float>(0, 100, 200, [&](const float& v) { values.push_back(v); }, TimingFunction::Linear);
    a->onCompleted([&] { ++completed; });
    // 100 of 200 ms gives 50, the next frame gives 100, and the third finds the animation over and
    // adds no value.
    frame(0.1);
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(values, (std::vector<float>{50, 100}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a);

    Vec2 last{};
    auto b = e.animate<Vec2>({0, 0}, {10, 20}, 100, [&](const Vec2& v) { last = v; }, TimingFunction::Linear);
    b->onCompleted([&] { ++completed; });
    frame(0.05);
    EXPECT_EQ(last, Vec2(5, 10));
    // Stopped half way, the animation leaves its last value in place instead of jumping to the
    // end.
    b->stop();
    frame(0.1);
    EXPECT_EQ(last, Vec2(5, 10));
    EXPECT_EQ(completed, 1) << "stopping does not complete";

    int ended = 0;
    e.animate<float>(0, 1, 100, [](const float&) {})->onCompleted([&] { ++ended; });
    e.destroy();
    frame(0.2);
    EXPECT_EQ(ended, 0) << "an animation ends with its element";
}

}  // namespace
}  // namespace vesk::ui
