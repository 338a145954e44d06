/*
 * Two buttons with a positive and a negative look, built in opposite ways. The first creates its
 * parts in the constructor, switches looks by style classes, and adds a disabled tint and a
 * sweeping light that reschedules itself until its count runs out. The second looks its parts up
 * by name after its first layout, so attitude and text set earlier are stored and applied then. In
 * both, setters check for absent parts before touching them.
 */
#include "foundation/ui/attitude_button.h"

#include "engine/core/log.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

AttitudeButton2::AttitudeButton2(int meta) : ElementBase(true, true, "AttitudeButton2"), metaData(meta) {
    addClass(RootUSS);
    background_ = &make<Element>();
    background_->setName("Background");
    background_->addClass(BGUSS);
    // The parts ignore picking so that pointer events land on the button itself.
    background_->setPickingMode(PickingMode::Ignore);
    label_ = &background_->make<Label>("确定");
    label_->setName("text");
    label_->addClass(Label_USS);
    label_->setPickingMode(PickingMode::Ignore);
    bottomLine_ = &make<Element>();
    bottomLine_->setName("BottomLine");
    bottomLine_->addClass(BottomLine_USS);
    bottomLine_->setPickingMode(PickingMode::Ignore);
}

AttitudeButton2::AttitudeButton2() : AttitudeButton2(0) {
    // Runs after the delegated constructor has built the background, which the attitude classes
    // need.
    SetAttitude(Attitude::Positive);
}

void AttitudeButton2::SetAttitude(Attitude attitude) {
    if (attitude == attitude_) return;
    attitude_ = attitude;
    // Another value is stored and logged, but the classes stay as they were.
    if (attitude != Attitude::Positive && attitude != Attitude::Negative) {
        log::error("Logic error.");
        return;
    }
    if (!background_) return;
    // Both classes are set on every change, so the two looks never overlap.
    background_->enableClass(BGPositiveUSS, attitude == Attitude::Positive);
    background_->enableClass(BGNegativeUSS, attitude == Attitude::Negative);
}

void AttitudeButton2::SetText(std::string text) {
    text_ = std::move(text);
    if (label_) label_->setText(text_);
}

void AttitudeButton2::SetDisabled(bool disabled, bool anim, float animTime, float delay) {
    disabled_ = disabled;
    // The flag changes at once, while the tint waits for initialisation if need be. The background
    // is checked when this runs, because `Release` may have come in between.
    auto apply = [this, disabled, anim, animTime, delay] {
        if (!background_) return;
        if (anim) {
            background_->setStyle("transition-property", "-vesk-image-tint");
            // Times arrive in seconds and the style takes milliseconds: 0.3 becomes 300.
            background_->setStyle(StyleProperty::TransitionDuration, StyleValue(std::vector<float>{animTime * 1000}));
            background_->setStyle("transition-timing-function", "ease-out");
            background_->setStyle(StyleProperty::TransitionDelay, StyleValue(std::vector<float>{delay * 1000}));
        }
        // Comes after the transition settings so that the change of tint runs under them.
        background_->setStyle(StyleProperty::ImageTint, disabled ? kDisabledTint : Colour{1, 1, 1, 1});
    };
    if (IsInited())
        apply();
    else
        AddActionAfterInit(apply);
}

void AttitudeButton2::ShowShinny(int times, float delay) {
    // Built on first use and kept for later calls.
    if (!shiny_) {
        shiny_ = &make<Element>();
        shiny_->setName("Shiny");
        shiny_->addClass(ShinyUSS);
        shiny_->setPickingMode(PickingMode::Ignore);
        auto& light = shiny_->make<Element>();
        light.setName("ShinyLight");
        light.addClass(ShinyLightUSS);
        light.setPickingMode(PickingMode::Ignore);
    }
    // Stops a sweep still under way, so that two chains never run together. It also hides the
    // light, hence the display is switched back on afterwards.
    HideShinny();
    shiny_->setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::Flex)));
    sweepStep_ = schedule([this, times] { sweep(times); }, std::max(0.0f, delay) * 1000.0);
}

