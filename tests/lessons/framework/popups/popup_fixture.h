#pragma once
// A panel at the reference size with glyphs measured as squares, fingers to press it with, a settings store of its
// own for each test, and the frame clocks of the panel and of the routines driven together.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/task.h"
#include "engine/ui/panel.h"
#include "engine/ui/style/style_sheet.h"
#include "foundation/settings/local_data.h"

namespace vesk::testing {

class SquareText : public ui::TextEngine {
public:
    Vec2 measure(std::string_view text, const ui::TextStyle& style, float) override {
        return {static_cast<float>(text.size()) * style.fontSize, style.fontSize};
    }
    std::vector<ui::GlyphQuad> paint(std::string_view, const ui::TextStyle&, Vec2) override { return {}; }
};

struct PopupTest : ::testing::Test {
    static constexpr double kFrameMs = 1000.0 / 60.0;

    SquareText text;
    ui::Panel panel;
    ui::Document& doc = panel.createDocument("main");
    ui::Element& root = doc.root();
    std::filesystem::path folder;
    double nowMs = 0;

    PopupTest() {
        panel.setScreenSize({1920, 1080});
        panel.setTextEngine(&text);
        char pattern[] = "/tmp/vesk-popups-XXXXXX";
        folder = mkdtemp(pattern);
        LocalData::Instance().Open(folder / "preferences.db");
        Scheduler::main().setNow(0);
    }
    ~PopupTest() override {
        ui::deleteDestroyed();
        Scheduler::main().clear();
        LocalData::Instance().Close();
        std::filesystem::remove_all(folder);
    }

    /// One frame of 1/60 s for the panel and the routines.
    void frame() {
        nowMs += kFrameMs;
        Scheduler::main().setNow(nowMs / 1000.0);
        Scheduler::main().runFrame();
        panel.update(kFrameMs / 1000.0);
        panel.endFrame();
    }
    void run(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) frame();
    }
    void sheet(std::string_view css) { doc.addStyleSheet(ui::StyleSheet::parse(css)); }
    void finger(ui::PointerAction action, Vec2 at, int id = 0) {
        panel.handle(ui::PointerInput{action, id, at, false, 0});
    }
    void tap(Vec2 at) {
        finger(ui::PointerAction::Down, at);
        finger(ui::PointerAction::Up, at);
    }
    void tap(const ui::Element& e) { tap(centre(e)); }
    static Vec2 centre(const ui::Element& e) {
        auto b = e.worldBound();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

}  // namespace vesk::testing
