/*
 * Offers the lesson modes as buttons and passes a tap on as a LessonMode. The constructor waits
 * for the first layout, where init looks up the buttons by name and wires their clicks; until then
 * Show does nothing. A tap runs through OnClicked to modeClickCallback and then closes the panel.
 */
#include "lessons/framework/screen/lesson_switch_mode.h"

#include "vehicle/controls/control_style.h"

namespace vesk {

LessonSwitchMode::LessonSwitchMode() : Element("LessonSwitchMode") {
    // One-shot hook: init disconnects it, so later geometry changes don't wire the clicks a second
    // time.
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { init(); });
}

void LessonSwitchMode::init() {
    layout_.disconnect();
    auto* buttons = find("Buttons");
    if (buttons) {
        btnEducation_ = Handle<ui::Element>(buttons->find("Education"));
        btnExercise_ = Handle<ui::Element>(buttons->find("Exercise"));
        btnExam_ = Handle<ui::Element>(buttons->find("Exam"));
    }
    // A button absent from the layout leaves its handle empty and is skipped here, while the panel
    // still counts as ready.
    for (auto mode : {LessonMode::Education, LessonMode::Exercise, LessonMode::Exam})
        if (auto* b = button(mode))
            // Not stopped: the owner's handler on the panel hears the click too.
            clicks_ += b->on(ui::PointerEventType::Click, [this, mode](ui::PointerEvent&) { OnClicked(mode); });
    inited_ = true;
}

ui::Element* LessonSwitchMode::button(LessonMode mode) const {
    switch (mode) {
        case LessonMode::Education: return btnEducation_.get();
        case LessonMode::Exercise: return btnExercise_.get();
        case LessonMode::Exam: return btnExam_.get();
        default: return nullptr;
    }
}

void LessonSwitchMode::Show(bool showExam) {
    if (!inited_) return;
    controls::show(*this, true);
    btnExamVisible_ = showExam;
    if (auto* exam = btnExam_.get()) controls::show(*exam, showExam);
}

void LessonSwitchMode::Hide() {
    controls::show(*this, false);
}

void LessonSwitchMode::OnClicked(LessonMode mode) {
    // The callback runs before Hide, so a Show made inside it is undone.
    invokeSlot(modeClickCallback, mode);
    Hide();
}

void LessonSwitchMode::Release() {
    modeClickCallback = nullptr;
    clicks_.clear();
    btnEducation_.reset();
    btnExercise_.reset();
    btnExam_.reset();
}

}  // namespace vesk
