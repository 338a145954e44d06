#pragma once
/// The shared entrance of popups: the popup's own background darkens while its content grows and fades in,
/// optionally after a delay so that the items of a list enter one after another. And the full-screen dimming layer
/// behind app-wide alerts, which catches taps and fades its black in and out with a style transition.

#include <functional>

#include "foundation/ui/element_base.h"

namespace vesk::ui {

class PopupViewBase : public ElementBase {
public:
    static constexpr double kContentFadeMs = 200;
    static constexpr float kContentStartScale = 0.6f;
    static constexpr double kBackgroundDelayMs = 220;  ///< after the content starts
    static constexpr double kBackgroundFadeMs = 300;
    static constexpr float kBackgroundAlpha = 0.3f;

    explicit PopupViewBase(bool initOnce = true, bool pointerEvent = false, bool animShow = true,
                           std::string typeName = "PopupViewBase");

    Element& content() const { return *content_; }
    int showDelay = 0;  ///< ms before the content enters
    bool animShow = true;

    void Init() override;
    /// Displays the popup and plays the entrance, now or at `Init`.
    void Show();
    /// Fades the whole popup out over `durationMs`, then stops displaying it.
    void FadeOut(double durationMs);
    /// Fades the inline background colour's alpha to 0.
    void BackGroundFadeout(double durationMs);

    virtual void Reset() { setStyle(StyleProperty::Opacity, 1.0f); }

protected:
    /// The base gives the content back to the style sheet's scale and opacity.
    virtual void OnContentShowFinished();

private:
    void doShow();
    void contentFadeIn();
    void backgroundFadeIn();
    Colour backgroundColour() const;

    Element* content_;
};

class FadableBackgroundView : public ElementBase {
public:
    static constexpr float kDefaultShownOpacity = 0.6f;

    explicit FadableBackgroundView(float showedOpacity = kDefaultShownOpacity);

    /// `fadeTime` in seconds. Showing with a fade before `Init` waits for it.
    void Show(bool show, bool fade, float fadeTime);
    std::function<void()> clickCallback;

    void Init() override;
    void Release() override { clickCallback = nullptr; }

protected:
    void OnClicked(PointerEvent&) override { invokeSlot(clickCallback); }

private:
    void fadeTo(float alpha, float seconds);
    void noTransition();

    bool fadeIn_ = true;
    float fadeinDuration_ = 0.2f;  ///< s
    bool fadeinAfterInit_ = false;
    float showedOpacity_;
};

}  // namespace vesk::ui
