#pragma once
/// The page at the end of a demonstration: "教学完成" and the buttons, popping up over a darkened view.

#include <functional>
#include <memory>

#include "foundation/ui/popup_view_base.h"
#include "lessons/framework/results/finish_buttons.h"

namespace vesk {

class LessonFinish_Education : public ui::PopupViewBase {
public:
    static constexpr const char* RootUSS = "LessonFinishEducation";
    static constexpr const char* ContentUSS = "LessonFinishEducation_Content";
    static constexpr const char* TitleUSS = "LessonFinishEducation_Title";
    static constexpr const char* BackgroundUSS = "LessonFinishEducation_Background";
    static constexpr const char* BottomButtonsUSS = "LessonFinishEducation_BottomButtons";
    static constexpr const char* kTitle = "教学完成";

    LessonFinish_Education();

    void SetInfo(std::span<const BottomButtonInfo> buttons);
    void AnimShow() { Show(); }
    void ReStart() {}
    void Release() override;

    const ui::Label* title() const { return title_; }
    FinishButtons* buttons() const { return buttons_.get(); }
    /// The tapped button's meta value.
    std::function<void(int)> buttonCallback;

private:
    ui::Label* title_;
    std::unique_ptr<FinishButtons> buttons_;
};

}  // namespace vesk