void AttitudeButton2::sweep(int remaining) {
    if (!shiny_) return;
    // Counts down one sweep per call: with `times` at 2 it runs for 2 and 1, and the call with 0
    // hides the light.
    if (remaining <= 0) {
        HideShinny();
        return;
    }
    // Read anew for each sweep, so a resized button is still crossed in full.
    float width = layout().width;
    shiny_->setStyle(StyleProperty::Translate, StyleValue(LengthPair{Length::px(kShinyStartX), Length::px(0)}));
    Element* s = shiny_;
    sweepAnim_ = animate<float>(
        kShinyStartX, width + kShinyOvershoot, kShinySweepMs,
        [s](const float& x) {
            s->setStyle(StyleProperty::Translate, StyleValue(LengthPair{Length::px(x), Length::px(0)}));
        },
        TimingFunction::Linear);
    // The next step waits for the whole sweep plus a pause; its handle is kept so that
    // `HideShinny` can break the chain.
    sweepStep_ = schedule([this, remaining] { sweep(remaining - 1); }, kShinySweepMs + kShinyPauseMs);
}

void AttitudeButton2::HideShinny() {
    if (auto* step = sweepStep_.get()) step->stop();
    if (auto* anim = sweepAnim_.get()) anim->stop();
    if (shiny_) shiny_->setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::None)));
}

void AttitudeButton2::Release() {
    // Comes first so that no sweep goes on after the release. Clearing the pointers below turns
    // later calls for attitude, text and tint into changes of stored state only.
    HideShinny();
    clickCallback = nullptr;
    background_ = nullptr;
    bottomLine_ = nullptr;
    label_ = nullptr;
}

bool AttitudeButton2::setAttribute(std::string_view name, std::string_view value) {
    if (name == "text") {
        SetText(std::string(value));
        return true;
    }
    if (name == "attitude") {
        // Any value but "negative" means positive.
        SetAttitude(value == "negative" ? Attitude::Negative : Attitude::Positive);
        return true;
    }
    if (name == "meta") {
        metaData = static_cast<int>(parseNumber(name, value));
        return true;
    }
    return ElementBase::setAttribute(name, value);
}

AttitudeButton::AttitudeButton() : Element("AttitudeButton") {
    firstLayout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        // Disconnects before the lookup so that the pointer handlers are connected once, not on
        // each change of geometry.
        firstLayout_.disconnect();
        findParts();
    });
}

void AttitudeButton::findParts() {
    positive_ = find("Positive");
    negative_ = find("Negative");
    bottomLine_ = find("BottomLine");
    label_ = dynamic_cast<Label*>(find("Label"));
    // Replays what was set before the parts were known. An invalid attitude is skipped, which
    // leaves the parts' display and colours alone.
    if (attitude_ != Attitude::Invalid) SetAttitude(attitude_);
    if (!text_.empty()) SetText(text_);
    connections_ += on(PointerEventType::Click, [this](PointerEvent&) { invokeSlot(clickCallback, metaData); });
    connections_ += on(PointerEventType::Down, [this](PointerEvent& e) {
        addClass(PointerDownUSS);
        // With the pointer captured, its release reaches this button even when the finger has slid
        // off, so the pressed look is removed.
        capturePointer(e.pointerId);
    });
    connections_ += on(PointerEventType::Up, [this](PointerEvent& e) {
        removeClass(PointerDownUSS);
        releasePointer(e.pointerId);
    });
}

void AttitudeButton::SetAttitude(Attitude attitude) {
    attitude_ = attitude;
    // A part may be absent, either before the first layout or because the tree has none by that
    // name.
    auto display = [](Element* e, bool on) {
        if (e) e->setStyle(StyleProperty::Display, StyleValue(static_cast<int>(on ? Display::Flex : Display::None)));
    };
    display(positive_, attitude == Attitude::Positive);
    display(negative_, attitude == Attitude::Negative);
    // An attitude that is neither hides both parts and takes the negative colours.
    bool positive = attitude == Attitude::Positive;
    if (label_) label_->setStyle(StyleProperty::Color, positive ? positiveTextColor : negativeTextColor);
    if (bottomLine_) bottomLine_->setStyle(StyleProperty::BackgroundColor, positive ? positiveColor : negativeColor);
}

void AttitudeButton::SetText(std::string text) {
    text_ = std::move(text);
    if (label_) label_->setText(text_);
}

}  // namespace vesk::ui
