#pragma once
/// The developer scene of the theory question bank: the portrait screen alone, fitted to the window.

namespace vesk::scene {
class Scene;
}

namespace vesk::content {

void buildTheoryScene(scene::Scene& scene);

}  // namespace vesk::content
