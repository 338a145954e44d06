/*
 * Reads and writes the inline styles that turn, move, scale and hide an element. The rotation,
 * offset and scale getters expect the form their setters store and otherwise give a neutral value:
 * no turn, no offset, a scale of 1. Visibility falls back to the element's target style instead.
 */
#include "vehicle/controls/control_style.h"

#include <variant>

namespace vesk::controls {

using ui::StyleProperty;

void setRotation(ui::Element& e, float degrees) {
    e.setStyle(StyleProperty::Rotate, degrees);
}

float rotationOf(const ui::Element& e) {
    auto v = e.inlineStyle(StyleProperty::Rotate);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return 0;
}

void setTranslate(ui::Element& e, Vec2 offset) {
    e.setStyle(StyleProperty::Translate,
               ui::StyleValue(ui::LengthPair{ui::Length::px(offset.x), ui::Length::px(offset.y)}));
}

Vec2 translateOf(const ui::Element& e) {
    auto v = e.inlineStyle(StyleProperty::Translate);
    if (v && std::holds_alternative<ui::LengthPair>(*v)) {
        const auto& p = std::get<ui::LengthPair>(*v);
        // The units are not looked at, so the pair must hold pixels, as setTranslate writes it.
        return {p.x.value, p.y.value};
    }
    return {0, 0};
}

void setScale(ui::Element& e, float scale) {
    e.setStyle(StyleProperty::Scale, ui::StyleValue(Vec2{scale, scale}));
}

float scaleOf(const ui::Element& e) {
    auto v = e.inlineStyle(StyleProperty::Scale);
    if (v && std::holds_alternative<Vec2>(*v)) return std::get<Vec2>(*v).x;
    return 1;
}

void show(ui::Element& e, bool on) {
    e.setStyle("display", on ? "flex" : "none");
}

bool shown(const ui::Element& e) {
    auto v = e.inlineStyle(StyleProperty::Display);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v) != static_cast<int>(ui::Display::None);
    return e.targetStyle().display() != ui::Display::None;
}

Vec2 centreInParent(const ui::Element& e) {
    auto r = e.layout();
    // A box at x 10 and 40 wide, moved by 5, has its centre at 10 + 20 + 5 = 35.
    return Vec2{r.x + r.width / 2, r.y + r.height / 2} + translateOf(e);
}

}  // namespace vesk::controls
