/*
 * Turns presses and finger turns on the light panel into highlighted icons, a rotated pointer and
 * reports through clickCallback. Both the knob's position buttons and SwitcherView end in
 * LightKnobView::onClicked, which drops requests that change nothing, updates the look and then
 * reports. The stalk pad routes its buttons through onPointerEvent, where a repeated press is
 * reported again. Reset on these views restores the look without a report, and Release on the knob
 * and the pad empties their callbacks. The telltales and the turn arrow just show what Enable
 * tells them.
 */
#include "lightsim/light_panel_controls.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ui/panel.h"

namespace vesk::lightsim {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// Below this product of the two arm lengths there is no usable angle, and dividing by it could
// give infinity or NaN.
constexpr float kTinyProduct = 1e-15f;

std::string prefixed(std::string_view name) {
    return "LightKnob_" + std::string(name);
}

ui::Element& part(ui::Element& parent, std::string_view name, std::string_view uss) {
    auto& e = parent.make<ui::Element>();
    e.setName(std::string(name));
    e.addClass(uss);
    return e;
}
}  // namespace

// --- Knob ---

LightKnobView::SwitcherView::SwitcherView(LightKnobView& knob) : ElementBase(true, true, "SwitcherView"), knob_(knob) {
    setName("LightSwitcher");
    addClass(RootUSS);
    background_ = &part(*this, "background", BackgroundUSS);
    // With picking ignored on both layers, presses land on SwitcherView itself, whose handlers
    // follow the gesture.
    background_->setPickingMode(ui::PickingMode::Ignore);
    switcher_ = &part(*this, "Switcher", SwitcherUSS);
    switcher_->setPickingMode(ui::PickingMode::Ignore);
}

// Goes back to off without calling into knob_, so LightKnobView::onClicked can use it without
// recursion. With pointerId_ at -1, later moves and the release of the old finger no longer match.
void LightKnobView::SwitcherView::Reset() {
    SetRotation(0);
    pointerId_ = -1;
    prePos_ = centerPos_ = Vec2(0);
    moveAngle_ = 0;
    if (pulled_) {
        removeClass(PulledUSS);
        pulled_ = false;
    }
}

void LightKnobView::SwitcherView::SetRotation(float degrees) {
    switcher_->setStyle("rotate", std::to_string(degrees) + "deg");
}

void LightKnobView::SwitcherView::OnPointerDown(ui::PointerEvent& e) {
    const render::Rect r = worldBound();
    centerPos_ = Vec2(r.x + r.width / 2, r.y + r.height / 2);
    prePos_ = e.position;
    pointerId_ = e.pointerId;
    moveAngle_ = 0;
    // Cleared at each press, so a turn whose click never came cannot swallow the click of this
    // gesture.
    turned_ = false;
}

