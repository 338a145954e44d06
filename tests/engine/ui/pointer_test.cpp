/*
 * Feeds the panel pointer, key, text and focus input and checks which elements hear of it and in
 * what order. Most handlers come from listen(), which appends a line to the shared log for the
 * test to compare at the end. Tests lay out with frame() before they point at elements, because
 * picking goes by laid out bounds. At the reference screen size set in SetUp(), input coordinates
 * equal panel units, so positions can be read straight off the boxes.
 */
#include "engine/core/log.h"
#include "ui_fixture.h"

namespace vesk::ui {
namespace {

using testing::box;
using T = PointerEventType;

struct PointerTest : testing::UiTest {
    std::vector<std::string> log;
    // Keeps what on() and connect() return for the whole test, so that handlers connected in a
    // loop or a helper outlast that scope.
    Connections connections;

    void SetUp() override { panel.setScreenSize({1920, 1080}); }

    Element& at(Element& parent, float x, float y, float w, float h, std::string name) {
        return box(parent,
                   fmt::format("position: absolute; left: {}px; top: {}px; width: {}px; height: {}px", x, y, w, h),
                   std::move(name));
    }
    // Logs "name:Type", then "/trickle" for the way down, then the tag that tells two handlers of
    // one element apart. The name is read when the event arrives, not when the handler is
    // connected, so a later setName() shows in the log.
    void listen(Element& e, T type, Phase phase = Phase::BubbleUp, std::string tag = {}) {
        connections += e.on(
            type,
            [this, tag, phase](PointerEvent& ev) {
                log.push_back(fmt::format("{}:{}{}{}", ev.currentTarget->name(), enumName(ev.type),
                                          phase == Phase::TrickleDown ? "/trickle" : "", tag));
            },
            phase);
    }
    // The last value is the button and the flag before it marks a mouse. Fingers are told apart by
    // id alone, so tests with several fingers must pass distinct ids.
    void finger(PointerAction action, Vec2 at, int id = 0) { panel.handle(PointerInput{action, id, at, false, 0}); }
    void mouse(PointerAction action, Vec2 at) { panel.handle(PointerInput{action, kMousePointer, at, true, 0}); }
    void tap(Vec2 p, int id = 0) {
        finger(PointerAction::Down, p, id);
        finger(PointerAction::Up, p, id);
    }
};

TEST_F(PointerTest, TrickleDownThenBubbleUp) {
    auto& outer = at(root, 0, 0, 400, 400, "outer");
    auto& inner = at(outer, 100, 100, 100, 100, "inner");
    for (auto* e : {&outer, &inner})
        for (auto phase : {Phase::TrickleDown, Phase::BubbleUp}) listen(*e, T::Down, phase);
    frame();
    finger(PointerAction::Down, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"outer:Down/trickle", "inner:Down/trickle", "inner:Down", "outer:Down"}));
}

TEST_F(PointerTest, StoppingLetsTheSameElementsOtherHandlersRun) {
    auto& outer = at(root, 0, 0, 400, 400, "outer");
    auto& inner = at(outer, 100, 100, 100, 100, "inner");
    // Connected before the "#2" handler, so that the event is already stopped when that one's turn
    // comes.
    connections += inner.on(T::Down, [](PointerEvent& ev) { ev.stopPropagation(); });
    listen(inner, T::Down, Phase::BubbleUp, "#2");
    listen(outer, T::Down);
    frame();
    finger(PointerAction::Down, {150, 150});
    EXPECT_EQ(log, std::vector<std::string>{"inner:Down#2"});

    // Stopped on its way down at the target, the target's bubbling handlers run too; the parent's do not.
    log.clear();
    connections += inner.on(T::Up, [](PointerEvent& ev) { ev.stopPropagation(); }, Phase::TrickleDown);
    listen(inner, T::Up);
    listen(outer, T::Up);
    finger(PointerAction::Up, {150, 150});
    EXPECT_EQ(log, std::vector<std::string>{"inner:Up"});
}

