#pragma once
/// Developer pages that each try one component alone, opened by name: "test-lesson-list" (twenty tiles of the
/// lesson list), "test-list-view" (the kit's list over the numbers 1 to 13) and "test-progress" (a bar that fills
/// a little every frame).

#include "engine/scene/scene.h"

namespace vesk::content {

void buildTestLessonListScene(scene::Scene& scene);
void buildTestListViewScene(scene::Scene& scene);
void buildTestProgressScene(scene::Scene& scene);

}  // namespace vesk::content
