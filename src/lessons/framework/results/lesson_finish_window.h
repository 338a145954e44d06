#pragma once
/// The result window: when a practice or exam run ends it shows the run's headline, lesson, score, mode, car and
/// deductions on the right page, offers up to three buttons (exit, watch again or continue, and the next step),
/// remembers the score for the rating prompt and writes the learner's new proficiency for the lesson.
///
/// A proficiency that cannot be saved is logged: the result is shown all the same.

#include <any>
#include <memory>

#include "lessons/framework/exam/exam_data.h"
#include "lessons/framework/lesson/lesson_window.h"
#include "lessons/framework/results/lesson_finish_info.h"
#include "lessons/framework/results/lesson_finish_ui.h"

namespace vesk {

class Lesson;

class LessonFinishWindow : public LessonWindow {
public:
    explicit LessonFinishWindow(LessonUIManager& manager);

    void Init() override;
    /// Takes the run's `ExamDataPtr`; anything else shows what was shown before and changes no proficiency.
    void OnShow(const std::any& parameters) override;
    void ReStart(const std::shared_ptr<UIConfig>& uiConfig) override;
    void OnHide() override;
    void Release() override;

    void OnButtonClicked(LessonFinishElementType element);

    LessonFinishUI* ui() const;
    const LessonFinishBasicInfo& basicInfo() const { return basicInfo_; }
    const BottomButtonInfos& bottomButtonInfo() const { return bottomButtonInfo_; }
    const ExamDataPtr& examData() const { return examData_; }

private:
    Lesson* lesson() const;
    void updateProficiency(int score);

    ExamDataPtr examData_;
    Handle<ui::Element> ui_;
    LessonFinishBasicInfo basicInfo_;
    BottomButtonInfos bottomButtonInfo_{};
};

}  // namespace vesk
