/*
 * The screen is looked up lazily: a write that finds none held stores its value and searches,
 * leaving it to later writes to reach the screen.
 */
#include "vehicle/car/education_text.h"

namespace vesk {

void EducationText::InitMainWindow() {
    if (!mainWindow_) mainWindow_ = Handle<LessonDisplay>(findLessonDisplay(world()));
}

void EducationText::text(std::string value) {
    text_ = std::move(value);
    if (auto* w = mainWindow_.get())
        w->SetEducationText(text_);
    else
        InitMainWindow();
}

void EducationText::alpha(float value) {
    alpha_ = value;
    if (auto* w = mainWindow_.get())
        w->SetEducationTextAlpha(alpha_);
    else
        InitMainWindow();
}

}  // namespace vesk
