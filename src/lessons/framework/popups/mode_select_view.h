#pragma once
/// The popup that asks, inside a lesson, whether to watch the demonstration or to practise (and, when built with
/// it, to take the exam). The choice is reported once and the popup hides.

#include <functional>

#include "foundation/data/lesson_enums.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/popup_view_base.h"

namespace vesk {

struct ModeSelectAttitude {
    ui::Attitude Education = ui::Attitude::Positive;
    ui::Attitude Exercise = ui::Attitude::Negative;
    ui::Attitude Exam = ui::Attitude::Negative;
    static ModeSelectAttitude Default() { return {}; }
};

class ModeSelectView : public ui::PopupViewBase {
public:
    static constexpr const char* RootUSS = "ModeSelect";
    static constexpr const char* ContentUSS = "ModeSelectContent";
    static constexpr const char* BtnsContainerUSS = "ModeSelect_BtnsContainer";
    static constexpr const char* ButtonUSS = "ModeSelectBtn";
    static constexpr const char* BackgroundUSS = "ModeSelectContentBG";
    static constexpr const char* TitleUSS = "ModeSelectTitle";

    ModeSelectView() : ModeSelectView(false) {}
    explicit ModeSelectView(bool haveExamBtn);

    void SetAttitude(const ModeSelectAttitude& attitudes);
    void SetCallback(std::function<void(LessonMode)> callback);
    void onModeSelect(LessonMode mode);

    ui::AttitudeButton2* eduBtn() const { return eduBtn_; }
    ui::AttitudeButton2* exerciseBtn() const { return exerciseBtn_; }
    ui::AttitudeButton2* examBtn() const { return examBtn_; }
    void Release() override;

private:
    void onButton(int metaData);

    bool haveExamBtn_;
    ui::AttitudeButton2* eduBtn_ = nullptr;
    ui::AttitudeButton2* exerciseBtn_ = nullptr;
    ui::AttitudeButton2* examBtn_ = nullptr;
    std::function<void(LessonMode)> ModeSelectCallback;
};

/// A single mode button with its own picture; no screen builds it.
class ModeSelectBtn : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "ModeSelectBtn";
    static constexpr const char* LabelUSS = "ModeSelectBtnText";
    static constexpr const char* EduBgUSS = "ModeSelectBtn_EduBg";
    static constexpr const char* ExerciseBgUSS = "ModeSelectBtn_ExerBg";
    static constexpr const char* ExamBgUSS = "ModeSelectBtn_ExamBg";

    explicit ModeSelectBtn(LessonMode mode = LessonMode::Invalid);
    LessonMode mode() const { return mode_; }
    std::function<void(LessonMode)> clickCallback;

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    LessonMode mode_;
};

}  // namespace vesk
