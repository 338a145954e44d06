/*
 * The row reacts to layout: an animated add waits for the child's first geometry event, which
 * fades it in and lays the row out again, while a removal fades the child out, closes the gap on a
 * delay and destroys the child later. Positions are horizontal translations measured from the
 * row's centre. The gradient element reads its colours when custom style resolves and turns them
 * into vertex colours at paint. The spinner turns by a repeating task that follows attach and
 * detach, and its host compares clock readings to decide whether a tap may close it.
 */
#include "foundation/ui/animated_row.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/widgets/path.h"

namespace vesk::ui {

namespace {
// The inline value comes first, so a position just set by `setTranslationX` is what the next read
// finds; the resolved style serves only when no inline pair exists.
LengthPair translationOf(const Element& ve) {
    if (auto v = ve.inlineStyle(StyleProperty::Translate); v && std::holds_alternative<LengthPair>(*v))
        return std::get<LengthPair>(*v);
    return ve.style().pair(StyleProperty::Translate);
}
// Reads the pair first so that the vertical part survives.
void setTranslationX(Element& ve, float x) {
    auto t = translationOf(ve);
    t.x = Length::px(x);
    ve.setStyle(StyleProperty::Translate, StyleValue(t));
}
}  // namespace

AnimatedContainer::AnimatedContainer() : ElementBase(true, false, "AnimatedContainer") {
    addClass("AnimatedContainer");
}

Element& AnimatedContainer::Add(std::unique_ptr<Element> ve, bool animated) {
    Element& added = add(std::move(ve));
    if (!animated) return added;
    // Marked before any layout event can arrive, because `LayoutAllElement` uses the mark to place
    // this child at once instead of sliding it.
    justAddedVe_ = Handle<Element>(&added);
    added.addClass(kItemUss);
    Handle<Element> weak(&added);
    auto first = std::make_shared<bool>(true);
    // The connection outlives the first layout, so a later change of the child's size also lays
    // the row out again; only the fade is limited to the first event.
    childGeometry_.push_back(
        added.geometryChanged.connect([this, weak, first](const render::Rect&, const render::Rect&) {
            if (!weak) return;
            log::info("OnAddedVeGeometryChanged");
            // Each child fades in at its own first layout, so that several added in one frame all appear.
            if (std::exchange(*first, false)) FadeIn(weak.get());
            // Must run before the mark is cleared, or the new child would slide in from its old
            // translation.
            LayoutAllElement(0);
            justAddedVe_.reset();
        }));
    return added;
}

void AnimatedContainer::Remove(Element& ve, bool animated) {
    if (ve.parent() != this) return;
    if (!animated) {
        ve.destroy();
        return;
    }
    // Set before the layout below, which leaves this child out of the row's width and does not
    // move it while it fades.
    veToRemove_ = Handle<Element>(&ve);
    FadeOut(&ve);
    LayoutAllElement(kSlideMs);
    Handle<Element> leaving(&ve);
    schedule(
        [this, leaving] {
            // The child may already be gone by now. The mark is cleared only if it still names
            // this child, since another removal may have taken it over meanwhile.
            if (auto* e = leaving.get()) e->destroy();
            if (veToRemove_ == leaving) veToRemove_.reset();
        },
        kRemoveAfterMs);
}

void AnimatedContainer::FadeIn(Element* ve) {
    if (ve) ve->addClass(kFadeUss);
}
void AnimatedContainer::FadeOut(Element* ve) {
    if (ve) ve->removeClass(kFadeUss);
}

void AnimatedContainer::MoveTo(Element& ve, float posX) {
    setTranslationX(ve, posX);
}

void AnimatedContainer::AnimTo(Element& ve, float posX, double delayMs) {
    Handle<Element> target(&ve);
    // The starting position is read when the slide begins, not when it is requested, so a delayed
    // slide sets off from wherever the child then is. The handle covers a child destroyed during
    // the wait or the slide.
    auto start = [this, target, posX] {
        auto* e = target.get();
        if (!e) return;
        float from = translationOf(*e).x.value;
        animate<float>(
            from, posX, kSlideMs,
            [target](const float& x) {
                if (auto* t = target.get()) setTranslationX(*t, x);
            },
            TimingFunction::InOutQuad);
    };
    if (delayMs <= 0)
        start();
    else
        schedule(start, delayMs);
}

// Two passes: the first sums the widths, the second hands out centres from the right edge
// leftwards. Widths 100, 60 and 40 with gaps of 10 make a row of 220, so the centres land at 60,
// -30 and -90.
void AnimatedContainer::LayoutAllElement(double moveAnimDelayMs) {
    Element* leaving = veToRemove_.get();
    float sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < childCount(); ++i) {
        if (&child(i) == leaving) continue;
        sum += child(i).layout().width;
        ++n;
    }
    // The lower bound keeps an empty row from counting a negative gap.
    float rowWidth = sum + kGap * static_cast<float>(std::max(0, n - 1));
    float taken = 0;
    for (std::size_t i = 0; i < childCount(); ++i) {
        Element& c = child(i);
        if (&c == leaving) continue;
        float w = c.layout().width;
        // The sheet puts each child's corner on the row's centre; this puts its centre there.
        c.setStyle(StyleProperty::MarginLeft, Length::px(-w / 2));
        c.setStyle(StyleProperty::MarginTop, Length::px(-c.layout().height / 2));
        float posX = rowWidth / 2 - taken - w / 2;
        if (&c == justAddedVe_.get())
            MoveTo(c, posX);
        else
            AnimTo(c, posX, moveAnimDelayMs);
        taken += w + kGap;
    }
}

