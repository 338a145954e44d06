/*
 * Selection controls that show their state through style classes, inline colours or a scaled fill
 * bar. Pointer input changes the state first and then raises a signal or callback, so listeners
 * read the new value. A group reacts to its buttons' signal by unselecting the siblings, while
 * both open/close selectors pass their clicks to one shared routine that recolours the two halves.
 * The switch and the slider also have a silent setter that updates the look alone.
 */
#include "foundation/ui/selectors.h"

namespace vesk::ui {

namespace {
constexpr Colour rgba(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}
constexpr Colour kOpenSelected = rgba(56, 128, 246);
constexpr Colour kCloseSelected = rgba(203, 213, 238);
constexpr Colour kWhite = rgba(255, 255, 255);
constexpr Colour kBlack = rgba(0, 0, 0);

// The deselected colours keep the hue and drop alpha to 0, so a fade changes only the opacity and
// doesn't pass through another colour.
ToggleColours coloursFrom(Colour openSelected, Colour openText, Colour closeSelected, Colour closeText) {
    return {openSelected, openSelected.withAlpha(0), closeSelected, closeSelected.withAlpha(0), openText, closeText};
}
}  // namespace

ModeSelectButton::ModeSelectButton() : Element("ModeSelectButton") {
    SetUnSelected(false);
    // Selects on press, with the callback on, so that a listening group hears of it.
    pointerDown_ = on(PointerEventType::Down, [this](PointerEvent&) { SetSelected(true, true); });
}

// Raises the signal even when the button is already selected. The animation class, once added,
// stays for later changes.
void ModeSelectButton::SetSelected(bool isAnimation, bool callback) {
    if (isAnimation) addClass(AnimStyle);
    addClass(SelectedStyle);
    if (callback) onSelected();
}

void ModeSelectButton::SetUnSelected(bool) {
    removeClass(SelectedStyle);
}

void ButtonGroup::Init() {
    ElementBase::Init();
    // Dropping the old pointers and connections first lets a repeated call rebuild from the
    // present children without handling one selection twice.
    buttons_.clear();
    connections_.clear();
    for (std::size_t i = 0; i < childCount(); ++i)
        if (auto* b = dynamic_cast<GButton*>(&child(i))) buttons_.push_back(b);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // `ModeSelectButton::SetUnSelected` raises no signal, so unselecting the siblings doesn't
        // come back here.
        connections_ += buttons_[i]->onSelected.connect([this, i] {
            for (std::size_t j = 0; j < buttons_.size(); ++j)
                if (j != i) buttons_[j]->SetUnSelected(true);
        });
    }
}

void ToggleLogic::doUpdateState(Element& owner, bool isOpen, bool isAnim) {
    // Stored before the check for the halves, so a state set before they exist is kept and can be
    // applied once they are found.
    isOpen_ = isOpen;
    // A fade still running would go on writing its colour over the new one, even after an
    // immediate change.
    if (auto* a = openAnim_.get()) a->stop();
    if (auto* a = closeAnim_.get()) a->stop();
    if (!openBtn_ || !closeBtn_) return;
    Colour openTarget = isOpen ? colours_.openSelected : colours_.openDeselected;
    Colour closeTarget = isOpen ? colours_.closeDeselected : colours_.closeSelected;
    auto go = [&owner, isAnim](Element* half, Colour target) -> Handle<ValueAnimation> {
        if (!isAnim) {
            half->setStyle(StyleProperty::BackgroundColor, target);
            return {};
        }
        // Starting from the colour shown now lets a click in mid-fade turn back without a jump.
        Colour from = half->style().colour(StyleProperty::BackgroundColor);
        return owner.animate<Colour>(
            from, target, kColourAnimMs, [half](const Colour& c) { half->setStyle(StyleProperty::BackgroundColor, c); },
            TimingFunction::Linear);
    };
    openAnim_ = go(openBtn_, openTarget);
    closeAnim_ = go(closeBtn_, closeTarget);
    // Only the close half's text changes colour, at once and not with the fade.
    closeBtn_->setStyle(StyleProperty::Color, isOpen ? colours_.openText : colours_.closeText);
}

// The callback runs on every click, also on the half that is already active: clicking Open while
// open reports true again.
void ToggleLogic::clicked(Element& owner, ButtonEnum button) {
    doUpdateState(owner, button == ButtonEnum::Open, true);
    invokeSlot(stateChangeCallback, isOpen_);
}

ToggleButton::ToggleButton() : Element("ToggleButton") {
    colours_ = coloursFrom(kOpenSelected, kWhite, kCloseSelected, kBlack);
    // The halves come from the layout document and can't be found in the constructor, so the
    // lookup waits for the first geometry change and then disconnects itself.
    firstLayout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        firstLayout_.disconnect();
        openBtn_ = find("OpenBtn");
        closeBtn_ = find("CloseBtn");
        if (openBtn_)
            clicks_ += openBtn_->on(PointerEventType::Click, [this](PointerEvent&) { OnClicked(ButtonEnum::Open); });
        if (closeBtn_)
            clicks_ += closeBtn_->on(PointerEventType::Click, [this](PointerEvent&) { OnClicked(ButtonEnum::Close); });
        // Applies whatever state was set before the first layout, without a fade.
        DoUpdateState(isOpen_, false);
    });
}

