#pragma once
/// The style properties the toolkit knows, their sheet names, kinds, defaults and whether they pass down the tree.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/style/style_value.h"

namespace vesk::ui {

enum class StyleProperty : std::uint8_t {
    Width,
    Height,
    MinWidth,
    MinHeight,
    MaxWidth,
    MaxHeight,
    FlexDirection,
    FlexGrow,
    FlexShrink,
    FlexBasis,
    FlexWrap,
    JustifyContent,
    AlignItems,
    AlignSelf,
    AlignContent,
    Position,
    Left,
    Top,
    Right,
    Bottom,
    MarginLeft,
    MarginTop,
    MarginRight,
    MarginBottom,
    PaddingLeft,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    BorderLeftWidth,
    BorderTopWidth,
    BorderRightWidth,
    BorderBottomWidth,
    BorderTopLeftRadius,
    BorderTopRightRadius,
    BorderBottomRightRadius,
    BorderBottomLeftRadius,
    BorderColor,
    BackgroundColor,
    BackgroundImage,
    BackgroundSize,
    ImageTint,
    Color,
    FontSize,
    TextAlign,
    WhiteSpace,
    Opacity,
    Display,
    Visibility,
    Overflow,
    Translate,
    Scale,
    Rotate,
    TransformOrigin,
    TransitionProperty,
    TransitionDuration,
    TransitionTimingFunction,
    TransitionDelay,
    FontWeight,
    LineHeight,
    TextOutlineWidth,
    TextOutlineColor,
    Count
};
inline constexpr std::size_t kStylePropertyCount = static_cast<std::size_t>(StyleProperty::Count);
static_assert(kStylePropertyCount <= 64, "elements keep one bit a property");

/// What a property's value is and how it is read.
enum class ValueKind : std::uint8_t {
    Length,  ///< px, % or auto
    Number,  ///< plain float
    Colour,
    Keyword,     ///< an enumeration, stored as int
    Url,         ///< url("path") or none
    Pair,        ///< translate, transform-origin: one or two lengths
    Scale,       ///< one or two numbers
    Angle,       ///< degrees, clockwise
    Properties,  ///< list of property names, "all" or "none"
    Times,       ///< list of times in ms
    Timings,     ///< list of timing functions
};

struct PropertyInfo {
    StyleProperty property;
    std::string_view name;  ///< as written in a sheet
    ValueKind kind;
    bool inherited;
};

const PropertyInfo& propertyInfo(StyleProperty p);
std::optional<StyleProperty> propertyFromName(std::string_view name);
/// The initial value of a property on an element that no rule touches.
const StyleValue& initialValue(StyleProperty p);
/// Whether a transition can blend it (lengths of the same unit, numbers, colours, pairs, angles).
bool animatable(StyleProperty p);

/// The sentinel for "all" in a transition-property list.
inline constexpr int kAllProperties = -1;

/// Parses the text of one property's value (after var() substitution); nullopt when malformed.
std::optional<StyleValue> parseValue(StyleProperty p, std::string_view text);

/// Turns a declaration, which may be a shorthand (margin, padding, border-width, border-radius, flex, transition,
/// border-color), into longhand property and value texts. Nullopt when the name is unknown.
std::optional<std::vector<std::pair<StyleProperty, std::string>>> expandDeclaration(std::string_view name,
                                                                                    std::string_view value);

/// Splits a value on top-level whitespace (not inside parentheses or quotes).
std::vector<std::string> splitValue(std::string_view text, char separator = ' ');

/// Blends two values of an animatable property; `t` is eased progress 0..1.
StyleValue blend(const StyleValue& from, const StyleValue& to, float t);

}  // namespace vesk::ui