GradientElement::GradientElement(std::string typeName) : ElementBase(true, false, std::move(typeName)) {
    custom_ = customStyleResolved.connect([this] { onCustomStyle(); });
}

void GradientElement::onCustomStyle() {
    if (auto c = customColour("--gradient-from")) from_ = *c;
    if (auto c = customColour("--gradient-to")) to_ = *c;
    // Reset on each resolve, so dropping the property returns to horizontal. The colours differ: a
    // missing one keeps its last value.
    direction_ = GradientDirection::Horizontal;
    if (const std::string* d = customProperty("--gradient-direction")) {
        std::string lower;
        // Blanks and quotes are dropped and case is folded, so a quoted "Vertical" matches too;
        // other words leave it horizontal.
        for (char ch : *d)
            if (ch != ' ' && ch != '"' && ch != '\'')
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == "vertical") direction_ = GradientDirection::Vertical;
    }
}

void GradientElement::paintContent(Painter& painter) const {
    render::Rect r = contentRect();
    // Also keeps the divisions by width and height below away from zero.
    if (r.width < kMinSize || r.height < kMinSize) return;
    bool horizontal = direction_ == GradientDirection::Horizontal;
    std::array<float, 4> radii{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Relies on the four corner radii standing next to each other in `StyleProperty`,
        // beginning with the top left. A radius that does not resolve counts as square.
        auto p = static_cast<StyleProperty>(static_cast<int>(StyleProperty::BorderTopLeftRadius) + static_cast<int>(i));
        radii[i] = style().length(p).resolve(std::min(r.width, r.height)).value_or(0);
    }
    if (std::ranges::any_of(radii, [](float radius) { return radius > 0; })) {
        // A rounded box: the outline's own triangles, each vertex coloured by where it lies along the gradient.
        UiMesh mesh;
        fillPath(Path::roundedRect(r, radii), Colour{1, 1, 1, 1}.packed(), mesh);
        for (auto& v : mesh.vertices) {
            float t = horizontal ? (v.position.x - r.x) / r.width : (v.position.y - r.y) / r.height;
            t = std::clamp(t, 0.0f, 1.0f);
            Colour c{from_.r + (to_.r - from_.r) * t, from_.g + (to_.g - from_.g) * t, from_.b + (to_.b - from_.b) * t,
                     from_.a + (to_.a - from_.a) * t};
            // The mesh was filled in white, so the top byte still holds what `fillPath` gave this
            // vertex; it is passed on as a factor from 0 to 1.
            v.colour = c.packed(static_cast<float>(v.colour >> 24) / 255.0f);
        }
        painter.triangles(render::UiFill::Colour, {}, mesh.vertices, mesh.indices);
        return;
    }
    // With square corners four vertices are enough, as the colours blend across the two triangles.
    auto from = from_.packed(), to = to_.packed();
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<render::UiVertex, 4> v{{
        {{r.x, r.y + r.height}, {0, 1}, horizontal ? from : to},
        {{r.x, r.y}, {0, 0}, from},
        {{r.x + r.width, r.y}, {1, 0}, horizontal ? to : from},
        {{r.x + r.width, r.y + r.height}, {1, 1}, to},
    }};
    static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 2, 3, 0};
    painter.triangles(render::UiFill::Colour, {}, v, kIndices);
}

