#pragma once
/// The mode screen after a lesson is chosen: the lesson's name with a return button, its description, and the
/// modes Education, Exercise and Exam; the recommended one is drawn positive. A press chooses and starts at once,
/// once per show.

#include <functional>
#include <string>

#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class AttitudeButton2;
class CommonButton;
class Label;

enum class ModeSelectButtonEnum : std::int32_t { ReturnBtn = 0, StartBtn = 1 };

class ModeSelectUI : public ElementBase {
public:
    static constexpr float kMinSaveArea = 100;  ///< panel units left of the description

    ModeSelectUI();

    void OnShow() { hasClicked_ = false; }
    void SetLessonName(std::string lessonName);
    /// The two characters backslash and "n" become a line break.
    void SetLessonDetail(std::string lessonDetail);
    void SetRecommondMode(LessonMode mode);
    void SetEduButtonText(std::string text);
    /// The lesson's tile picture beside its description; none hides it.
    void SetLessonPicture(const AssetRef& picture);
    bool eduBtnVisible() const;
    /// Hiding the Education button closes the row up.
    void setEduBtnVisible(bool visible);
    bool examBtnVisible() const;
    /// Hiding the Exam or Exercise button keeps its place in the row.
    void setExamBtnVisible(bool visible);
    bool exerciseBtnVisible() const;
    void setExerciseBtnVisible(bool visible);
    /// Lets a mode press through again; the window calls it when a start led nowhere.
    void ClearClicked() { hasClicked_ = false; }

    std::function<void(LessonMode)> modeChangeCallback;
    std::function<void(ModeSelectButtonEnum)> btnClickCallback;

    AttitudeButton2& educationModeBtn() const { return *educationModeBtn_; }
    AttitudeButton2& exerciseModeBtn() const { return *exerciseModeBtn_; }
    AttitudeButton2& examModeBtn() const { return *examModeBtn_; }
    Label& lessonDetail() const { return *lessonDetail_; }
    Label& logoLabel() const { return *logoLabel_; }
    LessonMode recommondMode() const { return recommondMode_; }

private:
    void OnSelected(LessonMode mode);

    AttitudeButton2 *educationModeBtn_, *exerciseModeBtn_, *examModeBtn_;
    CommonButton* returnBtn_;
    Label* lessonDetail_;
    Element* picture_;
    Label* logoLabel_;
    std::string detailText_, lessonName_;
    LessonMode recommondMode_ = LessonMode::Invalid;
    bool hasClicked_ = false;
};

}  // namespace vesk::ui
