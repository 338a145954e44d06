/*
 * Builds the flight's title overlay and applies the values it is given each frame. The constructor
 * makes two title labels and a skip hint; the title labels start hidden, and `SetAnim` shows,
 * tints and shifts them as a mirrored pair. The black cover is the overlay's own background, so
 * the labels are drawn above it.
 */
#include "lessons/framework/effects/opening_animation_ui.h"

namespace vesk {

namespace {
ui::Colour withAlpha(ui::Colour colour, float alpha) {
    colour.a = alpha;
    return colour;
}
}  // namespace

OpeningAnimationUI::OpeningAnimationUI() : ui::Element("OpeningAnimationUI") {
    addClass(RootUSS);
    auto text = [this](const char* name, const char* style, std::string value) {
        auto& label = make<ui::Label>(std::move(value));
        label.setName(name);
        label.addClass(style);
        // The labels take no pointer events, so a tap on a text lands on the overlay itself.
        label.setPickingMode(ui::PickingMode::Ignore);
        return &label;
    };
    finalTextA_ = text("FinalTextA", MainTextUSS, kStartText);
    finalTextB_ = text("FinalTextB", MainTextUSS, {});
    bottomText_ = text("BottomText", BottomTextUSS, kSkipText);
    Reset();
    // The callback is looked up at the time of the click, so it may be set or replaced after
    // construction.
    click_ = on(ui::PointerEventType::Click, [this](ui::PointerEvent&) { invokeSlot(clickCallback); });
    for (auto* label : {finalTextA_, finalTextB_}) {
        label->setStyle(ui::StyleProperty::Color, kTextColour);
        label->setStyle(ui::StyleProperty::TextOutlineColor, kOutlineColour);
    }
}

void OpeningAnimationUI::SetLessonTitle(const std::string& lessonName) {
    finalTextB_->setText(lessonName);
}

void OpeningAnimationUI::balck(float alpha) {
    setStyle(ui::StyleProperty::BackgroundColor, ui::Colour{0, 0, 0, alpha});
}

void OpeningAnimationUI::SetVisible(bool visible) {
    setStyle("display", visible ? "flex" : "none");
}

void OpeningAnimationUI::Reset() {
    for (auto* label : {finalTextA_, finalTextB_}) label->setStyle("visibility", "hidden");
}

void OpeningAnimationUI::SetAnim(AnimElement element, bool visible, float position, float alpha, float) {
    if (element != AnimElement::FinalText) return;
    for (auto* label : {finalTextA_, finalTextB_}) label->setStyle("visibility", visible ? "visible" : "hidden");
    // Visibility is already set by now; while the overlay is not showing, colours and offsets keep
    // their last values.
    if (!visibleInHierarchy()) return;
    // Only the alpha changes: the colour is read back from the first label and given to both, so
    // the two cannot drift apart.
    auto text = withAlpha(finalTextA_->style().colour(ui::StyleProperty::Color), alpha);
    auto outline = withAlpha(finalTextA_->style().colour(ui::StyleProperty::TextOutlineColor), alpha);
    for (auto* label : {finalTextA_, finalTextB_}) {
        label->setStyle(ui::StyleProperty::Color, text);
        label->setStyle(ui::StyleProperty::TextOutlineColor, outline);
    }
    // Position 0 leaves both labels in their laid-out place; 0.5 moves the first left and the
    // second right by half of `kSpread`.
    auto offset = position * kSpread;
    finalTextA_->setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(-offset), ui::Length::px(0)});
    finalTextB_->setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(offset), ui::Length::px(0)});
}

}  // namespace vesk
