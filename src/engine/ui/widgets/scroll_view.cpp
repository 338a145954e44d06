/*
 * Scrolls a content element inside a clipped view by translating it along one axis. Every change
 * of offset goes through `moveContent`, which writes the translation and emits `scrolled`. A press
 * only records where it began; moving past a threshold turns it into a drag, and lifting or
 * cancelling ends it. Dragging may push the offset outside 0..`maxScroll()`, and a scheduled
 * spring then brings it back, while the wheel and `setScrollOffset` stay within the range.
 */
#include "engine/ui/widgets/scroll_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/panel.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

namespace {
constexpr float kRubber = 0.55f;     // how stiff the content is past its end: the farther, the stiffer
constexpr float kSettled = 0.5f;     // panel units from the end at which the spring lets go
constexpr double kSpringStepMs = 1;  // every frame
constexpr float kMsToSeconds = 0.001f;

/// How far content dragged `over` past its end shows, for a view `length` long: about as far for a short pull,
/// never more than the view's length.
float rubberBand(float over, float length) {
    if (length <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    // With a view 400 long, a pull of 100 past the end shows as about 48. The result approaches
    // the view's length but never exceeds it.
    return sign * (1 - 1 / (std::abs(over) * kRubber / length + 1)) * length;
}
}  // namespace

ScrollView::ScrollView(ScrollDirection direction, std::string typeName)
    : Element(std::move(typeName)), direction_(direction) {
    addClass("scroll-view");
    setStyle("overflow", "hidden");
    content_ = &make<Element>();
    content_->addClass("scroll-content");
    content_->setStyle("flex-shrink", "0");
    // Must follow the creation of `content_`, which it styles and moves.
    setDirection(direction);

    // Children a layout document wrote inside the view belong to its content.
    connections_ += attached.connect([this] {
        while (childCount() > 1) {
            // Takes the first child that is not the content, so moved children keep their order;
            // the loop ends when the content is the only child left.
            std::size_t i = &child(0) == content_ ? 1 : 0;
            content_->add(child(i).removeFromParent());
        }
    });
    connections_ += on(
        PointerEventType::Down,
        [this](PointerEvent& e) {
            // The first finger down owns the view until it is lifted or gives way to a child;
            // others are ignored meanwhile. Nothing is captured yet, so a plain tap can still
            // reach the child.
            if (pointer_ || e.button != 0) return;
            pointer_ = e.pointerId;
            dragging_ = false;
            downAlong_ = along(e.position);
            downOffset_ = offset_;
            // Touching the content stops the spring, so it does not move under the finger.
            if (spring_) spring_->stop();
        },
        Phase::TrickleDown);
    connections_ += on(
        PointerEventType::Move,
        [this](PointerEvent& e) {
            if (pointer_ != e.pointerId || !e.pressed) return;
            float moved = along(e.position) - downAlong_;
            if (!dragging_) {
                if (std::abs(moved) < kDragStart) return;
                // A child that holds the finger (a slider) keeps it.
                Element* holder = panel() ? panel()->capturingElement(e.pointerId) : nullptr;
                if (holder && holder != this) {
                    pointer_.reset();
                    return;
                }
                dragging_ = true;
                // If the finger has moved 15 when the drag starts, the origin shifts by 12 and the
                // content moves by 3, not by 15.
                downAlong_ += moved > 0 ? kDragStart : -kDragStart;  // no jump when the drag takes over
                moved = along(e.position) - downAlong_;
                capturePointer(e.pointerId);
                if (panel()) panel()->cancelClick(e.pointerId);
            }
            // The offset falls as the finger moves down or right, so the content follows the
            // finger.
            float wanted = downOffset_ - moved;
            float top = maxScroll();
            float length = viewLength();
            if (wanted < 0) wanted = rubberBand(wanted, length);
            if (wanted > top) wanted = top + rubberBand(wanted - top, length);
            moveContent(wanted);
        },
        Phase::TrickleDown);
    auto up = [this](PointerEvent& e) {
        if (pointer_ == e.pointerId) endDrag(e.pointerId);
    };
    connections_ += on(PointerEventType::Up, up, Phase::TrickleDown);
    connections_ += on(PointerEventType::Cancel, up, Phase::TrickleDown);
    connections_ += on(PointerEventType::Wheel, [this](PointerEvent& e) {
        // A horizontal view uses sideways movement if there is some, and otherwise the ordinary
        // wheel, so a mouse with one wheel can scroll it.
        float lines = direction_ == ScrollDirection::Vertical || e.delta.x == 0 ? e.delta.y : -e.delta.x;
        float before = offset_;
        setScrollOffset(offset_ - lines * kWheelStep);
        // At its end the view lets the event go on, so a scroll view around it can use it.
        if (offset_ != before) e.stopPropagation();
    });
    connections_ += geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        // A new layout can lower `maxScroll()` below the current offset. During a drag this waits,
        // since `endDrag` starts the spring itself.
        if (!dragging_ && (offset_ < 0 || offset_ > maxScroll())) startSpring();
    });
}

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    bool vertical = direction == ScrollDirection::Vertical;
    setStyle("flex-direction", vertical ? "column" : "row");
    content_->setStyle("flex-direction", vertical ? "column" : "row");
    enableClass("scroll-vertical", vertical);
    enableClass("scroll-horizontal", !vertical);
    // An offset along the old axis means nothing on the new one. Going to 0 also rewrites both
    // parts of the translation.
    moveContent(0);
}

