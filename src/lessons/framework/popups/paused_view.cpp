#include "lessons/framework/popups/paused_view.h"

namespace vesk {

LeftSideItem::LeftSideItem() : ElementBase(true, false, "LeftSideItem") {
    addClass(RootUSS);
    label_ = &make<ui::Label>();
    label_->addClass(LabelUSS);
}
void LeftSideItem::Text(std::string text) {
    label_->setText(std::move(text));
}
std::string_view LeftSideItem::text() const {
    return label_->text();
}
void LeftSideItem::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback);
}

VehicleSettingButton::VehicleSettingButton() : ElementBase(true, true, "VehicleSettingButton") {
    addClass(RootUSS);
    icon_ = &make<ui::Element>();
    icon_->setName("Icon");
    icon_->addClass(IconUSS);
    icon_->setPickingMode(ui::PickingMode::Ignore);
    auto& bottom = make<ui::Element>();
    bottom.setName("Bottom");
    bottom.addClass(BottomUSS);
    bottom.setPickingMode(ui::PickingMode::Ignore);
    label_ = &bottom.make<ui::Label>();
    label_->setName("Label");
    label_->addClass(LabelUSS);
    label_->setPickingMode(ui::PickingMode::Ignore);
}

void VehicleSettingButton::SetIcon(Icon icon) {
    switch (icon) {
        case Icon::Seat: icon_->addClass(IconSeatUSS); break;
        case Icon::RearMirror: icon_->addClass(IconRearMirrorUSS); break;
        case Icon::Minimap: icon_->addClass(IconMinimapUSS); break;
        case Icon::SteeringWheel: icon_->addClass(IconSteeringWheelUSS); break;
    }
}

void VehicleSettingButton::SetText(std::string text) {
    label_->setText(std::move(text));
}
std::string_view VehicleSettingButton::text() const {
    return label_->text();
}
void VehicleSettingButton::OnPointerDown(ui::PointerEvent&) {
    addClass(PressedUSS);
}
void VehicleSettingButton::OnPointerUp(ui::PointerEvent&) {
    removeClass(PressedUSS);
}
void VehicleSettingButton::OnPointerCancel(ui::PointerEvent&) {
    removeClass(PressedUSS);
}
void VehicleSettingButton::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback);
}

PausedView::PausedView(PausedViewHost* mainUI) : ElementBase(true, false, "PausedView"), lessonMainUI_(mainUI) {
    addClass(RootUSS);
}
void PausedView::SetModeChapter(LessonMode lessonMode, Chapter chapter, LessonType lesson) {
    lessonMode_ = lessonMode;
    chapter_ = chapter;
    lesson_ = lesson;
}
void PausedView::RefreshUI() {}
void PausedView::Update() {}
void PausedView::SetThirdButton(Element, std::string) {}
void PausedView::ShowBeginExamBtn() {}
void PausedView::HideBeginExamBtn() {}
void PausedView::OnClick(Element element) {
    invokeSlot(clickCallback, element);
}
void PausedView::Reset() {}
void PausedView::selectGroup(PrivateElement) {}
void PausedView::Init() {
    ElementBase::Init();
}
void PausedView::Release() {
    clickCallback = nullptr;
    lessonMainUI_ = nullptr;
}
void PausedView::OnClicked(ui::PointerEvent&) {
    OnClick(Element::Resume);
}

}  // namespace vesk
