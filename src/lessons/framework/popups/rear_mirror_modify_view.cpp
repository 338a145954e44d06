/*
 * Turns presses on the two mirror pads and the seat pad into callbacks. A button raises its own
 * callback, its pad passes it on, and the enclosing view logs it and hands it to the owner, the
 * mirror view adding which side was pressed. Callbacks are looked up at the moment of the press,
 * so an owner can assign them after construction. Release runs down the same chain, from view to
 * pad to button, dropping callbacks and stopping a running repeat.
 */
#include "lessons/framework/popups/rear_mirror_modify_view.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "lessons/framework/popups/popup_style.h"
#include "lessons/framework/popups/view_display.h"

namespace vesk {

namespace {
const char* buttonName(ModifyBtns b) {
    switch (b) {
        case ModifyBtns::Left: return "Left";
        case ModifyBtns::Right: return "Right";
        case ModifyBtns::Top: return "Top";
        case ModifyBtns::Bottom: return "Bottom";
        case ModifyBtns::Center: return "Center";
    }
    return "?";
}
}  // namespace

RearMirrorModifyView::ModifyBtn::ModifyBtn(ModifyBtns btn) : ElementBase(true, true, "RearMirrorModifyBtn"), btn_(btn) {
    addClass(BtnUSS);
    // The arrow or reset glyph is drawn by the style sheet.
    make<ui::Element>().addClass("RearMirrorModifyBtnIcon");
    // The glyph is the button's first child; it ignores picking so that a press on it lands on the
    // button itself.
    child(0).setPickingMode(ui::PickingMode::Ignore);
}

void RearMirrorModifyView::ModifyBtn::Release() {
    clickCallback = nullptr;
    cancelRepeat();
}

// Also resets the handle, so `repeating()` reads false afterwards. Calling it with no loop running
// is harmless.
void RearMirrorModifyView::ModifyBtn::cancelRepeat() {
    if (auto* l = loop_.get()) l->stop();
    loop_ = {};
}

void RearMirrorModifyView::ModifyBtn::OnPointerDown(ui::PointerEvent& e) {
    addClass(BtnPressed);
    pressedPointId_ = e.pointerId;
    pressed_ = true;
    // A second pointer may press while the first still holds. Overwriting `loop_` without stopping
    // it would leave the old loop running with no handle to end it.
    cancelRepeat();
    if (btn_ == ModifyBtns::Center) return;
    // The first step is due without delay and the next ones kRepeatMs apart, so holding for 300 ms
    // gives roughly ten steps.
    loop_ = schedule([this] { invokeSlot(clickCallback, btn_); }, 0, kRepeatMs);
}

void RearMirrorModifyView::ModifyBtn::OnPointerUp(ui::PointerEvent& e) {
    // Only the latest pointer to press ends the hold: if pointer 1 and then pointer 2 press,
    // lifting 1 changes nothing and lifting 2 stops the loop.
    if (!pressed_ || e.pointerId != pressedPointId_) return;
    pressed_ = false;
    removeClass(BtnPressed);
    cancelRepeat();
}

void RearMirrorModifyView::ModifyBtn::OnPointerCancel(ui::PointerEvent& e) {
    // A cancelled pointer must end the hold like a lifted one, or the steps would go on.
    OnPointerUp(e);
}

void RearMirrorModifyView::ModifyBtn::OnClicked(ui::PointerEvent&) {
    // The centre reports once per completed click. Arrows are left out because their loop has
    // already reported the press.
    if (btn_ == ModifyBtns::Center) invokeSlot(clickCallback, btn_);
}

RearMirrorModifyView::ModifyView::ModifyView() : Element("RearMirrorModifyItem") {
    addClass(RootUSS);
    auto add = [this](ModifyBtns b, const char* name, const char* cls) {
        auto& btn = make<ModifyBtn>(b);
        btn.setName(name);
        btn.addClass(cls);
        btn.clickCallback = [this](ModifyBtns pressed) { invokeSlot(clickCallback, pressed); };
        return &btn;
    };
    btnLeft_ = add(ModifyBtns::Left, "BtnLeft", BtnLeftUSS);
    btnRight_ = add(ModifyBtns::Right, "BtnRight", BtnRightUSS);
    btnTop_ = add(ModifyBtns::Top, "BtnTop", BtnTopUSS);
    btnBottom_ = add(ModifyBtns::Bottom, "BtnBottom", BtnBottomUSS);
    btnCenter_ = add(ModifyBtns::Center, "BtnCenter", BtnCenterUSS);
}

RearMirrorModifyView::ModifyBtn* RearMirrorModifyView::ModifyView::button(ModifyBtns b) const {
    switch (b) {
        case ModifyBtns::Left: return btnLeft_;
        case ModifyBtns::Right: return btnRight_;
        case ModifyBtns::Top: return btnTop_;
        case ModifyBtns::Bottom: return btnBottom_;
        case ModifyBtns::Center: return btnCenter_;
    }
    return nullptr;
}

// Clears the button pointers too, so `button()` returns null from here on and a second call finds
// nothing to release.
void RearMirrorModifyView::ModifyView::Release() {
    clickCallback = nullptr;
    for (auto** b : {&btnLeft_, &btnRight_, &btnTop_, &btnBottom_, &btnCenter_}) {
        if (*b) (*b)->Release();
        *b = nullptr;
    }
}

RearMirrorModifyView::RearMirrorModifyView() : ElementBase(true, true, "RearMirrorModifyView") {
    addClass(RootUSS);
    addLessonPopupStyle(*this);
    auto& title = make<ui::Label>("按住箭头调整后视镜，点击空白处完成");
    title.addClass(TitleUSS);
    title.setPickingMode(ui::PickingMode::Ignore);
    auto pad = [this](bool isLeft) {
        auto& p = make<ModifyView>();
        p.setName(isLeft ? "LeftModify" : "RightModify");
        p.addClass(isLeft ? LeftModifyUSS : RightModifyUSS);
        p.clickCallback = [this, isLeft](ModifyBtns b) {
            log::info("Clicked isLeft {}, Btn {}", isLeft, buttonName(b));
            invokeSlot(clickCallback, isLeft, b);
        };
        return &p;
    };
    left_ = pad(true);
    right_ = pad(false);
}

void RearMirrorModifyView::Release() {
    clickCallback = nullptr;
    closeCallback = nullptr;
    modifySteeringWheelPosCallback = nullptr;
    for (auto** p : {&left_, &right_}) {
        if (*p) (*p)->Release();
        *p = nullptr;
    }
}

// Only reports the click; unlike the seat adjuster, this view does not hide itself, so hiding is
// up to whoever set `closeCallback`.
void RearMirrorModifyView::OnClicked(ui::PointerEvent&) {
    invokeSlot(closeCallback);
}

SeatModifyView::SeatModifyView() : ElementBase(true, true, "SeatModifyView") {
    addClass(RootUSS);
    addLessonPopupStyle(*this);
    auto& content = make<ui::Element>();
    content.setName("Content");
    content.addClass(ContentUSS);
    btns_ = &content.make<RearMirrorModifyView::ModifyView>();
    btns_->setName("ModiyView");
    btns_->addClass(BtnsUSS);
    btns_->clickCallback = [this](ModifyBtns b) {
        log::info("Clicked btn: {}", buttonName(b));
        invokeSlot(clickCallback, b);
    };
    label_ = &content.make<ui::Label>(kWarning);
    label_->setName("Label");
    label_->addClass(LabelUSS);
}

void SeatModifyView::Show(bool show) {
    setDisplayed(*this, show);
}

void SeatModifyView::Release() {
    clickCallback = nullptr;
    closeCallback = nullptr;
    if (btns_) btns_->Release();
    btns_ = nullptr;
    label_ = nullptr;
}

void SeatModifyView::OnPointerDown(ui::PointerEvent& e) {
    // A press that no pad button took closes the adjuster.
    e.stopPropagation();
    Show(false);
}

MirrorSeatAdjustView::MirrorSeatAdjustView() : Element("MirrorSeatAdjustView") {
    // Waits for the first geometry change instead of calling Init directly, since a virtual call
    // inside the constructor would not reach a derived class's override. The connection then drops
    // itself, so later layout changes do not run Init again.
    firstLayout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        Init();
        firstLayout_.disconnect();
    });
}

}  // namespace vesk
