#pragma once
// A panel at the reference size with glyphs measured as squares, and a finger to press it with.

#include <gtest/gtest.h>

#include "engine/ui/panel.h"
#include "engine/ui/style/style_sheet.h"
#include "foundation/ui/kit.h"
#include "lobby/ui/lobby_elements.h"

namespace vesk::ui::testing {

class SquareText : public TextEngine {
public:
    Vec2 measure(std::string_view text, const TextStyle& style, float) override {
        return {static_cast<float>(text.size()) * style.fontSize, style.fontSize};
    }
    std::vector<GlyphQuad> paint(std::string_view, const TextStyle&, Vec2) override { return {}; }
};

struct ScreenTest : ::testing::Test {
    SquareText text;
    Panel panel;
    Document& doc = panel.createDocument("main");
    Element& root = doc.root();

    ScreenTest() {
        panel.setScreenSize({1920, 1080});
        panel.setTextEngine(&text);
    }
    void TearDown() override { deleteDestroyed(); }

    void frame(double seconds = 1.0 / 60) {
        panel.update(seconds);
        panel.endFrame();
    }
    void run(double ms) {
        constexpr double kFrameMs = 1000.0 / 60.0;
        for (double t = 0; t < ms; t += kFrameMs) frame(kFrameMs / 1000.0);
    }
    void sheet(std::string_view css) { doc.addStyleSheet(StyleSheet::parse(css)); }
    void finger(PointerAction action, Vec2 at) { panel.handle(PointerInput{action, 0, at, false, 0}); }
    void tap(Vec2 at) {
        finger(PointerAction::Down, at);
        finger(PointerAction::Up, at);
    }
    void tap(const Element& e) { tap(centre(e)); }
    static Vec2 centre(const Element& e) {
        auto b = e.worldBound();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

}  // namespace vesk::ui::testing
