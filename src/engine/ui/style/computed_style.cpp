/*
 * Builds a style from the initial values and gives typed reads of it; a read that asks for a type
 * the slot does not hold throws std::bad_variant_access.
 */
#include "engine/ui/style/computed_style.h"

namespace vesk::ui {

ComputedStyle::ComputedStyle() {
    // Every slot needs its own initial value, since a default-constructed variant holds its first
    // alternative whatever the property's kind.
    for (std::size_t i = 0; i < kStylePropertyCount; ++i) values_[i] = initialValue(static_cast<StyleProperty>(i));
}

Length ComputedStyle::length(StyleProperty p) const {
    return std::get<Length>(value(p));
}
float ComputedStyle::number(StyleProperty p) const {
    return std::get<float>(value(p));
}
Colour ComputedStyle::colour(StyleProperty p) const {
    return std::get<Colour>(value(p));
}
const std::string& ComputedStyle::url(StyleProperty p) const {
    return std::get<std::string>(value(p));
}
LengthPair ComputedStyle::pair(StyleProperty p) const {
    return std::get<LengthPair>(value(p));
}
Vec2 ComputedStyle::scale() const {
    return std::get<Vec2>(value(StyleProperty::Scale));
}
const std::string* ComputedStyle::customValue(std::string_view name) const {
    // The map's transparent std::less<> compares the view directly, so no temporary string is
    // built.
    auto it = custom_.find(name);
    return it == custom_.end() ? nullptr : &it->second;
}

}  // namespace vesk::ui
