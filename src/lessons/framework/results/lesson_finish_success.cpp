/*
 * Builds the passed page and plays its entrance through a background class and the labels'
 * translate offsets. SetInfo fills in the texts and buttons, AnimShow starts the slides, and
 * ReStart puts the page back at rest.
 */
#include "lessons/framework/results/lesson_finish_success.h"

#include "engine/core/signal.h"
#include "lessons/framework/results/lesson_finish_ui.h"

namespace vesk {

LessonFinish_Success::LessonFinish_Success() : ui::ElementBase(true, false, "LessonFinish_Success") {
    addClass(RootUSS);
    background_ = &make<ui::Element>();
    background_->setName("Background");
    background_->addClass(BackgroundUSS);
    auto& badge = background_->make<ui::Element>();
    badge.setName("Badge");
    badge.addClass(BadgeUSS);
    // The badge lies over the card, so it must not catch pointer events meant for what is beneath
    // it.
    badge.setPickingMode(ui::PickingMode::Ignore);
    info_ = std::make_unique<RunInfoLabels>(*background_, BasicInfoUSS, BasicInfoLabelUSS);
    buttons_ = std::make_unique<FinishButtons>(*background_, BottomButtonsUSS, [this](int meta) {
        invokeSlot(buttonCallback, static_cast<LessonFinishElementType>(meta));
    });
}

void LessonFinish_Success::SetInfo(const LessonFinishBasicInfo* basicInfo, std::span<const BottomButtonInfo> buttons) {
    if (basicInfo) {
        info_->Set(*basicInfo);
    }
    buttons_->Apply(buttons);
}

void LessonFinish_Success::AnimShow() {
    background_->addClass(BackgroundUSS_Fadein);
    const auto& labels = info_->labels();
    for (std::size_t k = 1; k <= labels.size(); ++k) {
        auto& label = *labels[k - 1];
        // The offset is set at once because AnimPos reads it later as its starting point: each
        // label waits at 48 and slides to 0, the first after 100 ms, the fourth after 400 ms.
        label.setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(kLabelSlide), ui::Length::px(0)});
        LessonFinishUI::AnimPos(label, kLabelStepMs * static_cast<double>(k), BasicInfoLableUSS_Fadein, 0);
    }
}

void LessonFinish_Success::ReStart() {
    background_->removeClass(BackgroundUSS_Fadein);
    for (auto* label : info_->labels())
        label->setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(0), ui::Length::px(0)});
}

}  // namespace vesk
