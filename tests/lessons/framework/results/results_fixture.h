#pragma once
// The shared panel, with frames given in milliseconds and the errors logged meanwhile kept; the result pages' sizes
// come from a small sheet, so that pages lay out as on the screen.

#include <string>
#include <vector>

#include "../../../engine/ui/panel_fixture.h"
#include "engine/core/log.h"

namespace vesk::testing {

struct PanelTest : ui::testing::PanelFixture {
    std::vector<std::string> errors;
    int sink = 0;

    PanelTest() {
        sink = log::addErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    }
    ~PanelTest() override { log::removeErrorSink(sink); }

    void frame(double ms = kFrameMs) { panelFrame(ms / 1000.0); }
};

}  // namespace vesk::testing