float ScrollView::viewLength() const {
    auto r = contentRect();
    return direction_ == ScrollDirection::Vertical ? r.height : r.width;
}

float ScrollView::maxScroll() const {
    auto c = content_->layout();
    float length = direction_ == ScrollDirection::Vertical ? c.height : c.width;
    // Content shorter than the view gives 0, so it does not scroll.
    return std::max(0.0f, length - viewLength());
}

void ScrollView::setScrollOffset(float offset) {
    if (spring_) spring_->stop();
    moveContent(std::clamp(offset, 0.0f, maxScroll()));
}

void ScrollView::scrollTo(const Element& child) {
    if (!content_->contains(child) || &child == content_) return;
    // The child's box in the content's own box, before the scroll's translation.
    Vec2 a = content_->worldToLocal(child.localToWorld({0, 0}));
    Vec2 b = content_->worldToLocal(child.localToWorld({child.layout().width, child.layout().height}));
    float start = along(a), end = along(b), length = viewLength();
    float offset = offset_;
    // In a view of 300 at offset 100, a child from 350 to 450 needs offset 150. The start is
    // checked second, so it wins for a child longer than the view.
    if (end - offset > length) offset = end - length;
    if (start < offset) offset = start;
    setScrollOffset(offset);
}

void ScrollView::moveContent(float offset) {
    bool changed = offset != offset_;
    offset_ = offset;
    if (direction_ == ScrollDirection::Vertical)
        content_->setStyle(StyleProperty::Translate, LengthPair{Length::px(0), Length::px(-offset)});
    else
        content_->setStyle(StyleProperty::Translate, LengthPair{Length::px(-offset), Length::px(0)});
    // The style is written even for an unchanged offset, but listeners hear only of real changes.
    if (changed) scrolled(offset_);
}

void ScrollView::endDrag(int pointerId) {
    pointer_.reset();
    if (!dragging_) return;
    dragging_ = false;
    // Capture may already be gone when the pointer is cancelled, so it is released only if still
    // held.
    if (hasPointerCapture(pointerId)) releasePointer(pointerId);
    startSpring();
}

void ScrollView::startSpring() {
    if (offset_ >= 0 && offset_ <= maxScroll()) return;
    if (spring_) spring_->stop();
    springVelocity_ = 0;
    lastSpringMs_ = panel() ? panel()->timeMs() : 0;
    spring_ = schedule(
        [this] {
            // Without a panel the time stands still, so the step below sees no elapsed time and
            // does nothing.
            double now = panel() ? panel()->timeMs() : lastSpringMs_;
            auto dt = static_cast<float>(now - lastSpringMs_) * kMsToSeconds;
            lastSpringMs_ = now;
            if (dt <= 0) return;
            // Worked out anew at each step, so the spring follows a layout that changes while it
            // runs.
            float target = std::clamp(offset_, 0.0f, maxScroll());
            // An elasticity of 0 puts the content at its end in one step.
            float next = elasticity_ > 0 ? smoothDamp(offset_, target, springVelocity_, elasticity_, dt) : target;
            // Within half a unit the offset snaps to the exact end and the spring stops, so it
            // does not creep on for ever.
            if (std::abs(next - target) < kSettled) {
                next = target;
                if (spring_) spring_->stop();
            }
            moveContent(next);
        },
        kSpringStepMs, kSpringStepMs);
}

bool ScrollView::setAttribute(std::string_view name, std::string_view value) {
    if (name == "direction") {
        auto d = parseKeyword<ScrollDirection>(value);
        if (!d) throw StyleError(fmt::format("direction must be vertical or horizontal, not \"{}\"", value));
        setDirection(*d);
    } else if (name == "elasticity") {
        setElasticity(parseNumber(name, value));
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
