#pragma once
/// The checklist of a road item as its examiner shows it: titled with the item's name from the lesson catalogue
/// (none without the catalogue).

#include "foundation/data/lesson_type.h"
#include "lessons/framework/steps/k3_exam_steps.h"

namespace vesk {

/// Lists the item's steps on the driving screen, every mark idle.
void ShowItemSteps(LessonType lesson, const K3StepTable& steps);

}  // namespace vesk
