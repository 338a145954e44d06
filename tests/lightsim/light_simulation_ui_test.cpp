#include <gtest/gtest.h>

#include "foundation/ui/attitude_button.h"
#include "lightsim/light_simulation_header.h"
#include "lightsim/light_simulation_panels.h"
#include "screen_fixture.h"

namespace vesk::lightsim {
namespace {

using testing::ScreenTest;

TEST_F(ScreenTest, TheExerciseIntroductionClosesWithItsButton) {
    screen.ShowExerciseView(true);
    frame();
    auto* intro = screen.exerciseView()->confirmView();
    tap(*intro->confirmBtn());
    EXPECT_FALSE(intro->displayedInHierarchy());
}

}  // namespace
}  // namespace vesk::lightsim