// Sums the signed angle between the previous and the current arm from the centre. From p = (20, 0)
// to c = (0, 20) the dot product is 0, so acos gives 90 degrees, and the cross product is 400, so
// the sign is positive.
void LightKnobView::SwitcherView::OnPointerMove(ui::PointerEvent& e) {
    if (e.pointerId != pointerId_) return;
    const Vec2 c = e.position - centerPos_;
    const Vec2 p = prePos_ - centerPos_;
    // Close to the centre a tiny movement sweeps a large angle. A point at (10, 10) from the
    // centre has a squared length of exactly 200 and still adds nothing.
    if (glm::dot(c, c) > DeadRadiusSquared) {
        const float lengths = glm::length(p) * glm::length(c);
        float step = 0;
        // If the previous point was the centre itself, p is zero and step stays 0. The clamp keeps
        // a ratio rounded just past 1 from making acos return NaN.
        if (lengths >= kTinyProduct)
            step = std::acos(std::clamp(glm::dot(p, c) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
        moveAngle_ += p.x * c.y - p.y * c.x >= 0 ? step : -step;
    }
    // Updated inside the dead radius too, so the next angle starts from the latest point and not
    // from where the finger entered.
    prePos_ = e.position;
}

// Moves one position at most, however far the finger went: 80 degrees clockwise from OffLight
// selects WidthLightBtn, not NearLightBtn. A sum of exactly 5 degrees still counts as a tap.
void LightKnobView::SwitcherView::OnPointerUp(ui::PointerEvent& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = -1;
    if (std::abs(moveAngle_) <= StepAngle) return;
    // Set even when the knob is already at its end, so turning further clockwise at NearLightBtn
    // does not work the fog switch through the click that follows.
    turned_ = true;
    const auto at = knob_.selected();
    if (moveAngle_ > 0) {
        if (at == LightKnobView::Element::OffLight)
            knob_.onClicked(LightKnobView::Element::WidthLightBtn, true);
        else if (at == LightKnobView::Element::WidthLightBtn)
            knob_.onClicked(LightKnobView::Element::NearLightBtn, true);
    } else {
        if (at == LightKnobView::Element::NearLightBtn)
            knob_.onClicked(LightKnobView::Element::WidthLightBtn, true);
        else if (at == LightKnobView::Element::WidthLightBtn)
            knob_.onClicked(LightKnobView::Element::OffLight, true);
    }
}

void LightKnobView::SwitcherView::OnClicked(ui::PointerEvent&) {
    if (std::exchange(turned_, false)) return;
    // Tested before pulled_ flips. onClicked refuses the fog switch at OffLight, so flipping first
    // would leave the switch looking pulled with nothing reported.
    if (knob_.selected() == LightKnobView::Element::OffLight) return;
    pulled_ = !pulled_;
    enableClass(PulledUSS, pulled_);
    knob_.onClicked(LightKnobView::Element::FrontBackWudeng, pulled_);
}

LightKnobView::LightKnobView() : ElementBase(true, true, "LightKnobView") {
    addClass(RootUSS);
    // Returns the icon and not the button, because the selected look is put on the icon.
    auto button = [this](std::string_view name, std::string_view iconName, Element e) -> ui::Element* {
        auto& b = part(*this, name, prefixed(name));
        auto& icon = part(b, iconName, prefixed(iconName));
        icon.setPickingMode(ui::PickingMode::Ignore);
        presses_ += b.on(ui::PointerEventType::Down, [this, e](ui::PointerEvent& ev) {
            onClicked(e, true);
            ev.stopPropagation();
        });
        return &icon;
    };
    offBtnIcon_ = button("OffBtn", "OffBtnIcon", Element::OffLight);
    widthLightBtnIcon_ = button("WidthLightBtn", "WidthLightBtnIcon", Element::WidthLightBtn);
    nearLightBtnIcon_ = button("NearLightBtn", "NearLightBtnIcon", Element::NearLightBtn);
    wuDengIcon_ = &part(*this, "WuDengIcon", prefixed("WuDengIcon"));
    switcher_ = &make<SwitcherView>(*this);
    // The first highlight is set by hand to match the starting value of selected_; going through
    // onClicked would return at once, as OffLight is already selected.
    selectedIcon_ = offBtnIcon_;
    offBtnIcon_->addClass(SelectedLightStateUSS);
}

// Moves the highlight so that one position icon is lit at a time. It needs switcher_ to exist and
// reports nothing itself.
void LightKnobView::select(Element e, ui::Element* icon, float rotation) {
    if (selectedIcon_) selectedIcon_->removeClass(SelectedLightStateUSS);
    selectedIcon_ = icon;
    icon->addClass(SelectedLightStateUSS);
    selected_ = e;
    switcher_->SetRotation(rotation);
}

// Reports only what it accepts. FrontBackWudeng is never stored in selected_, so both its pull and
// its push pass the first test. Going to OffLight also clears the fog switch, and the owner gets
// the single report (OffLight, true) for both.
void LightKnobView::onClicked(Element e, bool v) {
    if (e == selected_) return;
    switch (e) {
        case Element::OffLight:
            select(e, offBtnIcon_, 0);
            switcher_->Reset();
            wuDengIcon_->removeClass(SelectedLightStateUSS);
            break;
        case Element::WidthLightBtn: select(e, widthLightBtnIcon_, WidthLightAngle); break;
        case Element::NearLightBtn: select(e, nearLightBtnIcon_, NearLightAngle); break;
        case Element::FrontBackWudeng:
            if (selected_ == Element::OffLight) return;
            wuDengIcon_->enableClass(SelectedLightStateUSS, v);
            break;
        default: log::error("Not processed type {}", static_cast<int>(e)); return;
    }
    invokeSlot(clickCallback, e, v);
}

void LightKnobView::Reset() {
    if (selected_ != Element::OffLight) select(Element::OffLight, offBtnIcon_, 0);
    wuDengIcon_->removeClass(SelectedLightStateUSS);
    switcher_->Reset();
}

void LightKnobView::Release() {
    clickCallback = nullptr;
    presses_.clear();
}

// --- Stalk pad ---

LightLiftingView::LiftingButton::LiftingButton(std::string_view mainUss, std::string selectedUss,
                                               std::string_view iconUss)
    : ElementBase(true, true, "LiftingButton"), selectedUss_(std::move(selectedUss)) {
    addClass(mainUss);
    auto& icon = part(*this, "Icon", iconUss);
    icon.setPickingMode(ui::PickingMode::Ignore);
}

void LightLiftingView::LiftingButton::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    enableClass(selectedUss_, selected);
}

void LightLiftingView::LiftingButton::Reset() {
    if (!selected_) return;
    removeClass(selectedUss_);
    selected_ = false;
}

void LightLiftingView::LiftingButton::Release() {
    pointerDownCallback = nullptr;
    pointerUpCallback = nullptr;
}

LightLiftingView::LightLiftingView() : ElementBase(true, false, "LightLiftingView") {
    addClass(RootUSS);
    struct Spec {
        const char* name;
        Element e;
    };
    for (auto [name, e] : {Spec{"Up", Element::Up}, Spec{"Down", Element::Down}, Spec{"Forward", Element::Forward},
                           Spec{"Backward", Element::Backwrad}, Spec{"Center", Element::Center}}) {
        const std::string main = std::string("LightLifting_") + name;
        auto& b = make<LiftingButton>(main, main + "_Selected", main + "_Icon");
        b.setName(name);
        b.pointerDownCallback = [this, e] { onPointerEvent(e, true); };
        // Only Backwrad reports its release, because it counts as held. OnPointerCancel uses the
        // same callback, so a cancelled touch ends the hold too.
        if (e == Element::Backwrad) b.pointerUpCallback = [this] { onPointerEvent(Element::Backwrad, false); };
        // The enum values 0 to 4 serve as array indexes, so a new Element needs both a Spec here
        // and a larger array.
        buttons_[static_cast<std::size_t>(e)] = &b;
    }
}

// Up and Down exclude each other but leave Forward alone, so pressing Up and then Forward keeps
// both lit. Center clears all three.
void LightLiftingView::onPointerEvent(Element e, bool downEvent) {
    auto set = [this](Element which, bool on) { button(which)->SetSelected(on); };
    switch (e) {
        case Element::Up:
            set(Element::Up, true);
            set(Element::Center, false);
            set(Element::Down, false);
            break;
        case Element::Down:
            set(Element::Down, true);
            set(Element::Center, false);
            set(Element::Up, false);
            break;
        case Element::Forward:
            set(Element::Forward, true);
            set(Element::Center, false);
            break;
        case Element::Backwrad:
            // Pulling back takes the stalk out of Forward but leaves Up or Down as it was.
            if (downEvent) {
                set(Element::Backwrad, true);
                set(Element::Center, false);
                set(Element::Forward, false);
            } else {
                set(Element::Backwrad, false);
            }
            break;
        case Element::Center:
            set(Element::Center, true);
            set(Element::Up, false);
            set(Element::Down, false);
            set(Element::Forward, false);
            break;
        default: log::error("Unprocessed Element {}", static_cast<int>(e)); break;
    }
    invokeSlot(clickCallback, e, downEvent);
}

void LightLiftingView::Reset() {
    for (auto e : {Element::Up, Element::Down, Element::Forward, Element::Backwrad, Element::Center})
        button(e)->Reset();
}

void LightLiftingView::Release() {
    clickCallback = nullptr;
    for (auto* b : buttons_) b->Release();
}

// --- Telltales and arrows ---

InstrumentPanelView::InstrumentPanelView() : ElementBase(true, false, "InstrumentPanelView") {
    addClass(RootUSS);
}

void InstrumentPanelView::Enable(Element e, bool enable) {
    // Points at the field itself, so the icon made below is stored there and found again on the
    // next call.
    ui::Element** slot = e == Element::FarLight ? &farLightIcon_ : e == Element::FogLight ? &fogLightIcon_ : nullptr;
    if (!slot) return;
    if (!*slot) {
        // Turning off a telltale that was never lit creates nothing.
        if (!enable) return;
        const std::string_view name = e == Element::FarLight ? FarLightIconUSS : ForLightIconUSS;
        *slot = &part(*this, name, name);
        (*slot)->setPickingMode(ui::PickingMode::Ignore);
    }
    (*slot)->setStyle("display", enable ? "flex" : "none");
}

void InstrumentPanelView::Reset() {
    for (auto* icon : {farLightIcon_, fogLightIcon_})
        if (icon) icon->setStyle("display", "none");
}

TurnLightIconView::TurnLightIconView(std::string_view normalUss, std::string enabledUss)
    : ElementBase(true, false, "TurnLightIconView"), enabledUss_(std::move(enabledUss)) {
    addClass(normalUss);
    setPickingMode(ui::PickingMode::Ignore);
}

void TurnLightIconView::Enable(bool enable) {
    enabled_ = enable;
    enableClass(enabledUss_, enable);
}

}  // namespace vesk::lightsim
