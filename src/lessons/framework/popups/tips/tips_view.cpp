/*
 * Shows one tip at a time: a dark layer with a soft-edged hole over the explained control, and a
 * box with text and buttons beside it. `Show` looks up the tip, lets `buildView` make the elements
 * and waits for a button or the escape signal. `buildView` gets the hole from `holeFor` and
 * `holeRadiusFor` and the box's position from `place`, then starts the animations. The hole layer
 * builds its own triangle mesh when painted. Positions are in panel units, with y running down.
 */
#include "lessons/framework/popups/tips/tips_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/attitude_button.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

namespace {
constexpr Vec2 kReferenceSize{1920, 1080};  ///< panel units of the reference screen
constexpr float kCentreRadius = 24;         ///< panel units: the free centre's hole, rounded as the cards are

/// Points round a rounded rectangle, clockwise from the top-left corner's arc, `steps` + 1 on each corner.
std::vector<Vec2> roundedOutline(render::Rect r, float radius, int steps) {
    // A radius above half the shorter side would make the arcs overlap: for a 100 by 40 box, 30
    // becomes 20.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    const std::array<Vec2, 4> centres{Vec2(r.x + radius, r.y + radius), Vec2(r.right() - radius, r.y + radius),
                                      Vec2(r.right() - radius, r.bottom() - radius),
                                      Vec2(r.x + radius, r.bottom() - radius)};
    std::vector<Vec2> points;
    for (std::size_t corner = 0; corner < 4; ++corner) {
        // Corner 0 starts at angle pi, the arc's leftmost point, and turns a quarter to its
        // topmost; the next corner goes on from that angle.
        float start = kPi + 0.5f * kPi * static_cast<float>(corner);  // y runs down, so this turns clockwise
        for (int k = 0; k <= steps; ++k) {
            float a = start + 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
            points.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return points;
}

render::Rect inflate(render::Rect r, float d) {
    return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d};
}

// Null without a root, for a target without a name, or when the root holds no element of that
// name.
ui::Element* targetElement(TipTarget target, ui::Element* refRoot) {
    auto name = TipTargetToElementName::Get(target);
    return refRoot && !name.empty() ? refRoot->find(name) : nullptr;
}
}  // namespace

ElementWithRectHole::ElementWithRectHole(render::Rect hole, float radius)
    : Element("ElementWithRectHole"), hole_(hole), radius_(radius) {}

void ElementWithRectHole::SetOpacity(float opacity) {
    opacity_ = opacity;
}

// Fills `vertices` and `indices` with triangles that darken `size` except for `hole`. Earlier
// contents are dropped, and an empty hole gives one plain dark rectangle. The opacity becomes an
// 8-bit alpha, so 0.5 gives 128.
void ElementWithRectHole::buildMesh(render::Rect hole, float radius, Vec2 size, float opacity,
                                    std::vector<render::UiVertex>& vertices, std::vector<std::uint32_t>& indices) {
    auto alpha = static_cast<std::uint8_t>(std::lround(clamp01(opacity) * 255));
    const auto dark = render::rgba(0, 0, 0, alpha);
    const auto clear = render::rgba(0, 0, 0, 0);
    vertices.clear();
    indices.clear();
    auto add = [&](Vec2 p, render::Rgba colour) {
        vertices.push_back({p, {0, 0}, colour});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    };
    auto quad = [&](Vec2 a, Vec2 b) {
        // Drops bands with no area, as happens when the grown box reaches or passes an edge of the
        // panel.
        if (b.x <= a.x || b.y <= a.y) return;
        auto i = add(a, dark), j = add({b.x, a.y}, dark), k = add(b, dark), l = add({a.x, b.y}, dark);
        indices.insert(indices.end(), {i, j, k, i, k, l});
    };
    if (hole.width <= 0 || hole.height <= 0) {
        quad({0, 0}, size);
        return;
    }
    // The soft edge: a ring from clear at the hole's outline to dark at the outline grown by the soft edge.
    const auto inner = roundedOutline(hole, radius, kCornerSteps);
    const render::Rect outerBox = inflate(hole, kSoftEdge);
    // The radius grows by the same amount as the box, which keeps the two arcs concentric and the
    // soft edge equally wide round the corners.
    const auto outer = roundedOutline(outerBox, radius + kSoftEdge, kCornerSteps);
    const auto n = static_cast<std::uint32_t>(inner.size());
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (auto p : inner) add(p, clear);
    for (auto p : outer) add(p, dark);
    // Both outlines have n points in the same order, so point i of one pairs with point i of the
    // other. Each step adds two triangles, and the modulo joins the last point to the first.
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t j = (i + 1) % n;
        indices.insert(indices.end(), {first + i, first + n + i, first + n + j, first + i, first + n + j, first + j});
    }
    // Beyond it: each corner of the grown box filled up to its arc, then four bands to the panel's edges.
    const std::array<Vec2, 4> boxCorners{Vec2(outerBox.x, outerBox.y), Vec2(outerBox.right(), outerBox.y),
                                         Vec2(outerBox.right(), outerBox.bottom()),
                                         Vec2(outerBox.x, outerBox.bottom())};
    const auto perCorner = static_cast<std::uint32_t>(kCornerSteps + 1);
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        auto tip = add(boxCorners[corner], dark);
        // A fan from the box's corner over its arc. The outer points start at `first + n`, with
        // `perCorner` of them per corner; stopping one short keeps `at + 1` on the same arc.
        for (std::uint32_t k = 0; k + 1 < perCorner; ++k) {
            std::uint32_t at = first + n + corner * perCorner + k;
            indices.insert(indices.end(), {tip, at, at + 1});
        }
    }
    // The top and bottom bands take the full width, the side bands just the height between them.
    // Overlapping bands would show darker, as the colour is translucent.
    quad({0, 0}, {size.x, outerBox.y});
    quad({0, outerBox.bottom()}, size);
    quad({0, outerBox.y}, {outerBox.x, outerBox.bottom()});
    quad({outerBox.right(), outerBox.y}, {size.x, outerBox.bottom()});
}

