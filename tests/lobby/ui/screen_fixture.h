#pragma once
// The shared panel with the lobby's elements known to a factory.

#include "../../engine/ui/panel_fixture.h"
#include "foundation/ui/kit.h"
#include "lobby/ui/lobby_elements.h"

namespace vesk::ui::testing {

struct ScreenTest : PanelFixture {
    void frame(double seconds = 1.0 / 60) { panelFrame(seconds); }
};

}  // namespace vesk::ui::testing
