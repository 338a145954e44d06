/*
 * Pairs the lesson's catalogue title with its steps for the checklist; without a catalogue the
 * title is an empty string.
 */
#include "lessons/road/base/item_steps.h"

#include "foundation/data/pdata.h"
#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

void ShowItemSteps(LessonType lesson, const K3StepTable& steps) {
    const auto* catalogue = PData::lessonData();
    K3Steps::Show(catalogue ? catalogue->GetLessonTitle(Chapter::K3, lesson) : std::string(), steps);
}

}  // namespace vesk