void ElementWithRectHole::paintContent(ui::Painter& painter) const {
    Vec2 size{layout().width, layout().height};
    // The hole is in panel units; the layer covers the panel from its own origin.
    Vec2 origin = worldToLocal({hole_.x, hole_.y});
    render::Rect control{origin.x, origin.y, hole_.width, hole_.height};
    bool shown = hole_.width > 0 && hole_.height > 0;
    render::Rect hole = shown ? inflate(control, kMargin) : render::Rect{};
    // Adding the margin to both box and radius keeps a round control's hole round: an 80-wide
    // circle with radius 40 gets exactly half of the grown width. The cap covers larger radii.
    float radius = std::min(radius_ + kMargin, std::min(hole.width, hole.height) / 2);
    std::vector<render::UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    buildMesh(hole, radius, size, opacity_, vertices, indices);
    painter.triangles(render::UiFill::Colour, {}, vertices, indices);
    if (!shown) return;
    // The ring fades in with the dark.
    float ring = kRingAlpha * clamp01(opacity_ / TipsView::kHoleAlpha);
    render::Rect ringBox = inflate(hole, kRingWidth);
    // Grown along with the box, so the ring's corners share their centres with the hole's.
    float r = radius + kRingWidth;
    painter.strokeRoundedRect(ringBox, {r, r, r, r}, {kRingWidth, kRingWidth, kRingWidth, kRingWidth},
                              ui::Colour{1, 1, 1, ring});
}

TipsView::TipsView() : ElementBase(true, true, "TipsView") {
    addClass(RootUSS);
}

// A cached size of {0, 0} means not yet determined. The reference size stands in when the view is
// on no panel at that moment.
Vec2 TipsView::UiSize() {
    if (uiSizeCache_ == Vec2{0, 0}) {
        if (auto* p = panel())
            uiSizeCache_ = p->size();
        else
            uiSizeCache_ = kReferenceSize;
    }
    return uiSizeCache_;
}

render::Rect TipsView::CenterEmptySpaceRect() {
    if (centerEmptySpaceRectCache_ == render::Rect{}) {
        Vec2 s = UiSize();
        float w = kCentreShare * s.x, h = kCentreShare * s.y;
        centerEmptySpaceRectCache_ = {(s.x - w) * 0.5f, (s.y - h) * kCentreTopShare, w, h};
    }
    return centerEmptySpaceRectCache_;
}

// The hole in panel units. An empty rectangle means no hole, which is also the result when the
// control isn't found; `place` then centres the box.
render::Rect TipsView::holeFor(TipTarget target, ui::Element* refRoot, render::Rect centre) {
    switch (target) {
        case TipTarget::CenterEmptySpace: return centre;
        case TipTarget::SceneViewing_JoyStick:
        case TipTarget::SceneViewing_HeightSlider:
        case TipTarget::LessonUI_SwitchCammera: {
            auto* e = targetElement(target, refRoot);
            return e ? e->worldBound() : render::Rect{};
        }
        case TipTarget::None: return {};
    }
    log::error("Not processed target: {}", static_cast<int>(target));
    return {};
}

