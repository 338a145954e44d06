/*
 * Checks two conversions between coordinate spaces: placing a clone under another parent so that
 * it covers its original, and turning panel positions, counted from the top, into screen pixels
 * counted from the bottom.
 */
#include "foundation/windows/ui_utils.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/ui/document.h"

namespace vesk {
namespace {

TEST(UIUtilsTest, ACloneCoversTheOriginalWhereverItsNewParentIs) {
    ui::Panel panel;
    panel.setScreenSize({1920, 1080});
    auto& doc = panel.createDocument("screen");
    auto& holder = doc.root().make<ui::Element>();
    holder.setStyle("position", "absolute");
    holder.setStyle("left", "300px");
    holder.setStyle("top", "200px");
    auto& original = holder.make<ui::Element>();
    original.setStyle("position", "absolute");
    original.setStyle("left", "40px");
    original.setStyle("top", "30px");
    original.setStyle("width", "100px");
    original.setStyle("height", "50px");
    auto& overlay = doc.root().make<ui::Element>();
    overlay.setStyle("position", "absolute");
    overlay.setStyle("left", "100px");
    overlay.setStyle("top", "20px");
    panel.refresh();
    // The original stands at 300 + 40 = 340 across and 200 + 30 = 230 down. Under an overlay at
    // (100, 20) the clone therefore needs the local offset (240, 210).
    auto& clone = UIUtils::CloneTo<ui::Element>(original, overlay);
    clone.setStyle("width", "100px");
    clone.setStyle("height", "50px");
    panel.refresh();
    auto a = original.worldBound(), b = clone.worldBound();
    EXPECT_FLOAT_EQ(b.x, a.x);  // at the original's own origin, not its parent's
    EXPECT_FLOAT_EQ(b.y, a.y);
    EXPECT_EQ(UIUtils::GetPanel(&clone), &panel);
}

TEST(UIUtilsTest, ScreenPositionsCountFromTheBottomLeft) {
    ui::Panel panel;
    panel.setScreenSize({1280, 720});
    // The panel is 1920 by 1080 units on a 1280 by 720 screen, a factor of 2/3: 960 becomes 640,
    // and the panel's top edge becomes y 720.
    Vec2 p = UIUtils::GetScreenPos(panel, {960, 0});
    EXPECT_NEAR(p.x, 640, 1e-3f);
    EXPECT_NEAR(p.y, 720, 1e-3f);
    PanelHelper helper(panel);
    Vec2 q = helper.panelToScreen(Vec2(1920, 1080));
    EXPECT_NEAR(q.x, 1280, 1e-3f);
    EXPECT_NEAR(q.y, 0, 1e-3f);
    panel.setScreenSize({2560, 1440});  // the same frame: the factors of its first call stand
    EXPECT_NEAR(helper.panelToScreen(Vec2(1920, 1080)).x, 1280, 1e-3f);
    // A new clock frame makes the helper take its factors again: 2560 / 1920 is 4/3, so 1920 now
    // gives 2560.
    Clock::main().beginFrame(1.0 / 60);
    EXPECT_NEAR(helper.panelToScreen(Vec2(1920, 1080)).x, 2560, 1e-3f);
}

}  // namespace
}  // namespace vesk