CircleBackground::CircleBackground() : Element("CircleBackground") {
    setAttribute("style",
                 "position: absolute; width: 300px; height: 300px; border-radius: 50px; "
                 "background-color: rgba(0, 0, 0, 0.49)");
}

Circle::Circle() : Element("Circle") {
    setAttribute("style", "width: 200px; height: 200px; transform-origin: 50% 50%");
    // Ties the turning to being attached, so a detached spinner does no work.
    attach_ = attached.connect([this] { Play(); });
    detach_ = detached.connect([this] { Stop(); });
}

void Circle::Play() {
    // A task that exists is resumed, never doubled; a second one would turn the dots twice as
    // fast.
    if (auto* t = task_.get()) {
        t->resume();
        return;
    }
    task_ = schedule(
        [this] {
            // The wrap keeps the angle under 360: a step is about 21.54 degrees, so the 17th
            // reaches 366.15 and is stored as 6.15.
            currentRotation_ = std::fmod(currentRotation_ + DotsAngleStep, 360.0f);
            setStyle(StyleProperty::Rotate, currentRotation_);
        },
        kStepMs, kStepMs);
}

void Circle::Stop() {
    if (auto* t = task_.get()) t->pause();
}

void Circle::paintContent(Painter& painter) const {
    render::Rect r = contentRect();
    float r0 = radius;
    float half = std::min(r.width, r.height) / 2;
    // Pulls the ring in until whole dots fit: in a box of 120, half is 60 and the radius drops
    // from 60 to 54.
    if (r0 + dotRadius > half) r0 = half - dotRadius;
    UiMesh mesh;
    for (int i = 0; i < dotCount; ++i) {
        // Subtracting 90 puts dot 0 at the top; with y growing downwards the rest follow
        // clockwise.
        float a = glm::radians(static_cast<float>(i) * DotsAngleStep - 90.0f);
        Vec2 centre{r.x + r.width / 2 + r0 * std::cos(a), r.y + r.height / 2 + r0 * std::sin(a)};
        // Dot 0 is fully clear, dot 6 half and dot 12 solid, which makes the tail of the turning
        // arc.
        float alpha = static_cast<float>(i) / static_cast<float>(dotCount - 1);
        fillPath(Path::circle(centre, dotRadius), Colour{1, 1, 1, alpha}.packed(), mesh);
    }
    painter.triangles(render::UiFill::Colour, {}, mesh.vertices, mesh.indices);
}

RunningCircle2::RunningCircle2() : ElementBase(true, true, "RunningCircle2") {
    setAttribute("style",
                 "position: absolute; left: 0; top: 0; width: 100%; height: 100%; "
                 "align-items: center; justify-content: center");
    make<CircleBackground>();
    circle_ = &make<Circle>();
    clock = [] { return Clock::main().time(); };
}

void RunningCircle2::Show(bool visible) {
    // Hiding leaves the old start time; each showing restarts the wait.
    if (visible) showStartedTime_ = clock();
}

void RunningCircle2::OnPointerDown(PointerEvent&) {
    // A tap at exactly five seconds is still ignored.
    if (clock() - showStartedTime_ > kDismissAfterSeconds) invokeSlot(closeCallback);
}

bool IsHorizontal(Vec2 startPos, Vec2 endPos) {
    Vec2 d = endPos - startPos;
    float length = glm::length(d);
    // A zero-length drag keeps a zero vector instead of dividing by zero; its angle is 0, hence
    // sideways.
    Vec2 dir = length > 0.00001f ? d / length : Vec2{0, 0};
    float a = std::abs(glm::degrees(std::atan2(dir.y, dir.x)));
    a = a - 360.0f * std::ceil(a / 360.0f);
    if (a < 0) a += 360.0f;
    // The bounds are strict. A drag by (-30, 10) has an angle of about 162 degrees, between 135
    // and 225, so it counts as sideways.
    return a < 45 || a > 315 || (a > 135 && a < 225);
}

}  // namespace vesk::ui
