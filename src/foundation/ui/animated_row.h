#pragma once
/// The non-input elements of the kit: a row that keeps its children centred and slides them when one comes or
/// goes; an element that paints a two-colour gradient from its style; a full-size busy spinner that blocks touches
/// and can be dismissed by a tap after a while; a plain named container; and the test that tells a sideways swipe.

#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class AnimatedContainer : public ElementBase {
public:
    static constexpr float kGap = 10;  ///< panel units between children
    static constexpr double kSlideMs = 500;
    static constexpr double kRemoveAfterMs = 600;
    static constexpr const char* kItemUss = "AnimatedItem";
    static constexpr const char* kFadeUss = "AnimatedFadeInOut";

    AnimatedContainer();

    /// Appends a child; animated, it fades in at its place once laid out while the others slide over.
    Element& Add(std::unique_ptr<Element> ve, bool animated);
    template <class T, class... A>
    T& AddNew(bool animated, A&&... args) {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<A>(args)...), animated));
    }
    /// Animated, the child fades out, the others close the gap from 500 ms, and it goes at 600 ms.
    void Remove(Element& ve, bool animated);

    static void FadeIn(Element* ve);
    static void FadeOut(Element* ve);
    static void MoveTo(Element& ve, float posX);
    void AnimTo(Element& ve, float posX, double delayMs);
    /// Places every child but the leaving one, the first rightmost.
    void LayoutAllElement(double moveAnimDelayMs);

private:
    Handle<Element> justAddedVe_, veToRemove_;
    std::vector<Connection> childGeometry_;
};

enum class GradientDirection : std::uint8_t { Horizontal = 0, Vertical = 1 };

/// Paints its content box from "--gradient-from" to "--gradient-to", left to right or, with
/// "--gradient-direction: vertical", top to bottom. Without them it is transparent.
class GradientElement : public ElementBase {
public:
    static constexpr float kMinSize = 0.1f;  ///< panel units below which nothing is drawn

    explicit GradientElement(std::string typeName = "GradientElement");
    GradientDirection direction() const { return direction_; }
    Colour from() const { return from_; }
    Colour to() const { return to_; }
    void paintContent(Painter& painter) const override;

private:
    void onCustomStyle();
    GradientDirection direction_ = GradientDirection::Horizontal;
    Colour from_{0, 0, 0, 0}, to_{0, 0, 0, 0};
    Connection custom_;
};

/// The rounded dark square behind the spinner.
class CircleBackground : public Element {
public:
    CircleBackground();
};

/// Thirteen dots on an arc, from clear to white, turning a step every 50 ms while on the screen.
class Circle : public Element {
public:
    static constexpr int dotCount = 13;
    static constexpr float DotsAngleCover = 280.0f;  ///< degrees
    static constexpr float DotsAngleStep = DotsAngleCover / dotCount;
    static constexpr double kStepMs = 50;

    Circle();
    void Play();
    void Stop();
    float currentRotation() const { return currentRotation_; }
    float radius = 60;    ///< panel units
    float dotRadius = 6;  ///< panel units
    void paintContent(Painter& painter) const override;

private:
    Handle<ScheduledItem> task_;
    float currentRotation_ = 0;  ///< degrees
    Connection attach_, detach_;
};

class RunningCircle2 : public ElementBase {
public:
    static constexpr double kDismissAfterSeconds = 5;

    RunningCircle2();
    /// Starts the time after which a tap dismisses it; hiding is the owner's.
    void Show(bool visible);
    std::function<void()> closeCallback;
    /// Seconds of the program's clock, which runs on the frames (virtual under the drive tool); tests set their own.
    std::function<double()> clock;

protected:
    void OnPointerDown(PointerEvent&) override;

private:
    Circle* circle_;
    double showStartedTime_ = 0;
};

class ScrollableText : public ElementBase {
public:
    ScrollableText() : ElementBase(true, false, "ScrollableText") {}
};

/// Squared panel units a drag must cover before `IsHorizontal` is asked.
inline constexpr float CheckDistance = 64;
/// Whether a drag runs sideways: within 45 degrees of the horizontal, either way. A drag of no length does.
bool IsHorizontal(Vec2 startPos, Vec2 endPos);

}  // namespace vesk::ui