float TipsView::holeRadiusFor(TipTarget target, ui::Element* refRoot) {
    if (target == TipTarget::CenterEmptySpace) return kCentreRadius;
    auto* e = targetElement(target, refRoot);
    if (!e) return 0;
    // The control's own corner, as the panel shows it (a round knob keeps its circle).
    auto bound = e->worldBound();
    float width = e->layout().width;
    // Ratio of shown to laid-out width, so a control laid out 100 wide and shown 150 wide turns a
    // radius of 10 into 15. A zero width falls back to 1.
    float scale = width > 0 ? bound.width / width : 1;
    // The top-left corner stands for all four. The shorter side is the base for a relative radius:
    // 50% of an 80 by 80 knob is 40.
    float radius = e->style()
                       .length(ui::StyleProperty::BorderTopLeftRadius)
                       .resolve(std::min(e->layout().width, e->layout().height))
                       .value_or(0);
    return radius * scale;
}

// Picks the box's side from where target `t` lies: entirely in the left half gives Right, entirely
// in the right half gives Left, and across the middle gives Below if there is at least as much
// room below as above. Where the room is short, the side is Right with no translation, which
// `buildView` treats as zero. On a 1920-wide panel, a target from 100 to 300 is a left-half one.
TipsView::Placement TipsView::place(render::Rect t, Vec2 size) {
    Placement p;
    float W = size.x, H = size.y;
    if (t == render::Rect{}) {
        p.side = Placement::Side::Centre;
        return p;
    }
    if (t.right() < W / 2) {
        p.side = Placement::Side::Right;
        if (H - t.y > kMinRoomBelow) p.translate = Vec2{t.right() + kBoxGap, t.y + kBoxGap};
    } else if (t.x >= W / 2) {
        if (H - t.y > kMinRoomBelow) {
            p.side = Placement::Side::Left;
            // The view is narrowed to end one gap before the target, and `buildView` aligns the
            // box to that end. This places the box's right edge without knowing its width.
            p.viewWidth = t.x - kBoxGap;
            p.translate = Vec2{0, t.y + kBoxGap};
        } else {
            p.side = Placement::Side::Right;
        }
    } else if (t.y <= H - t.y - t.height) {
        p.side = Placement::Side::Below;
        p.translate = Vec2{t.x + t.width / 2, t.bottom() + kBoxBelowGap};
    } else {
        p.side = Placement::Side::Right;
    }
    return p;
}

// Completes with the button's answer, or at once with `Invalid` if the type has no data.
// `tipsData` is not read after the wait begins.
Task<TipViewReturnType> TipsView::Show(TipType tipType, const TipsData& tipsData, ui::Element* refRoot,
                                       bool isLastOne) {
    const TipData* data = tipsData.GetData(tipType);
    if (!data) {
        log::error("{}'s tip data is null", static_cast<int>(tipType));
        co_return TipViewReturnType::Invalid;
    }
    // The button and escape callbacks hold copies of this operation; completing it through one of
    // them resumes the `co_await` below.
    Operation<TipViewReturnType> answer;
    buildView(*data, refRoot, isLastOne, answer);
    // Back answers the tip as its first button would: the rest skipped, or the last one understood.
    Connection escape;
    if (auto* p = panel())
        escape = p->escapePressed.connect([answer, isLastOne]() mutable {
            answer.complete(isLastOne ? TipViewReturnType::Ok : TipViewReturnType::Skip);
        });
    auto result = co_await answer;
    // Removes this tip's hole and box, since `buildView` adds new ones without taking old ones
    // away.
    clear();
    co_return result;
}

