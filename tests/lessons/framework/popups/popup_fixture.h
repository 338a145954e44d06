#pragma once
// The shared panel, a settings store of its own for each test, and the frame clocks of the panel and of the
// routines driven together.

#include <unistd.h>

#include <filesystem>

#include "../../../engine/ui/panel_fixture.h"
#include "engine/core/task.h"
#include "foundation/settings/local_data.h"

namespace vesk::testing {

struct PopupTest : ui::testing::PanelFixture {
    std::filesystem::path folder;
    double nowMs = 0;

    PopupTest() {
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
        panelFrame(kFrameMs / 1000.0);
    }
    void run(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) frame();
    }
};

}  // namespace vesk::testing
