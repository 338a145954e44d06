#pragma once
// The program as the lesson drives open it: onto an empty scene, so that only what a test asks for is loaded; and
// the screen as the model learner touches it there.

#include "drive/driver.h"
#include "drive/driver_screen.h"

namespace vesk::testing {

inline app::LaunchOptions quietOptions() {
    app::LaunchOptions options;
    options.scene = "empty";
    return options;
}

using drive::DriverScreen;

}  // namespace vesk::testing
