/*
 * Creates four text labels in one container and fills them by position from the basic info of a
 * finished lesson. The constructor builds the elements once, and Set replaces just their texts.
 */
#include "lessons/framework/results/run_info_labels.h"

namespace vesk {

ui::Label& makeInfoLabel(ui::Element& parent, const char* name, const char* style) {
    auto& label = parent.make<ui::Label>();
    label.setName(name);
    label.addClass(style);
    label.setPickingMode(ui::PickingMode::Ignore);
    return label;
}

RunInfoLabels::RunInfoLabels(ui::Element& parent, const char* containerStyle, const char* labelStyle) {
    auto& container = parent.make<ui::Element>();
    container.setName("BasicInfoContainer");
    container.addClass(containerStyle);
    container.setPickingMode(ui::PickingMode::Ignore);
    // The order here fixes the indices that Set writes to and that labels() promises, so change
    // all three together.
    labels_ = {&makeInfoLabel(container, "InfoLesson", labelStyle), &makeInfoLabel(container, "InfoFenshu", labelStyle),
               &makeInfoLabel(container, "InfoCar", labelStyle), &makeInfoLabel(container, "InfoMode", labelStyle)};
}

void RunInfoLabels::Set(const LessonFinishBasicInfo& info) {
    labels_[0]->setText(info.lesson);
    labels_[1]->setText(info.fenshu);
    labels_[2]->setText(info.car);
    labels_[3]->setText(info.mode);
}

}  // namespace vesk