TEST_F(PointerTest, AHandlerThatThrowsIsReportedAndTheOthersRun) {
    auto& e = at(root, 0, 0, 100, 100, "e");
    int errors = 0;
    // The sink refers to a local counter and has to be removed before the test returns.
    int sink = vesk::log::addErrorSink([&](std::string_view) { ++errors; });
    connections += e.on(T::Down, [](PointerEvent&) { throw std::runtime_error("broken handler"); });
    listen(e, T::Down);
    // Throws an int, which no catch of std::exception would hold. It fires in frame(), when the
    // box first gets its size, and the Down handler adds the second error.
    connections += e.geometryChanged.connect([](const render::Rect&, const render::Rect&) { throw 1; });
    frame();
    finger(PointerAction::Down, {50, 50});
    vesk::log::removeErrorSink(sink);
    EXPECT_EQ(log, std::vector<std::string>{"e:Down"});
    EXPECT_EQ(errors, 2);
}

TEST_F(PointerTest, EventsCarryPositionDeltaAndTime) {
    auto& e = at(root, 0, 0, 400, 400, "e");
    // Events are copied because they are read after the handler has returned.
    std::vector<PointerEvent> got;
    connections += e.on(T::Move, [&](PointerEvent& ev) { got.push_back(ev); });
    panel.setScreenSize({960, 540});  // half the reference: panel units are two pixels... of the reference
    // Half a second of panel time passes before the input, which gives the event its time stamp of
    // 500 ms.
    frame(0.5);
    finger(PointerAction::Down, {10, 10}, 3);
    finger(PointerAction::Move, {20, 15}, 3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].pointerId, 3);
    // At half the reference size the scale is 0.5, so pixel (20, 15) is unit (40, 30). The step of
    // (10, 5) pixels becomes (20, 10) in the same way.
    EXPECT_EQ(got[0].position, Vec2(40, 30));
    EXPECT_EQ(got[0].delta, Vec2(20, 10));
    EXPECT_DOUBLE_EQ(got[0].timeMs, 500);
    EXPECT_TRUE(got[0].pressed);
}

TEST_F(PointerTest, CaptureSendsEventsToTheCapturingElementEvenAnother) {
    auto& wheel = at(root, 0, 0, 100, 100, "wheel");
    auto& knob = at(root, 500, 0, 100, 100, "knob");
    auto& elsewhere = at(root, 200, 0, 100, 100, "elsewhere");
    // The element under the finger hands the pointer to another one while the Down is still being
    // dispatched.
    connections += wheel.on(T::Down, [&](PointerEvent& ev) { knob.capturePointer(ev.pointerId); });
    for (auto* e : {&wheel, &knob, &elsewhere}) {
        listen(*e, T::Move);
        listen(*e, T::Up);
    }
    frame();
    finger(PointerAction::Down, {50, 50});
    EXPECT_TRUE(knob.hasPointerCapture(0));
    // This point lies over "elsewhere", which must hear nothing while the knob holds the pointer.
    finger(PointerAction::Move, {250, 50});
    finger(PointerAction::Up, {250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"knob:Move", "knob:Up"}));
    // Nothing released the capture by hand: the Up ended it, after the knob had heard that Up.
    EXPECT_FALSE(knob.hasPointerCapture(0));
}

TEST_F(PointerTest, FingersKeepTheirOwnCaptures) {
    auto& wheel = at(root, 0, 0, 100, 100, "wheel");
    auto& pedal = at(root, 500, 0, 100, 100, "pedal");
    std::vector<std::string> moves;
    for (auto* e : {&wheel, &pedal}) {
        connections += e->on(T::Down, [](PointerEvent& ev) { ev.currentTarget->capturePointer(ev.pointerId); });
        connections += e->on(T::Move, [&moves](PointerEvent& ev) {
            moves.push_back(fmt::format("{}:{}", ev.currentTarget->name(), ev.pointerId));
        });
        listen(*e, T::Cancel);
    }
    frame();
    finger(PointerAction::Down, {50, 50}, 1);
    finger(PointerAction::Down, {550, 50}, 2);
    // Both fingers leave their elements, so only the capture under each id can still route the
    // moves.
    finger(PointerAction::Move, {900, 900}, 1);
    finger(PointerAction::Move, {300, 300}, 2);
    EXPECT_EQ(moves, (std::vector<std::string>{"wheel:1", "pedal:2"}));
    // The style takes effect in the next frame, and that is when the pedal loses its pointer. The
    // wheel's capture has to survive it.
    pedal.setStyle("display", "none");
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"pedal:Cancel"});
    EXPECT_TRUE(wheel.hasPointerCapture(1));
    finger(PointerAction::Move, {910, 900}, 1);
    EXPECT_EQ(moves.back(), "wheel:1");
}