// Recolours without a fade and doesn't run `stateChangeCallback`; only clicks do.
void ToggleButton::setOpened(bool open) {
    if (open != isOpen_) DoUpdateState(open, false);
}

ToggleButton2::ToggleButton2() : ToggleButton2("打开", kOpenSelected, kWhite, "关闭", kCloseSelected, kBlack) {}

ToggleButton2::ToggleButton2(std::string openText, Colour openSelectedColor, Colour openTextColor,
                             std::string closeText, Colour closeSelectedColor, Colour closeTextColor)
    : ElementBase(true, false, "ToggleButton2") {
    colours_ = coloursFrom(openSelectedColor, openTextColor, closeSelectedColor, closeTextColor);
    addClass(RootUSS);
    // The close half is made first and so comes first among the children.
    auto& close = make<Label>(std::move(closeText));
    close.setName("CloseBtn");
    close.addClass(ItemUSS);
    close.addClass(ItemCloseUSS);
    auto& open = make<Label>(std::move(openText));
    open.setName("OpenBtn");
    open.addClass(ItemUSS);
    open.addClass(ItemOpenUSS);
    openBtn_ = &open;
    closeBtn_ = &close;
    presses_ += open.on(PointerEventType::Down, [this](PointerEvent&) { OnClicked(ButtonEnum::Open); });
    presses_ += close.on(PointerEventType::Down, [this](PointerEvent&) { OnClicked(ButtonEnum::Close); });
}

void ToggleButton2::setOpened(bool open) {
    if (open != isOpen_) DoUpdateState(open, false);
}

void ToggleButton2::Init() {
    ElementBase::Init();
    DoUpdateState(isOpen_, false);
}

SlideToggle::SlideToggle(std::string label) : Element("SlideToggle") {
    addClass(RootUSS);
    if (!label.empty()) {
        auto& l = make<Label>(std::move(label));
        l.addClass("SlideToggleLabel");
        // The label, input and knob ignore picking, so a click anywhere on the switch lands on the
        // switch itself.
        l.setPickingMode(PickingMode::Ignore);
    }
    input_ = &make<Element>();
    input_->addClass(InputUSS);
    input_->setPickingMode(PickingMode::Ignore);
    knob_ = &input_->make<Element>();
    knob_->setName("Knob");
    knob_->addClass(KnobUSS);
    knob_->setPickingMode(PickingMode::Ignore);
    click_ = on(PointerEventType::Click, [this](PointerEvent& e) {
        ToggleValue();
        // Keeps the click from also reaching handlers on the ancestors.
        e.stopPropagation();
    });
}

void SlideToggle::setValue(bool value) {
    // Setting the same value is silent, so a listener that writes the value back doesn't loop.
    if (value == value_) return;
    SetValueWithoutNotify(value);
    valueChanged(value_);
}

void SlideToggle::SetValueWithoutNotify(bool newValue) {
    value_ = newValue;
    input_->enableClass(Checked, newValue);
}

void SlideToggle::SetValueWithoutNotify(bool newValue, bool anim) {
    if (anim) {
        // Both paths go through the virtual one-argument overload, so an override sees this change
        // too.
        SetValueWithoutNotify(newValue);
        return;
    }
    // The durations come back from the sheet at the next tick, after the jump has been styled.
    for (Element* e : {input_, knob_})
        e->setStyle(StyleProperty::TransitionDuration, StyleValue(std::vector<float>{0}));
    // Must follow the zero durations above; otherwise the class change would start the slide.
    SetValueWithoutNotify(newValue);
    schedule(
        [this] {
            for (Element* e : {input_, knob_}) e->clearStyle(StyleProperty::TransitionDuration);
        },
        0);
}

SettingSlider::SettingSlider() : Slider("SettingSlider") {
    auto made = std::make_unique<Element>();
    made->setName("slider-progress");
    made->addClass("slider-progress");
    made->setPickingMode(PickingMode::Ignore);
    progress_ = made.get();
    // Third place in the track, or the end when it has fewer than two children. The raw pointer is
    // taken before the move because the track owns the element afterwards.
    track().insert(std::min<std::size_t>(2, track().childCount()), std::move(made));
    changed_ = valueChanged.connect([this](float) { refresh(); });
    geometry_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { refresh(); });
    refresh();
}

void SettingSlider::SetValueWithoutNotify(float newValue) {
    // `changed_` can't be relied on when the notification is off, so the bar is refreshed by hand.
    Slider::setValue(newValue, false);
    refresh();
}

void SettingSlider::refresh() {
    if (!progress_) return;
    // From the low end, whatever the range: a range that does not start at 0 still fills 0..1.
    float v = fraction();
    // Scales along the slider's direction only: a fraction of 0.25 gives {0.25, 1} when horizontal
    // and {1, 0.25} otherwise.
    progress_->setStyle(StyleProperty::Scale,
                        StyleValue(direction() == SliderDirection::Horizontal ? Vec2{v, 1} : Vec2{1, v}));
}

}  // namespace vesk::ui
