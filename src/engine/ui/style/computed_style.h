/*
 * Keeps one variant per property in an array indexed by the enum's number, with accessors that
 * each expect one alternative. The constructor fills in initial values and later writes replace
 * them slot by slot.
 */
#pragma once
/// An element's resolved style: one value for every property, and the custom properties it inherits or declares.

#include <array>
#include <map>
#include <string>

#include "engine/ui/style/style_property.h"

namespace vesk::ui {

class ComputedStyle {
public:
    ComputedStyle();

    const StyleValue& value(StyleProperty p) const { return values_[static_cast<std::size_t>(p)]; }
    // The type is not checked here: a value of the wrong alternative goes in and throws only at
    // the next typed read.
    void set(StyleProperty p, StyleValue v) { values_[static_cast<std::size_t>(p)] = std::move(v); }

    Length length(StyleProperty p) const;
    float number(StyleProperty p) const;  ///< numbers and angles
    Colour colour(StyleProperty p) const;
    const std::string& url(StyleProperty p) const;
    LengthPair pair(StyleProperty p) const;
    Vec2 scale() const;
    template <class E>
    E keyword(StyleProperty p) const {
        // The cast is unchecked, so E must be the enumeration the property's keyword was parsed
        // with, such as Align for align-items.
        return static_cast<E>(std::get<int>(value(p)));
    }
    const std::vector<float>& times(StyleProperty p) const { return std::get<std::vector<float>>(value(p)); }
    // For transition-property the list may be empty ("none") or contain kAllProperties, which is
    // not a valid property index.
    const std::vector<int>& list(StyleProperty p) const { return std::get<std::vector<int>>(value(p)); }

    Display display() const { return keyword<Display>(StyleProperty::Display); }
    Visibility visibility() const { return keyword<Visibility>(StyleProperty::Visibility); }
    PositionType position() const { return keyword<PositionType>(StyleProperty::Position); }
    float opacity() const { return number(StyleProperty::Opacity); }

    using CustomProperties = std::map<std::string, std::string, std::less<>>;
    const CustomProperties& custom() const { return custom_; }
    CustomProperties& custom() { return custom_; }
    const std::string* customValue(std::string_view name) const;

private:
    std::array<StyleValue, kStylePropertyCount> values_;
    CustomProperties custom_;
};

}  // namespace vesk::ui