TEST_F(PointerTest, CapturingElementHearsCancelWhenHiddenRemovedOrFocusIsLost) {
    // Each case names one way to take a captured pointer away from its element.
    struct Case {
        std::string name;
        std::function<void(Element&)> end;
    };
    for (const auto& c : std::vector<Case>{
             {"display", [](Element& e) { e.setStyle("display", "none"); }},
             {"visibility", [](Element& e) { e.setStyle("visibility", "hidden"); }},
             {"removed", [](Element& e) { e.destroy(); }},
             {"focus", [this](Element&) { panel.handle(FocusInput{false}); }},
             {"stuck", [this](Element&) { panel.cancelAllPointers(); }},
         }) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto& e = at(root, 0, 0, 100, 100, "e");
        // The "removed" case destroys the element, so after end() it may be reached only through
        // this handle, which then tests false.
        Handle<Element> handle(e);
        connections += e.on(T::Down, [&](PointerEvent& ev) { ev.currentTarget->capturePointer(ev.pointerId); });
        listen(e, T::Cancel);
        listen(e, T::Click);
        frame();
        finger(PointerAction::Down, {50, 50});
        c.end(e);
        frame();
        // The finger lifts after the cancel. The log must still hold a single Cancel: no second
        // one, and no Click from a press that was already called off.
        finger(PointerAction::Up, {50, 50});
        EXPECT_EQ(log, std::vector<std::string>{"e:Cancel"});
        EXPECT_EQ(panel.capturingElement(0), nullptr);
        // Each round places its element on the same spot, so the old one is cleared away before
        // the next begins.
        if (handle) handle->destroy();
        frame();
    }
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnOneElementWithinTheLimit) {
    auto& button = at(root, 0, 0, 200, 100, "button");
    auto& label = at(button, 10, 10, 50, 50, "label");
    auto& other = at(root, 200, 0, 100, 100, "other");
    listen(button, T::Click);
    listen(other, T::Click);
    frame();
    struct Case {
        std::string name;
        std::function<void()> gesture;
        std::vector<std::string> clicks;
    };
    for (const auto& c : std::vector<Case>{
             {"tap", [&] { tap({100, 50}); }, {"button:Click"}},
             {"from its child", [&] { tap({20, 20}); }, {"button:Click"}},
             {"down on its child, up beside it",
              [&] {
                  // The label covers x from 10 to 60, so the press starts on it and ends on the
                  // button around it. The click goes to the button, which both points share.
                  finger(PointerAction::Down, {55, 20});
                  finger(PointerAction::Up, {65, 20});
              },
              {"button:Click"}},
             {"small slide",
              [&] {
                  // A slide of (10, 5), about 11 units, is still a click.
                  finger(PointerAction::Down, {100, 50});
                  finger(PointerAction::Move, {110, 55});
                  finger(PointerAction::Up, {110, 55});
              },
              {"button:Click"}},
             {"slide out and back",
              [&] {
                  // The finger ends where it began but was 90 units away in between. The farthest
                  // point of the gesture counts, not the distance between its ends.
                  finger(PointerAction::Down, {100, 50});
                  finger(PointerAction::Move, {190, 50});
                  finger(PointerAction::Up, {100, 50});
              },
              {}},
             {"up elsewhere",
              [&] {
                  // Only 10 units apart, well within a small slide, yet the points fall on two
                  // neighbours and neither of them gets a click.
                  finger(PointerAction::Down, {195, 50});
                  finger(PointerAction::Up, {205, 50});
              },
              {}},
             {"scroll drag",
              [&] {
                  finger(PointerAction::Down, {100, 50});
                  // Takes the click away from finger 0 in mid-press without moving it, so nothing
                  // but this call can explain the empty log.
                  panel.cancelClick(0);
                  finger(PointerAction::Up, {100, 50});
              },
              {}},
         }) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.gesture();
        EXPECT_EQ(log, c.clicks);
    }
    (void)label;
    log.clear();
    // Button 2, down and up on the very spot where the first case clicked with a finger.
    panel.handle(PointerInput{PointerAction::Down, kMousePointer, {100, 50}, true, 2});
    panel.handle(PointerInput{PointerAction::Up, kMousePointer, {100, 50}, true, 2});
    EXPECT_TRUE(log.empty()) << "a right click is no click";
    button.setEnabled(false);
    // No frame lies between the two calls, so disabling has to work at once.
    tap({100, 50});
    EXPECT_TRUE(log.empty()) << "a disabled button takes no click";
}

