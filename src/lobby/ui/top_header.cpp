/*
 * Builds a header bar from a return button and a title label, and turns the button's pointer
 * events into a pressed look and a call to `returnClickCallback`. Down and up or cancel only
 * toggle the pressed class; the click alone reports.
 */
#include "lobby/ui/top_header.h"

#include "engine/ui/widgets/label.h"

namespace vesk::ui {

TopHeader::TopHeader() : BlurPanel("TopHeader") {
    addClass(kRootUss);
    btnReturn_ = &make<Element>();
    btnReturn_->setName("btnReturn");
    btnReturn_->addClass(kReturnUss);
    label_ = &make<Label>();
    label_->setName("label");
    label_->addClass(kTitleUss);
    connections_ += btnReturn_->on(PointerEventType::Down, [this](PointerEvent& e) {
        // Capturing keeps the pointer's events coming to the button after the finger slides off
        // it; without that the release could be missed and the pressed class would stay on.
        btnReturn_->capturePointer(e.pointerId);
        ReturnBtnPressed();
    });
    for (auto type : {PointerEventType::Up, PointerEventType::Cancel})
        connections_ += btnReturn_->on(type, [this](PointerEvent& e) {
            btnReturn_->releasePointer(e.pointerId);
            ReturnBtnUnPressed();
        });
    connections_ += btnReturn_->on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        invokeSlot(returnClickCallback);
    });
}

std::string_view TopHeader::Title() const {
    return label_->text();
}

void TopHeader::SetTitle(std::string title) {
    label_->setText(std::move(title));
}

void TopHeader::ReturnBtnPressed() {
    btnReturn_->addClass(kReturnPressedUss);
}

void TopHeader::ReturnBtnUnPressed() {
    btnReturn_->removeClass(kReturnPressedUss);
}

}  // namespace vesk::ui
