#pragma once
// The shared panel with the kit's types known to a factory.

#include "../../engine/ui/panel_fixture.h"
#include "foundation/ui/kit.h"

namespace vesk::ui::testing {

struct KitTest : PanelFixture {
    void frame(double seconds = 0) { panelFrame(seconds); }
};

}  // namespace vesk::ui::testing