TEST_F(PointerTest, StoppingTheDownDoesNotSuppressTheClick) {
    auto& button = at(root, 0, 0, 200, 100, "button");
    // Stops the Down before its bubbling phase starts. The Click is an event of its own and still
    // travels all the way to the root.
    connections += button.on(T::Down, [](PointerEvent& ev) { ev.stopPropagation(); }, Phase::TrickleDown);
    listen(button, T::Click);
    listen(root, T::Click);
    frame();
    // Named only after listen() was called, yet the log shows "root:Click", as the name is read on
    // arrival.
    root.setName("root");
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"button:Click", "root:Click"}));
}

TEST_F(PointerTest, AHoveringMouseIsNoFinger) {
    auto& e = at(root, 0, 0, 100, 100, "e");
    std::vector<bool> pressed;
    connections += e.on(T::Move, [&](PointerEvent& ev) { pressed.push_back(ev.pressed); });
    listen(e, T::Leave);
    frame();
    mouse(PointerAction::Move, {50, 50});
    EXPECT_TRUE(has(e.pseudoStates(), PseudoState::Hover));
    EXPECT_FALSE(has(e.pseudoStates(), PseudoState::Active));
    EXPECT_EQ(pressed, std::vector<bool>{false});
    mouse(PointerAction::Move, {150, 50});
    EXPECT_FALSE(has(e.pseudoStates(), PseudoState::Hover));
    EXPECT_EQ(log, std::vector<std::string>{"e:Leave"});

    // A popup opened under the resting mouse takes the hover.
    mouse(PointerAction::Move, {50, 50});
    auto& popup = at(root, 0, 0, 100, 100, "popup");
    // The mouse does not move here: the frame itself has to look again at what lies under it. The
    // popup was added last and so covers "e".
    frame();
    EXPECT_TRUE(has(popup.pseudoStates(), PseudoState::Hover));
    EXPECT_FALSE(has(e.pseudoStates(), PseudoState::Hover));
    EXPECT_EQ(log, (std::vector<std::string>{"e:Leave", "e:Leave"}));
    popup.destroy();
    // Takes the mouse out of the picture, or its hover would hide what the finger does next.
    mouse(PointerAction::Leave, {50, 50});
    log.clear();

    // A finger hovers nothing until it touches, and moves only while it does.
    finger(PointerAction::Move, {50, 50}, 1);
    EXPECT_FALSE(has(e.pseudoStates(), PseudoState::Hover));
    finger(PointerAction::Down, {50, 50}, 1);
    EXPECT_TRUE(has(e.pseudoStates(), PseudoState::Hover | PseudoState::Active));
    finger(PointerAction::Up, {50, 50}, 1);
    EXPECT_FALSE(has(e.pseudoStates(), PseudoState::Hover));
    // Two entries, from the two mouse moves onto "e". The finger's move before its Down added
    // none.
    EXPECT_EQ(pressed, (std::vector<bool>{false, false}));
}

