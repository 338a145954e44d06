#include "lessons/framework/results/lesson_finish_success.h"

#include "lessons/framework/results/lesson_finish_ui.h"

namespace vesk {

namespace {
ui::Label& infoLabel(ui::Element& parent, const char* name, const char* style) {
    auto& label = parent.make<ui::Label>();
    label.setName(name);
    label.addClass(style);
    label.setPickingMode(ui::PickingMode::Ignore);
    return label;
}
}  // namespace

LessonFinish_Success::LessonFinish_Success() : ui::ElementBase(true, false, "LessonFinish_Success") {
    addClass(RootUSS);
    background_ = &make<ui::Element>();
    background_->setName("Background");
    background_->addClass(BackgroundUSS);
    auto& badge = background_->make<ui::Element>();
    badge.setName("Badge");
    badge.addClass(BadgeUSS);
    badge.setPickingMode(ui::PickingMode::Ignore);
    basicInfoContainer_ = &background_->make<ui::Element>();
    basicInfoContainer_->setName("BasicInfoContainer");
    basicInfoContainer_->addClass(BasicInfoUSS);
    basicInfoContainer_->setPickingMode(ui::PickingMode::Ignore);
    labels_ = {&infoLabel(*basicInfoContainer_, "InfoLesson", BasicInfoLabelUSS),
               &infoLabel(*basicInfoContainer_, "InfoFenshu", BasicInfoLabelUSS),
               &infoLabel(*basicInfoContainer_, "InfoCar", BasicInfoLabelUSS),
               &infoLabel(*basicInfoContainer_, "InfoMode", BasicInfoLabelUSS)};
    buttons_ = std::make_unique<FinishButtons>(*background_, BottomButtonsUSS, [this](int meta) {
        if (buttonCallback) {
            auto callback = buttonCallback;
            callback(static_cast<LessonFinishElementType>(meta));
        }
    });
}

void LessonFinish_Success::SetInfo(const LessonFinishBasicInfo* basicInfo, std::span<const BottomButtonInfo> buttons) {
    if (basicInfo) {
        labels_[0]->setText(basicInfo->lesson);
        labels_[1]->setText(basicInfo->fenshu);
        labels_[2]->setText(basicInfo->car);
        labels_[3]->setText(basicInfo->mode);
    }
    buttons_->Apply(buttons);
}

void LessonFinish_Success::AnimShow() {
    background_->addClass(BackgroundUSS_Fadein);
    for (std::size_t k = 1; k <= labels_.size(); ++k) {
        auto& label = *labels_[k - 1];
        label.setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(kLabelSlide), ui::Length::px(0)});
        LessonFinishUI::AnimPos(label, kLabelStepMs * static_cast<double>(k), BasicInfoLableUSS_Fadein, 0);
    }
}

void LessonFinish_Success::ReStart() {
    background_->removeClass(BackgroundUSS_Fadein);
    for (auto* label : labels_)
        label->setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(0), ui::Length::px(0)});
}

}  // namespace vesk
