#pragma once
/// The developer page of the element kit: every element of the kit over a plain backdrop, with buttons that raise
/// the alert, toasts, the dialog and the black fade.

#include "engine/scene/scene.h"

namespace vesk::content {

void buildKitScene(scene::Scene& scene);

}  // namespace vesk::content
