#pragma once
// A panel at the reference size whose text is measured with the installed fonts, and fingers to press it with.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "engine/ui/panel.h"
#include "engine/ui/text/ui_text_engine.h"

namespace vesk::ui::testing {

inline text::UiTextEngine& realText() {
    static std::unique_ptr<text::UiTextEngine> engine = [] {
        auto found = text::findFonts();
        if (!found.fonts) throw std::runtime_error(found.error);
        return std::make_unique<text::UiTextEngine>(*found.fonts);
    }();
    return *engine;
}

struct WidgetTest : ::testing::Test {
    Panel panel;
    Document& doc = panel.createDocument("main");
    Element& root = doc.root();

    WidgetTest() {
        panel.setScreenSize({1920, 1080});
        panel.setTextEngine(&realText());
    }
    void TearDown() override { deleteDestroyed(); }

    void frame(double seconds = 0) {
        panel.update(seconds);
        panel.endFrame();
    }
    /// Places an element at a box of the panel.
    template <class T>
    T& place(T& e, float x, float y, float w, float h) {
        e.setAttribute("style",
                       fmt::format("position: absolute; left: {}px; top: {}px; width: {}px; height: {}px", x, y, w, h));
        return e;
    }
    void finger(PointerAction action, Vec2 at, int id = 0) { panel.handle(PointerInput{action, id, at, false, 0}); }
    void tap(Vec2 at, int id = 0) {
        finger(PointerAction::Down, at, id);
        finger(PointerAction::Up, at, id);
    }
    /// Down at `from`, through `steps` moves to `to`, and up there.
    void drag(Vec2 from, Vec2 to, int steps = 8, int id = 0) {
        finger(PointerAction::Down, from, id);
        for (int i = 1; i <= steps; ++i)
            finger(PointerAction::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
        finger(PointerAction::Up, to, id);
    }
    static Vec2 centre(const Element& e) {
        auto r = e.worldBound();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

}  // namespace vesk::ui::testing