TEST_F(PointerTest, PickingSkipsIgnoredInvisibleAndClippedAndTakesTheTopDocument) {
    auto& parent = at(root, 0, 0, 200, 200, "parent");
    auto& child = at(parent, 0, 0, 100, 100, "child");
    auto& clipper = at(root, 300, 0, 100, 100, "clipper");
    clipper.setStyle("overflow", "hidden");
    // Reaches from x 350 to 550, while its parent cuts it off at 400. So 380 hits it and 450 hits
    // nothing.
    auto& spill = at(clipper, 50, 0, 200, 100, "spill");
    frame();
    EXPECT_EQ(panel.pick({50, 50}), &child);
    child.setPickingMode(PickingMode::Ignore);
    // The picking mode counts at once, whereas the style changes further down need a frame before
    // they are seen.
    EXPECT_EQ(panel.pick({50, 50}), &parent);
    parent.setPickingMode(PickingMode::Ignore);
    child.setPickingMode(PickingMode::Position);
    EXPECT_EQ(panel.pick({50, 50}), &child) << "ignoring covers that element only";
    // Only the ignoring parent covers this point, and the root does not offer itself in its place.
    EXPECT_EQ(panel.pick({150, 150}), nullptr);
    child.setStyle("visibility", "hidden");
    frame();
    EXPECT_EQ(panel.pick({50, 50}), nullptr);
    EXPECT_EQ(panel.pick({380, 50}), &spill);
    EXPECT_EQ(panel.pick({450, 50}), nullptr);

    auto& top = panel.createDocument("dialog", 10);
    auto& cover = at(top.root(), 0, 0, 1920, 1080, "cover");
    // A lower number lies further back, so this document's box must not win over the cover at the
    // shared point.
    auto& below = panel.createDocument("hud", -5);
    at(below.root(), 300, 0, 100, 100, "under");
    frame();
    EXPECT_EQ(panel.pick({380, 50}), &cover);
    cover.setStyle("rotate", "45deg");
    frame();
    // Turned about its middle, the cover leaves this point about 1054 units away along its long
    // axis, which reaches only 960. Nothing below is pickable there either.
    EXPECT_EQ(panel.pick({5, 5}), nullptr) << "rotated away from the corner";
}

TEST_F(PointerTest, EscapeIsAnEdge) {
    int presses = 0;
    auto c = panel.escapePressed.connect([&] { ++presses; });
    panel.handle(KeyInput{"Escape", true, false});
    panel.handle(KeyInput{"Escape", true, true});
    // A second press without the repeat flag still counts as held, because no release came in
    // between. Only after the release does the next press count.
    panel.handle(KeyInput{"Escape", true, false});
    EXPECT_EQ(presses, 1);
    panel.handle(KeyInput{"Escape", false, false});
    panel.handle(KeyInput{"Escape", true, false});
    EXPECT_EQ(presses, 2);
}

TEST_F(PointerTest, FocusedElementTakesTextAndComposition) {
    auto& field = at(root, 0, 0, 100, 100, "field");
    std::string typed;
    auto a = field.textInput.connect([&](const TextInput& t) { typed += t.text; });
    auto b = field.composition.connect([&](const CompositionInput& t) { typed += "[" + t.text + "]"; });
    std::vector<Element*> focusedOn;
    auto c = panel.focusChanged.connect([&](Element* e) { focusedOn.push_back(e); });
    // Nothing has the focus yet, so this text reaches no one and must not turn up in "typed".
    panel.handle(TextInput{"lost"});
    field.focus();
    EXPECT_TRUE(has(field.pseudoStates(), PseudoState::Focus));
    // Unfinished composition text arrives on a signal of its own. The brackets added by the
    // handler set it apart from committed text.
    panel.handle(CompositionInput{"xue", 3, 0});
    panel.handle(TextInput{"学"});
    EXPECT_EQ(typed, "[xue]学");
    // The focus is let go within destroy(), with no frame needed, and the listener is told with a
    // null element.
    field.destroy();
    EXPECT_EQ(focusedOn, (std::vector<Element*>{&field, nullptr})) << "a removed element lets go of the focus";
}

TEST(PanelScale, MatchesHalfWidthHalfHeight) {
    Panel panel;
    panel.setScreenSize({2400, 1080});
    // The scale is the geometric mean of the two ratios: 2400/1920 = 1.25 and 1080/1080 = 1 give
    // about 1.118. Dividing the screen by it gives 2146.6 by 966 units.
    EXPECT_NEAR(panel.scale(), std::sqrt(2400.0f / 1920.0f), 1e-5f);
    EXPECT_NEAR(panel.size().x, 2146.6f, 0.1f);
    EXPECT_NEAR(panel.size().y, 966.0f, 0.1f);
    panel.setScreenSize({1280, 720});
    EXPECT_NEAR(panel.size().x, 1920, 1e-3f);
    // Both ratios are 2/3 here, so pixel 640 lies at unit 960, the middle of the panel.
    EXPECT_NEAR(panel.toPanel({640, 360}).x, 960, 1e-3f);
}

}  // namespace
}  // namespace vesk::ui
