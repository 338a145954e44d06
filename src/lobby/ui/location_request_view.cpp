/*
 * Builds a popup with a text and a row of two buttons, cancel before accept. Both lead to
 * `answer`, which hides the popup and calls the callback for that choice.
 */
#include "lobby/ui/location_request_view.h"

#include "engine/ui/widgets/label.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/windows/ui_utils.h"

namespace vesk::ui {

LocationRequestView::LocationRequestView() : PopupViewBase(true, false, true, "LocationRequestView") {
    addClass(kRootUss);
    content().addClass("LocationRequestContent");
    auto& bg = content().make<GradientElement>();
    bg.setName("BG");
    bg.addClass("WindowBackground");
    auto& text = content().make<Label>(kText);
    text.setName("Text");
    text.addClass("LocationRequestLabel");
    auto& row = content().make<Element>();
    row.setName("Btns");
    row.addClass("LocationRequestBtnContainer");
    btnCancel_ = &row.make<AttitudeButton2>();
    btnCancel_->setName("BtnCancel");
    btnCancel_->SetAttitude(Attitude::Negative);
    btnCancel_->SetText("取消");
    btnOk_ = &row.make<AttitudeButton2>();
    btnOk_->setName("BtnOK");
    btnOk_->SetAttitude(Attitude::Positive);
    btnOk_->SetText("接受请求");
    for (auto* b : {btnCancel_, btnOk_}) b->addClass("LocationRequestButton");
    // The button's integer argument is ignored; which button was pressed already decides the
    // answer.
    btnCancel_->clickCallback = [this](int) { answer(false); };
    btnOk_->clickCallback = [this](int) { answer(true); };
}

void LocationRequestView::answer(bool ok) {
    // Hides before calling back, so a callback that shows the popup again is not undone. The view
    // is only hidden, not destroyed, and its buttons stay connected for another showing.
    UIUtils::Show(this, false);
    invokeSlot(ok ? OnOkClicked : OnCancelClicked);
}

}  // namespace vesk::ui
