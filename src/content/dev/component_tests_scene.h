#pragma once
/// Developer pages that each try one component alone, opened by name: "test-lesson-list" (twenty tiles of the
/// lesson list), "test-list-view" (the kit's list over the numbers 1 to 13), "test-progress" (a bar that fills
/// a little every frame), "test-animated-container" (the animated row, with buttons that add and remove a traffic
/// light), "test-font-blur" (type at every size on a card and on glass, its layout loaded by address) and
/// "test-glass-ui" (a frosted-glass panel over the ground).

#include "engine/scene/scene.h"

namespace vesk::content {

void buildTestLessonListScene(scene::Scene& scene);
void buildTestListViewScene(scene::Scene& scene);
void buildTestProgressScene(scene::Scene& scene);
void buildTestAnimatedContainerScene(scene::Scene& scene);
void buildTestFontBlurScene(scene::Scene& scene);
void buildTestGlassUIScene(scene::Scene& scene);

}  // namespace vesk::content
