#pragma once
/// The result window's developer scenes: a car in the yard at the reverse-parking garage and a real lesson around
/// it, whose run ends perfectly (the success page over the finish orbit, with confetti) or with deductions
/// photographed where the car was (the failed page). "再练一次" on the success page starts the failed run. A third
/// view shows the top camera's picture of the garage area on its own, a fourth the opening flight over it.

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

enum class ResultView : std::uint8_t {
    Success,        ///< a perfect exam
    Failed,         ///< an exam below the pass mark, with four photographed deductions in three rows
    TopView,        ///< the top view over the garage, from the outside camera
    Opening,        ///< the opening flight over the garage, with its title overlay
    Demonstration,  ///< the end of a demonstration
};

void buildResultScene(scene::Scene& scene, assets::AssetStore& store, ResultView view);

}  // namespace vesk::content
