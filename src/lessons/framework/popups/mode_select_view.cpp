/*
 * Builds a popup with demonstration, practice and optional exam buttons, and a separate button
 * that stands for one mode. Each popup button carries a small number that its click hands back;
 * `onButton` turns it into a `LessonMode`, and `onModeSelect` reports the choice and hides the
 * popup. The exam pointer stays null when the popup is built without that button, so code that
 * walks the buttons checks for null.
 */
#include "lessons/framework/popups/mode_select_view.h"

#include "engine/ui/widgets/label.h"
#include "lessons/framework/popups/popup_style.h"
#include "lessons/framework/popups/view_display.h"

namespace vesk {

namespace {
// These numbers travel from the constructor through the buttons to `onButton`. They have to agree
// only there and are independent of the values of `LessonMode`.
constexpr int kEducationMeta = 0;
constexpr int kExerciseMeta = 1;
constexpr int kExamMeta = 2;
}  // namespace

ModeSelectView::ModeSelectView(bool haveExamBtn)
    : PopupViewBase(true, true, true, "ModeSelectView"), haveExamBtn_(haveExamBtn) {
    addClass(RootUSS);
    auto& content = this->content();
    addLessonPopupStyle(*this);
    content.addClass(ContentUSS);
    auto& bg = content.make<ui::Element>("GradientElement");
    bg.setName("BG");
    bg.addClass(BackgroundUSS);
    auto& title = content.make<ui::Label>("请您选择");
    title.setName("Title");
    title.addClass(TitleUSS);
    auto& buttons = content.make<ui::Element>();
    buttons.setName("BtnsContainers");
    buttons.addClass(BtnsContainerUSS);
    // Creates the button inside the container and returns a plain pointer; the view uses it to
    // reach the button later and does not delete it.
    auto makeButton = [&](const char* name, int meta, const char* caption) {
        auto& b = buttons.make<ui::AttitudeButton2>(meta);
        b.setName(name);
        b.addClass(ButtonUSS);
        b.SetText(caption);
        b.clickCallback = [this](int m) { onButton(m); };
        return &b;
    };
    eduBtn_ = makeButton("EduBtn", kEducationMeta, "观看教学");
    exerciseBtn_ = makeButton("ExerciseBtn", kExerciseMeta, "开始练习");
    if (haveExamBtn_) examBtn_ = makeButton("ExamBtn", kExamMeta, "进行考试");
    // Comes last because it styles the buttons just made: by default Education is positive and the
    // others negative.
    SetAttitude(ModeSelectAttitude::Default());
}

void ModeSelectView::SetAttitude(const ModeSelectAttitude& attitudes) {
    if (eduBtn_) eduBtn_->SetAttitude(attitudes.Education);
    if (exerciseBtn_) exerciseBtn_->SetAttitude(attitudes.Exercise);
    if (examBtn_) examBtn_->SetAttitude(attitudes.Exam);
}

void ModeSelectView::SetCallback(std::function<void(LessonMode)> callback) {
    ModeSelectCallback = std::move(callback);
}

void ModeSelectView::onButton(int metaData) {
    // Whatever is neither 0 nor 2 becomes Exercise; from the buttons built here that can only be
    // 1.
    LessonMode mode = metaData == kEducationMeta ? LessonMode::Education
                      : metaData == kExamMeta    ? LessonMode::Exam
                                                 : LessonMode::Exercise;
    onModeSelect(mode);
}

void ModeSelectView::onModeSelect(LessonMode mode) {
    // The popup is still displayed while the callback runs, and the view is used again on the next
    // line, so the callback must not destroy it.
    invokeSlot(ModeSelectCallback, mode);
    setDisplayed(*this, false);
}

void ModeSelectView::Release() {
    // Dropped so that a later choice has no receiver and whatever the callback captured is let go.
    ModeSelectCallback = nullptr;
    for (auto* b : {eduBtn_, exerciseBtn_, examBtn_})
        if (b) b->Release();
}

ModeSelectBtn::ModeSelectBtn(LessonMode mode) : ElementBase(true, true, "ModeSelectBtn"), mode_(mode) {
    addClass(RootUSS);
    auto& bg = make<ui::Element>();
    bg.setName("bg");
    const char* bgClass = mode == LessonMode::Education  ? EduBgUSS
                          : mode == LessonMode::Exercise ? ExerciseBgUSS
                          : mode == LessonMode::Exam     ? ExamBgUSS
                                                         : "";
    if (*bgClass) bg.addClass(bgClass);
    const char* caption = mode == LessonMode::Education  ? "观看教学"
                          : mode == LessonMode::Exercise ? "开始练习"
                          : mode == LessonMode::Exam     ? "进行考试"
                                                         : "";
    auto& label = make<ui::Label>(caption);
    label.setName("label");
    label.addClass(LabelUSS);
}

// Reports the mode fixed at construction. Unlike the popup, this button does not hide itself
// afterwards.
void ModeSelectBtn::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback, mode_);
}

}  // namespace vesk
