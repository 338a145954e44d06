/*
 * Plays the timed entrance and exit of popups, and fades a full-size dimming layer. For a popup,
 * `Show` or `Init` leads to `doShow`, which starts the content and schedules the background as two
 * independent animations. The dimming layer instead sets a duration and a target colour and leaves
 * the steps between to the toolkit's style transition.
 */
#include "foundation/ui/popup_view_base.h"

namespace vesk::ui {

PopupViewBase::PopupViewBase(bool initOnce, bool pointerEvent, bool animShow_, std::string typeName)
    : ElementBase(initOnce, pointerEvent, std::move(typeName)), animShow(animShow_) {
    auto& c = make<Element>();
    c.setName("Content");
    content_ = &c;
}

void PopupViewBase::Init() {
    ElementBase::Init();
    doShow();
}

void PopupViewBase::Show() {
    setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::Flex)));
    // Before `Init` nothing is played here, because `Init` calls `doShow` itself and the entrance
    // would otherwise run twice.
    if (IsInited()) doShow();
}

void PopupViewBase::doShow() {
    if (!animShow) return;
    if (showDelay > 0) {
        // Hidden rather than undisplayed, so the popup keeps its place in the layout while it
        // waits; `contentFadeIn` makes it visible again.
        setStyle(StyleProperty::Visibility, StyleValue(static_cast<int>(Visibility::Hidden)));
        schedule([this] { contentFadeIn(); }, showDelay);
    } else {
        contentFadeIn();
    }
    // With `showDelay` 100 the content starts at 100 ms and the background at 100 + 220 = 320 ms,
    // ending at about 620 ms.
    schedule([this] { backgroundFadeIn(); }, showDelay + kBackgroundDelayMs);
}

void PopupViewBase::contentFadeIn() {
    if (showDelay > 0) setStyle(StyleProperty::Visibility, StyleValue(static_cast<int>(Visibility::Visible)));
    content_->setStyle(StyleProperty::Scale, StyleValue(Vec2{kContentStartScale, kContentStartScale}));
    content_->setStyle(StyleProperty::Opacity, 0.0f);
    Element* c = content_;
    auto anim = animate<float>(
        0, 1, kContentFadeMs,
        [c](const float& v) {
            c->setStyle(StyleProperty::Opacity, v);
            c->setStyle(StyleProperty::Scale, StyleValue(Vec2{v, v}));
        },
        TimingFunction::OutSine);
    if (anim) anim->onCompleted([this] { OnContentShowFinished(); });
}

void PopupViewBase::OnContentShowFinished() {
    // Left in place, the inline values would go on overriding the style sheet.
    content_->clearStyle(StyleProperty::Scale);
    content_->clearStyle(StyleProperty::Opacity);
}

Colour PopupViewBase::backgroundColour() const {
    // Reads the inline style alone: a background colour that comes from a style sheet is not seen,
    // and opaque black is used.
    auto inlineColour = inlineStyle(StyleProperty::BackgroundColor);
    if (inlineColour && std::holds_alternative<Colour>(*inlineColour)) return std::get<Colour>(*inlineColour);
    return Colour{0, 0, 0, 1};
}

void PopupViewBase::backgroundFadeIn() {
    // Read before the next line clears the alpha. The animation takes red, green and blue from `c`
    // and replaces its alpha.
    Colour c = backgroundColour();
    setStyle(StyleProperty::BackgroundColor, c.withAlpha(0));
    animate<float>(
        0, kBackgroundAlpha, kBackgroundFadeMs,
        [this, c](const float& v) { setStyle(StyleProperty::BackgroundColor, c.withAlpha(v)); },
        TimingFunction::OutSine);
}

// The fade leaves the inline opacity at 0, which `Show` does not undo; `Reset` puts it back to 1,
// so call that before showing the popup again.
void PopupViewBase::FadeOut(double durationMs) {
    auto anim = animate<float>(
        1, 0, durationMs, [this](const float& v) { setStyle(StyleProperty::Opacity, v); }, TimingFunction::Linear);
    if (anim)
        anim->onCompleted([this] { setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::None))); });
}

void PopupViewBase::BackGroundFadeout(double durationMs) {
    Colour c = backgroundColour();
    animate<float>(
        c.a, 0, durationMs, [this, c](const float& v) { setStyle(StyleProperty::BackgroundColor, c.withAlpha(v)); },
        TimingFunction::OutSine);
}

// Starts fully transparent but takes pointers from the outset, so it catches taps even before it
// darkens.
FadableBackgroundView::FadableBackgroundView(float showedOpacity)
    : ElementBase(true, true, "FadableBackgroundView"), showedOpacity_(showedOpacity) {
    setStyle("position", "absolute");
    setStyle("left", "0");
    setStyle("top", "0");
    setStyle("width", "100%");
    setStyle("height", "100%");
    setStyle(StyleProperty::BackgroundColor, Colour{0, 0, 0, 0});
}

void FadableBackgroundView::fadeTo(float alpha, float seconds) {
    setStyle("transition-property", "background-color");
    // Seconds become milliseconds, 0.2 giving 200. Property and duration are set before the
    // colour, since the colour change is what starts the transition.
    setStyle(StyleProperty::TransitionDuration, StyleValue(std::vector<float>{seconds * 1000.0f}));
    setStyle(StyleProperty::BackgroundColor, Colour{0, 0, 0, alpha});
}

void FadableBackgroundView::noTransition() {
    setStyle("transition-property", "none");
    setStyle(StyleProperty::TransitionDuration, StyleValue(std::vector<float>{0.0f}));
}

void FadableBackgroundView::Show(bool show, bool fade, float fadeTime) {
    if (show && fade) {
        fadeIn_ = true;
        if (IsInited()) {
            fadeTo(showedOpacity_, fadeTime);
        } else {
            fadeinDuration_ = fadeTime;
            fadeinAfterInit_ = true;
        }
    } else if (fade) {
        fadeTo(0, fadeTime);
    } else if (!show) {
        // The transition is switched off first, or the colour change would still run with the
        // duration of an earlier fade.
        noTransition();
        setStyle(StyleProperty::BackgroundColor, Colour{0, 0, 0, 0});
    } else {
        // Shown at once: the shown colour without a fade, the sound reading of a request the app never makes.
        fadeIn_ = false;
        noTransition();
        setStyle(StyleProperty::BackgroundColor, Colour{0, 0, 0, showedOpacity_});
    }
}

void FadableBackgroundView::Init() {
    ElementBase::Init();
    // `fadeinAfterInit_` marks a fade that `Show` put off; showing at once in the meantime clears
    // `fadeIn_` and so cancels it.
    if (fadeIn_ && fadeinAfterInit_) {
        fadeTo(showedOpacity_, fadeinDuration_);
        fadeinAfterInit_ = false;
    }
}

}  // namespace vesk::ui
