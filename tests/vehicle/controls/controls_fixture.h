/*
 * Drives a UI panel by hand, with no window or real time. A test places elements by absolute
 * pixels, calls frame so that they are laid out, then sends pointer or key input and reads the
 * result. Time passes only through frame and run, which step the panel and the tweens by the same
 * amount.
 */
#pragma once
// A panel at the reference size with the driving controls built from inline styles, and fingers to press them.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"

namespace vesk::testing {

struct ControlsTest : ::testing::Test {
    ui::Panel panel;
    // Bound to the panel by initialisers that run in declaration order, so the panel must stay
    // declared first.
    ui::Document& doc = panel.createDocument("main");
    ui::Element& root = doc.root();

    void SetUp() override { panel.setScreenSize({1920, 1080}); }
    // The tween list is shared by the whole process and outlives the panel, so leftover tweens
    // must go before the elements they move.
    void TearDown() override {
        animation::Tweens::main().killAll();
        animation::Tweens::main().update(0);
        ui::deleteDestroyed();
    }

    void frame(double seconds = 0) {
        panel.update(seconds);
        animation::Tweens::main().update(static_cast<float>(seconds));
        panel.endFrame();
    }
    /// Runs frames of 1/60 s for `seconds`.
    void run(double seconds) {
        // A part frame counts as a whole one: run(0.02) steps two frames, and run(0) none.
        for (double t = 0; t < seconds; t += 1.0 / 60) frame(1.0 / 60);
    }

    static ui::Element& place(ui::Element& parent, std::string name, float x, float y, float w, float h) {
        auto& e = parent.make<ui::Element>();
        e.setName(std::move(name));
        e.setAttribute("style",
                       fmt::format("position: absolute; left: {}px; top: {}px; width: {}px; height: {}px", x, y, w, h));
        return e;
    }
    template <class T>
    static T& placeAs(ui::Element& parent, std::string name, float x, float y, float w, float h) {
        auto& e = parent.make<T>();
        e.setName(std::move(name));
        e.setAttribute("style",
                       fmt::format("position: absolute; left: {}px; top: {}px; width: {}px; height: {}px", x, y, w, h));
        return e;
    }

    void finger(ui::PointerAction action, Vec2 at, int id = 0) {
        panel.handle(ui::PointerInput{action, id, at, false, 0});
    }
    void down(Vec2 at, int id = 0) { finger(ui::PointerAction::Down, at, id); }
    void move(Vec2 at, int id = 0) { finger(ui::PointerAction::Move, at, id); }
    void up(Vec2 at, int id = 0) { finger(ui::PointerAction::Up, at, id); }
    void tap(Vec2 at, int id = 0) {
        down(at, id);
        up(at, id);
    }
    // Unlike the finger helpers, this ends with a frame of zero length.
    void key(std::string name, bool isDown) {
        panel.handle(ui::KeyInput{std::move(name), isDown, false});
        frame();
    }
};

}  // namespace vesk::testing
