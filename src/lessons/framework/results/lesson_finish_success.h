#pragma once
/// The page of a passed run: the lesson, score, car and mode slide in over the orbiting finish view, with the
/// buttons beneath. It takes no pointers of its own, so that a drag over it turns the finish camera.

#include <array>
#include <functional>
#include <memory>

#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/results/finish_buttons.h"
#include "lessons/framework/results/run_info_labels.h"

namespace vesk {

class LessonFinish_Success : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "LessonFinishSuccess";
    static constexpr const char* TitleUSS = "LessonFinishSuccess_Title";
    static constexpr const char* BackgroundUSS = "LessonFinishSuccess_Background";
    static constexpr const char* BadgeUSS = "LessonFinishSuccess_Badge";  ///< the pass mark drawn over the card
    static constexpr const char* BackgroundUSS_Fadein = "LessonFinishSuccess_Background_Fadein";
    static constexpr const char* BottomButtonsUSS = "LessonFinishSuccess_BottomButtons";
    static constexpr const char* BasicInfoUSS = "BasicInfoContainer";
    static constexpr const char* BasicInfoLabelUSS = "BasicInfoLabel";
    static constexpr const char* BasicInfoLableUSS_Fadein = "BasicInfoLabel_Fadein";
    static constexpr double kLabelStepMs = 100;  ///< between one label's slide and the next
    static constexpr float kLabelSlide = 48;     ///< panel units each label slides in from the right, to one edge

    LessonFinish_Success();

    /// Without `basicInfo` the texts stay as they were.
    void SetInfo(const LessonFinishBasicInfo* basicInfo, std::span<const BottomButtonInfo> buttons);
    void AnimShow();
    /// Undoes the entrance, so that the next one plays from the start.
    void ReStart();
    void Release() override {}

    ui::Element& background() const { return *background_; }
    /// Lesson, score, car and mode, in this order.
    const std::array<ui::Label*, 4>& infoLabels() const { return info_->labels(); }
    FinishButtons& buttons() const { return *buttons_; }
    std::function<void(LessonFinishElementType)> buttonCallback;

private:
    ui::Element* background_;
    std::unique_ptr<RunInfoLabels> info_;
    std::unique_ptr<FinishButtons> buttons_;
};

}  // namespace vesk
