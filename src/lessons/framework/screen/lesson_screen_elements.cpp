#include "lessons/framework/screen/lesson_screen_elements.h"

#include "lessons/framework/screen/lesson_main_ui.h"

namespace vesk {

void registerLessonScreen(ui::ElementFactory& factory) {
    factory.add<LessonMainUI>("LessonMainUI");
    factory.add<LessonSwitchMode>("LessonSwitchMode");
    factory.add<AttentionTextView>("AttentionTextView");
    factory.add<ui::TaskView>("TaskView");
}

}  // namespace vesk