void TipsView::buildView(const TipData& data, ui::Element* refRoot, bool isLastOne,
                         Operation<TipViewReturnType> answer) {
    // Undoes the narrowing and end alignment that a previous tip with its box on the left may have
    // set on this same view.
    clearStyle(ui::StyleProperty::Width);
    setStyle("align-items", "flex-start");

    auto target = holeFor(data.target, refRoot, CenterEmptySpaceRect());
    auto& hole = make<ElementWithRectHole>(target, holeRadiusFor(data.target, refRoot));
    hole.setName("Hole");
    hole.addClass(HoleUSS);
    // The whole panel, even while the view is narrowed to end a box left of its target.
    Vec2 panelSize = UiSize();
    hole.setStyle(ui::StyleProperty::Width, ui::Length::px(panelSize.x));
    hole.setStyle(ui::StyleProperty::Height, ui::Length::px(panelSize.y));
    // Starts clear, so the dark layer does not flash at another opacity before the fade begins.
    hole.SetOpacity(0);
    auto* h = &hole;
    hole.animate<float>(
        0.0f, kHoleAlpha, kHoleFadeMs, [h](const float& a) { h->SetOpacity(a); }, ui::TimingFunction::OutCubic);

    auto& box = make<ui::Element>();
    box.setName("Explain");
    box.addClass(ExplainUSS);
    auto& text = box.make<ui::Label>(data.text);
    text.setName("Text");
    text.addClass(ExplainTextUSS);
    auto& buttons = box.make<ui::Element>();
    buttons.setName("ButtonContainer");
    buttons.addClass(ButtonContainerUSS);
    // On the last tip there is nothing left to skip, so it gets a single button.
    if (!isLastOne) {
        auto& skip = buttons.make<ui::AttitudeButton2>();
        skip.setName("SkipButton");
        skip.addClass(ButtonUSS);
        skip.SetText("跳过所有");
        skip.SetAttitude(ui::Attitude::Negative);
        skip.clickCallback = [answer](int) mutable { answer.complete(TipViewReturnType::Skip); };
    }
    auto& next = buttons.make<ui::AttitudeButton2>();
    next.setName("nextButton");
    next.addClass(ButtonUSS);
    next.SetText(isLastOne ? "已了解" : "下一项");
    next.SetAttitude(ui::Attitude::Positive);
    next.clickCallback = [answer](int) mutable { answer.complete(TipViewReturnType::Ok); };

    // The box stands clear of the hole's margin and ring, not only of the control.
    bool aimed = target.width > 0 && target.height > 0;
    // An empty target must stay empty: grown by 10 it would become 20 by 20, and `place` would no
    // longer choose Centre.
    auto placement = place(
        aimed ? inflate(target, ElementWithRectHole::kMargin + ElementWithRectHole::kRingWidth) : target, UiSize());
    // Invisible until the delayed step below starts the fade, so the box is not seen waiting at
    // its start position.
    box.setStyle(ui::StyleProperty::Opacity, 0.0f);
    if (placement.side == Placement::Side::Centre) {
        box.setStyle("position", "absolute");
        box.setStyle("left", "50%");
        box.setStyle("top", "50%");
        // The percentages refer to the box itself: a 400 by 200 box moves 200 left and 100 up,
        // which puts its middle on the panel point set by left and top.
        box.setStyle(ui::StyleProperty::Translate,
                     ui::StyleValue(ui::LengthPair{ui::Length::percent(-50), ui::Length::percent(-50)}));
        auto* b = &box;
        box.schedule(
            [b] {
                b->animate<float>(0.0f, 1.0f, kBoxEnterMs,
                                  [b](const float& v) { b->setStyle(ui::StyleProperty::Opacity, v); });
                controls::setScale(*b, kCentreStartScale);
                b->animate<float>(kCentreStartScale, 1.0f, kBoxEnterMs,
                                  [b](const float& s) { controls::setScale(*b, s); });
            },
            kBoxDelayMs);
        return;
    }
    if (placement.viewWidth) {
        setStyle(ui::StyleProperty::Width, ui::Length::px(*placement.viewWidth));
        setStyle("align-items", "flex-end");
    }
    Vec2 end = placement.translate.value_or(Vec2{0, 0});
    // The slide starts `kBoxSlide` away from the final place. A box on the right comes in from
    // further right, one on the left from further left, and one below from further down.
    Vec2 start = end;
    switch (placement.side) {
        case Placement::Side::Left: start.x -= kBoxSlide; break;
        case Placement::Side::Right: start.x += kBoxSlide; break;
        case Placement::Side::Below: start.y += kBoxSlide; break;
        case Placement::Side::Centre: break;
    }
    controls::setTranslate(box, start);
    auto* b = &box;
    box.schedule(
        [b, start, end] {
            // One value drives both fade and slide: at 0.5 the box is half opaque and halfway
            // between `start` and `end`. The clamp keeps both within their limits.
            b->animate<float>(0.0f, 1.0f, kBoxEnterMs, [b, start, end](const float& v) {
                float k = clamp01(v);
                b->setStyle(ui::StyleProperty::Opacity, k);
                controls::setTranslate(*b, start + (end - start) * k);
            });
        },
        kBoxDelayMs);
}

}  // namespace vesk
