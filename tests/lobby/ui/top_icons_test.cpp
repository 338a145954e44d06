// The top icons' caption and pulse, and the header's return button.

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "lobby/ui/lobby_top_icon.h"
#include "lobby/ui/top_header.h"
#include "screen_fixture.h"

namespace vesk::ui {
namespace {

struct TopIconsTest : testing::ScreenTest {
    TopIconsTest() {
        sheet(".TopIcon, .ReturnButton { width: 100px; height: 100px; } .TopContainer { height: 120px; }");
    }
};

// No caption is ever set here, so the dots are the icon's starting text. The frame before the tap
// gives the icon its layout.
TEST_F(TopIconsTest, AnIconWithoutACaptionShowsDotsAndAClickCallsBack) {
    auto& icon = root.make<LobbyTopIcon>();
    EXPECT_EQ(icon.caption(), "...");
    int clicks = 0;
    icon.clickCallback = [&clicks] { ++clicks; };
    frame();
    tap(icon);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TopIconsTest, AReturnPressDraggedOffAndCancelledDoesNotReturn) {
    auto& header = root.make<TopHeader>();
    int returns = 0;
    header.returnClickCallback = [&returns] { ++returns; };
    header.SetTitle("科目二考场");
    frame();
    EXPECT_EQ(header.Title(), "科目二考场");
    // Taken after a frame, since the button has no position before its layout.
    Vec2 at = centre(header.btnReturn());
    finger(PointerAction::Down, at);
    EXPECT_TRUE(header.btnReturn().hasClass(TopHeader::kReturnPressedUss));
    // The point (1500, 900) lies far outside the 100 by 100 button. The cancel must clear the
    // pressed look without a return, and the tap that follows shows that the broken-off press left
    // the button usable.
    finger(PointerAction::Move, {1500, 900});
    finger(PointerAction::Cancel, {1500, 900});
    EXPECT_FALSE(header.btnReturn().hasClass(TopHeader::kReturnPressedUss));
    EXPECT_EQ(returns, 0);
    tap(at);
    EXPECT_EQ(returns, 1);
}

}  // namespace
}  // namespace vesk::ui
