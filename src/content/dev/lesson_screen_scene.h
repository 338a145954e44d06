#pragma once
/// The driving screen as a developer scene: the saloon at the reverse-parking start of the car yard, the camera
/// rig, live mirrors, and the lesson main window over it on a small lesson of its own that switches every part of
/// the screen on. In practice ("lesson-screen") it shows the score, a count-down, the light buttons and every side
/// button; in teaching ("lesson-screen-teach") the notice, then a caption, the play speed and guide rings.

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"
#include "foundation/data/lesson_enums.h"

namespace vesk::content {

void buildLessonScreenScene(scene::Scene& scene, assets::AssetStore& store, LessonMode mode);

}  // namespace vesk::content
