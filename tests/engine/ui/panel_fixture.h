#pragma once
// A panel at the reference size with glyphs measured as squares, and fingers to press it with: what the tests of
// screens and their elements stand on.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/ui/panel.h"
#include "engine/ui/style/style_sheet.h"

namespace vesk::ui::testing {

/// Every glyph is `widthShare` of the font size wide and the font size high; nothing is painted.
class SquareText : public TextEngine {
public:
    explicit SquareText(float widthShare = 1) : widthShare_(widthShare) {}
    Vec2 measure(std::string_view text, const TextStyle& style, float) override {
        return {static_cast<float>(text.size()) * style.fontSize * widthShare_, style.fontSize};
    }
    std::vector<GlyphQuad> paint(std::string_view, const TextStyle&, Vec2) override { return {}; }

private:
    float widthShare_;
};

struct PanelFixture : ::testing::Test {
    static constexpr double kFrameMs = 1000.0 / 60.0;

    SquareText text;
    Panel panel;
    Document& doc = panel.createDocument("main");
    Element& root = doc.root();

    explicit PanelFixture(float glyphWidthShare = 1) : text(glyphWidthShare) {
        panel.setScreenSize({1920, 1080});
        panel.setTextEngine(&text);
    }
    void TearDown() override { deleteDestroyed(); }

    /// Lays out and dispatches one frame of `seconds`.
    void panelFrame(double seconds) {
        panel.update(seconds);
        panel.endFrame();
    }
    /// Runs frames of 1/60 s until `ms` of panel time have passed.
    void run(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) panelFrame(kFrameMs / 1000.0);
    }
    void sheet(std::string_view css) { doc.addStyleSheet(StyleSheet::parse(css)); }
    void finger(PointerAction action, Vec2 at, int id = 0) { panel.handle(PointerInput{action, id, at, false, 0}); }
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
