/*
 * Binds layout-document type names to the element classes built for them; the call has to come
 * before a document using these names is loaded.
 */
#include "lessons/framework/screen/lesson_screen_elements.h"

#include "lessons/framework/screen/lesson_main_ui.h"
#include "lessons/framework/steps/k3_steps_view.h"

namespace vesk {

void registerLessonScreen(ui::ElementFactory& factory) {
    factory.add<LessonMainUI>("LessonMainUI");
    factory.add<LessonSwitchMode>("LessonSwitchMode");
    factory.add<AttentionTextView>("AttentionTextView");
    factory.add<ui::TaskView>("TaskView");
    factory.add<K3StepsView>("K3StepsView");
    factory.add<K3StepItemView>("K3StepItemView");
}

}  // namespace vesk
