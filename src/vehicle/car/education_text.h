#pragma once
/// The demonstration's caption: a component that the timeline's text track writes, shown on the lesson screen once
/// the lesson main window exists. A caption written before then is not shown.

#include <string>

#include "engine/scene/component.h"
#include "vehicle/car/lesson_display.h"

namespace vesk {

class EducationText : public scene::Component {
public:
    const std::string& text() const { return text_; }
    void text(std::string value);
    float alpha() const { return alpha_; }
    void alpha(float value);
    void InitMainWindow();

private:
    std::string text_;
    float alpha_ = 1;
    Handle<LessonDisplay> mainWindow_;
};

}  // namespace vesk
