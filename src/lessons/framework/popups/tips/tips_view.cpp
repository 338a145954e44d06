#include "lessons/framework/popups/tips/tips_view.h"

#include "engine/core/log.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/attitude_button.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

namespace {
constexpr Vec2 kReferenceSize{1920, 1080};  ///< panel units of the reference screen
}  // namespace

ElementWithRectHole::ElementWithRectHole(render::Rect hole) : Element("ElementWithRectHole"), hole_(hole) {}

void ElementWithRectHole::SetOpacity(float opacity) {
    opacity_ = opacity;
}

void ElementWithRectHole::buildMesh(render::Rect hole, Vec2 size, float opacity,
                                    std::vector<render::UiVertex>& vertices, std::vector<std::uint32_t>& indices) {
    float W = size.x, H = size.y;
    float x0 = hole.x, x1 = hole.right(), y0 = hole.y, y1 = hole.bottom();
    const Vec2 corners[12] = {{0, 0}, {W, 0}, {W, y0},  {0, y0},  {0, y1},  {W, y1},
                              {W, H}, {0, H}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    auto alpha = static_cast<std::uint8_t>(std::lround(clamp01(opacity) * 255));
    vertices.clear();
    for (auto p : corners) vertices.push_back({p, {0, 0}, render::rgba(0, 0, 0, alpha)});
    // Above, below, left of and right of the hole.
    indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 3, 8, 11, 3, 11, 4, 9, 2, 5, 9, 5, 10};
}

void ElementWithRectHole::paintContent(ui::Painter& painter) const {
    Vec2 size{layout().width, layout().height};
    // The hole is in panel units; the layer covers the panel from its own origin.
    Vec2 origin = worldToLocal({hole_.x, hole_.y});
    std::vector<render::UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    buildMesh({origin.x, origin.y, hole_.width, hole_.height}, size, opacity_, vertices, indices);
    painter.triangles(render::UiFill::Colour, {}, vertices, indices);
}

TipsView::TipsView() : ElementBase(true, true, "TipsView") {
    addClass(RootUSS);
}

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

render::Rect TipsView::holeFor(TipTarget target, ui::Element* refRoot, render::Rect centre) {
    switch (target) {
        case TipTarget::CenterEmptySpace: return centre;
        case TipTarget::SceneViewing_JoyStick:
        case TipTarget::SceneViewing_HeightSlider:
        case TipTarget::LessonUI_SwitchCammera: {
            auto name = TipTargetToElementName::Get(target);
            auto* e = refRoot && !name.empty() ? refRoot->find(name) : nullptr;
            return e ? e->worldBound() : render::Rect{};
        }
        case TipTarget::None: return {};
    }
    log::error("Not processed target: {}", static_cast<int>(target));
    return {};
}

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

Task<TipViewReturnType> TipsView::Show(TipType tipType, const TipsData& tipsData, ui::Element* refRoot,
                                       bool isLastOne) {
    const TipData* data = tipsData.GetData(tipType);
    if (!data) {
        log::error("{}'s tip data is null", static_cast<int>(tipType));
        co_return TipViewReturnType::Invalid;
    }
    Operation<TipViewReturnType> answer;
    buildView(*data, refRoot, isLastOne, answer);
    // Back answers the tip as its first button would: the rest skipped, or the last one understood.
    Connection escape;
    if (auto* p = panel())
        escape = p->escapePressed.connect([answer, isLastOne]() mutable {
            answer.complete(isLastOne ? TipViewReturnType::Ok : TipViewReturnType::Skip);
        });
    auto result = co_await answer;
    clear();
    co_return result;
}

void TipsView::buildView(const TipData& data, ui::Element* refRoot, bool isLastOne,
                         Operation<TipViewReturnType> answer) {
    clearStyle(ui::StyleProperty::Width);
    setStyle("align-items", "flex-start");

    auto target = holeFor(data.target, refRoot, CenterEmptySpaceRect());
    auto& hole = make<ElementWithRectHole>(target);
    hole.setName("Hole");
    hole.addClass(HoleUSS);
    // The whole panel, even while the view is narrowed to end a box left of its target.
    Vec2 panelSize = UiSize();
    hole.setStyle(ui::StyleProperty::Width, ui::Length::px(panelSize.x));
    hole.setStyle(ui::StyleProperty::Height, ui::Length::px(panelSize.y));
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

    auto placement = place(target, UiSize());
    box.setStyle(ui::StyleProperty::Opacity, 0.0f);
    if (placement.side == Placement::Side::Centre) {
        box.setStyle("position", "absolute");
        box.setStyle("left", "50%");
        box.setStyle("top", "50%");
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
            b->animate<float>(0.0f, 1.0f, kBoxEnterMs, [b, start, end](const float& v) {
                float k = clamp01(v);
                b->setStyle(ui::StyleProperty::Opacity, k);
                controls::setTranslate(*b, start + (end - start) * k);
            });
        },
        kBoxDelayMs);
}

}  // namespace vesk
