#pragma once
// A panel at the reference size, glyphs measured as squares, frames and fingers driven by hand, and the result
// pages' sizes given by a small sheet, so that pages lay out as on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/style/style_sheet.h"

namespace vesk::testing {

class SquareText : public ui::TextEngine {
public:
    Vec2 measure(std::string_view text, const ui::TextStyle& style, float) override {
        return {static_cast<float>(text.size()) * style.fontSize, style.fontSize};
    }
    std::vector<ui::GlyphQuad> paint(std::string_view, const ui::TextStyle&, Vec2) override { return {}; }
};

struct PanelTest : ::testing::Test {
    static constexpr double kFrameMs = 1000.0 / 60.0;

    SquareText text;
    ui::Panel panel;
    ui::Document& doc = panel.createDocument("main");
    ui::Element& root = doc.root();
    std::vector<std::string> errors;
    int sink = 0;

    PanelTest() {
        panel.setScreenSize({1920, 1080});
        panel.setTextEngine(&text);
        sink = log::addErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    }
    ~PanelTest() override { log::removeErrorSink(sink); }
    void TearDown() override { ui::deleteDestroyed(); }

    void sheet(std::string_view css) { doc.addStyleSheet(ui::StyleSheet::parse(css)); }
    void frame(double ms = kFrameMs) {
        panel.update(ms / 1000.0);
        panel.endFrame();
    }
    void run(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) frame();
    }
    void finger(ui::PointerAction action, Vec2 at) { panel.handle(ui::PointerInput{action, 0, at, false, 0}); }
    void tap(Vec2 at) {
        finger(ui::PointerAction::Down, at);
        finger(ui::PointerAction::Up, at);
    }
    static Vec2 centre(const ui::Element& e) {
        auto b = e.worldBound();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

}  // namespace vesk::testing
