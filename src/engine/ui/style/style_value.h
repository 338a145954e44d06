#pragma once
/// The values a style property can hold once parsed: lengths in panel pixels or percent, colours, numbers,
/// keywords, image paths, pairs for translate and transform-origin, and the lists that transitions take.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace vesk::ui {

enum class LengthUnit : std::uint8_t { Px, Percent, Auto };

/// A length in panel pixels or percent of a reference, or auto (for max sizes: none).
struct Length {
    float value = 0;
    LengthUnit unit = LengthUnit::Px;

    static Length px(float v) { return {v, LengthUnit::Px}; }
    static Length percent(float v) { return {v, LengthUnit::Percent}; }
    static Length autoLength() { return {0, LengthUnit::Auto}; }
    bool isAuto() const { return unit == LengthUnit::Auto; }
    /// Pixels against `reference` for percent; nullopt for auto or for percent of an unknown reference.
    std::optional<float> resolve(std::optional<float> reference) const;
    friend bool operator==(const Length&, const Length&) = default;
};

/// Two lengths, x then y.
struct LengthPair {
    Length x, y;
    friend bool operator==(const LengthPair&, const LengthPair&) = default;
};

/// Straight-alpha colour with channels 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
    render::Rgba packed(float opacity = 1) const;
    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Colour&, const Colour&) = default;
};

using StyleValue = std::variant<std::monostate, Length, float, Colour, int, std::string, LengthPair, Vec2,
                                std::vector<float>, std::vector<int>>;

enum class FlexDirection : std::uint8_t { Column, ColumnReverse, Row, RowReverse };
enum class FlexWrap : std::uint8_t { Nowrap, Wrap, WrapReverse };
enum class Justify : std::uint8_t { FlexStart, FlexEnd, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class Align : std::uint8_t { Auto, FlexStart, FlexEnd, Center, Stretch, SpaceBetween, SpaceAround };
enum class PositionType : std::uint8_t { Relative, Absolute };
enum class Display : std::uint8_t { Flex, None };
enum class Visibility : std::uint8_t { Visible, Hidden };
enum class Overflow : std::uint8_t { Visible, Hidden };
/// How a background image fills its box.
enum class BackgroundSize : std::uint8_t { Stretch, Contain, Cover };
/// Horizontal and vertical placement of text, as "left" or "middle-center".
enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class WhiteSpace : std::uint8_t { Normal, Nowrap };
enum class FontWeight : std::uint8_t { Normal, Bold };
/// Easing curves: the sheet's keywords, and the named curves that screen animations use.
enum class TimingFunction : std::uint8_t {
    Ease,
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

/// Parses a plain number, whatever the C locale.
std::optional<float> parseNumber(std::string_view text);
/// Parses a colour: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba(), or a basic colour name.
std::optional<Colour> parseColour(std::string_view text);
/// Parses "12px", "12", "50%" or "auto" (and "none", read as auto).
std::optional<Length> parseLength(std::string_view text);
/// Parses a time: "0.3s" or "300ms", in milliseconds.
std::optional<float> parseTime(std::string_view text);
/// Parses an angle: "90deg", "0.5turn", "1rad" or a bare number of degrees.
std::optional<float> parseAngle(std::string_view text);

/// "space-between" -> SpaceBetween; the keyword spelling of an enumerator.
std::string pascalFromKebab(std::string_view kebab);
std::string kebabFromPascal(std::string_view pascal);

template <class E>
std::optional<E> parseKeyword(std::string_view text) {
    return enumFromName<E>(pascalFromKebab(text));
}

/// Progress through an easing curve for linear progress `t` in 0..1.
float ease(TimingFunction f, float t);

}  // namespace vesk::ui
