#pragma once
/// A scroll view: a clipped window onto a content element that a finger drags, up and down or side to side. Dragged
/// past an end the content gives like elastic and springs back when let go; the mouse wheel scrolls it too. Once a
/// drag starts, the press no longer clicks the child under the finger. Children written inside it in a layout
/// document go into its content (`.scroll-content`).

#include "engine/core/signal.h"
#include "engine/ui/element.h"

namespace vesk::ui {

enum class ScrollDirection : std::uint8_t { Vertical, Horizontal };

class ScrollView : public Element {
public:
    static constexpr float kDefaultElasticity = 0.1f;  ///< s the content takes to spring back
    static constexpr float kDragStart = 12;            ///< panel units a finger moves before the view takes it
    static constexpr float kWheelStep = 80;            ///< panel units a wheel line scrolls

    explicit ScrollView(ScrollDirection direction = ScrollDirection::Vertical, std::string typeName = "ScrollView");

    Element& content() const { return *content_; }
    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection direction);
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = std::max(0.0f, seconds); }

    /// How far the content is scrolled along the view's axis; negative or beyond `maxScroll` while overscrolled.
    float scrollOffset() const { return offset_; }
    /// Scrolls to an offset, clamped to the content.
    void setScrollOffset(float offset);
    float maxScroll() const;
    /// Scrolls as little as brings the child's box into view.
    void scrollTo(const Element& child);
    bool dragging() const { return dragging_; }

    /// After every change of the offset.
    Signal<float> scrolled;

    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    void moveContent(float offset);
    void startSpring();
    void endDrag(int pointerId);
    float along(Vec2 v) const { return direction_ == ScrollDirection::Vertical ? v.y : v.x; }
    float viewLength() const;

    ScrollDirection direction_;
    Element* content_;
    float elasticity_ = kDefaultElasticity;
    float offset_ = 0;
    std::optional<int> pointer_;  ///< the finger that may drag it
    bool dragging_ = false;
    float downAlong_ = 0, downOffset_ = 0;
    float springVelocity_ = 0;
    double lastSpringMs_ = 0;
    Handle<ScheduledItem> spring_;
    Connections connections_;
};

}  // namespace vesk::ui
