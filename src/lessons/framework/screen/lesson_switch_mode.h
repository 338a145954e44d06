#pragma once
/// The panel through which the learner switches the running lesson to teaching, practice or exam. It is the "Root"
/// inside the screen's "LessonSwitchMode" and finds its buttons "Buttons" > "Education", "Exercise", "Exam" at its
/// first layout; a choice reports the mode and hides the panel.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "foundation/data/lesson_enums.h"

namespace vesk {

class LessonSwitchMode : public ui::Element {
public:
    LessonSwitchMode();

    /// Only once laid out: the panel with the exam button when `showExam`.
    void Show(bool showExam);
    void Hide();
    void OnClicked(LessonMode mode);
    void Release();

    bool inited() const { return inited_; }
    ui::Element* button(LessonMode mode) const;
    std::function<void(LessonMode)> modeClickCallback;

private:
    void init();

    Handle<ui::Element> btnEducation_, btnExercise_, btnExam_;
    bool btnExamVisible_ = true;
    bool inited_ = false;
    Connection layout_;
    Connections clicks_;
};

}  // namespace vesk
