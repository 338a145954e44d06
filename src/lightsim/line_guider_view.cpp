/*
 * Draws callouts: a dot at an anchor, a line leading away from it and a caption resting on the
 * line's level part. The layer's `Add` turns a target's bounds into an anchor through
 * `guideAnchor`, then creates the callout and translates it there. Each callout builds its caption
 * and path once, in its constructor, with the anchor as origin and y growing downwards.
 */
#include "lightsim/line_guider_view.h"

#include <fmt/format.h>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/path.h"
#include "lightsim/light_simulation_panels.h"

namespace vesk::lightsim {

namespace {
std::string px(float v) {
    return fmt::format("{}px", v);
}
}  // namespace

LineGuiderView::LineGuiderView(Position pos, std::string text, float bevelLenght, float straightLineLength)
    : PathPainter("LineGuiderView"),
      position_(pos),
      bevelLenght_(bevelLenght),
      straightLineLength_(straightLineLength) {
    // Picking is ignored here and on both children so that a callout doesn't take touches meant
    // for the controls it covers.
    setPickingMode(ui::PickingMode::Ignore);
    labelWrapper_ = &make<ui::Element>();
    labelWrapper_->setName("LabelWrapper");
    labelWrapper_->setPickingMode(ui::PickingMode::Ignore);
    label_ = &labelWrapper_->make<ui::Label>(std::move(text));
    label_->setName("Label");
    label_->setPickingMode(ui::PickingMode::Ignore);
    // Zeroed so that no spacing lifts the text off the wrapper's bottom edge or shifts it
    // sideways.
    for (auto* side :
         {"padding-bottom", "padding-left", "padding-right", "margin-bottom", "margin-left", "margin-right"})
        label_->setStyle(side, "0px");
    build();
}

void LineGuiderView::build() {
    const float d = bevelLenght_ * Diagonal;
    const float s = straightLineLength_;
    ui::Path line;
    float width = 1, height = 1;
    auto& w = *labelWrapper_;
    // The wrapper is a caption's height tall and its bottom edge sits `bottom` below the anchor's level, so the
    // caption stands on the level leg.
    auto wrap = [&w](const char* side, float sideValue, float bottom, float wrapperWidth) {
        w.setStyle(side, px(sideValue));
        // `bottom` is measured from the lower edge of a 1 px high box: with d = 20, RightTop
        // passes 20 and the caption ends at y = -19, a pixel under the leg at -20.
        w.setStyle("top", px(1 - bottom - CaptionHeight));
        w.setStyle("height", px(CaptionHeight));
        w.setStyle("width", px(wrapperWidth));
    };
    switch (position_) {
        case Position::RightTop:
            width = d + s;
            wrap("left", d, d, s);
            line.moveTo({0, 0}).lineTo({d, -d}).lineTo({d + s, -d});
            break;
        case Position::Right:
            width = s;
            wrap("left", 4, 0, s - 4);
            line.moveTo({0, 0}).lineTo({s, 0});
            break;
        case Position::RightBottom:
            width = d + s;
            height = d + 3;
            wrap("left", d, -d - 2, s);
            line.moveTo({0, 0}).lineTo({d, d}).lineTo({d + s, d});
            break;
        case Position::LeftTop:
            // Leftward cases keep the 1 by 1 size: the path runs into negative coordinates and
            // `right` counts from the box's right edge.
            wrap("right", d, d, s);
            line.moveTo({0, 0}).lineTo({-d, -d}).lineTo({-d - s, -d});
            break;
        case Position::Left:
            wrap("right", 4, 0, s - 4);
            line.moveTo({0, 0}).lineTo({-s, 0});
            break;
        case Position::LeftBottom:
            wrap("right", d, -d, s);
            line.moveTo({0, 0}).lineTo({-d, d}).lineTo({-d - s, d});
            break;
        // Any other value hides the caption and returns before the size, dot and line are set.
        default: showElement(labelWrapper_, false); return;
    }
    setStyle("width", px(width));
    setStyle("height", px(height));
    w.setStyle("position", "absolute");
    w.setStyle("align-items", "center");
    w.setStyle("justify-content", "flex-end");
    fill(ui::Path::circle({0, 0}, DotRadius), LineColour);
    stroke(line, LineWidth, LineColour);
}

Vec2 guideAnchor(const render::Rect& r, LineGuiderView::Position position) {
    using P = LineGuiderView::Position;
    // A rect at (100, 50) sized 40 by 20 gives (140, 60) for Right and (100, 70) for LeftBottom.
    switch (position) {
        case P::RightTop: return {r.x + r.width, r.y};
        case P::Right: return {r.x + r.width, r.y + r.height / 2};
        case P::RightBottom: return {r.x + r.width, r.y + r.height};
        case P::LeftTop: return {r.x, r.y};
        case P::Left: return {r.x, r.y + r.height / 2};
        case P::LeftBottom: return {r.x, r.y + r.height};
        default: return {0, 0};
    }
}

LightSimulationGuiderView::LightSimulationGuiderView() : ElementBase(true, false, "LightSimulationGuiderView") {
    setName("GuiderView");
    addClass(RootUSS);
    setPickingMode(ui::PickingMode::Ignore);
}

void LightSimulationGuiderView::Init() {
    ElementBase::Init();
    addClass(ShowedUSS);
}

LineGuiderView* LightSimulationGuiderView::Add(const ui::Element* toGuide, LineGuiderView::Position position,
                                               std::string text, float bevelLenght, float straightLineLength) {
    if (!toGuide) return nullptr;
    // The bounds are read once, so the target must already be laid out, and the callout doesn't
    // follow it afterwards.
    return &Add(guideAnchor(toGuide->worldBound(), position), position, std::move(text), bevelLenght,
                straightLineLength);
}

LineGuiderView& LightSimulationGuiderView::Add(Vec2 guiderPos, LineGuiderView::Position position, std::string text,
                                               float bevelLenght, float straightLineLength) {
    auto& g = make<LineGuiderView>(position, std::move(text), bevelLenght, straightLineLength);
    g.setName("Guider");
    g.setStyle("position", "absolute");
    g.setStyle("left", "0px");
    g.setStyle("top", "0px");
    // With left and top at 0, this offset alone places the callout, counted from the layer's top
    // left corner.
    g.setStyle("translate", fmt::format("{}px {}px", guiderPos.x, guiderPos.y));
    return g;
}

}  // namespace vesk::lightsim
