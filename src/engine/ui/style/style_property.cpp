/*
 * Turns sheet text into typed style values, driven by one constant table that gives each property
 * its name, kind and inheritance. expandDeclaration rewrites a declaration as longhand texts
 * without checking them, and parseValue reads such a text by the kind of its property, giving
 * nullopt when it does not fit. The initial values come from the same table and are built once, on
 * first use. blend works on the finished values, mixing two of the same type and holding the old
 * one where no mix exists.
 */
#include "engine/ui/style/style_property.h"

#include <array>
#include <cctype>

namespace vesk::ui {

namespace {

using P = StyleProperty;
using K = ValueKind;

// Rows must stay in the order of StyleProperty, because propertyInfo indexes by the enum's number.
// Too many rows fail to compile, but a forgotten one does not: the array's tail is then
// zero-filled, with an empty name and the property number of Width.
constexpr std::array<PropertyInfo, kStylePropertyCount> kProperties{{
    {P::Width, "width", K::Length, false},
    {P::Height, "height", K::Length, false},
    {P::MinWidth, "min-width", K::Length, false},
    {P::MinHeight, "min-height", K::Length, false},
    {P::MaxWidth, "max-width", K::Length, false},
    {P::MaxHeight, "max-height", K::Length, false},
    {P::FlexDirection, "flex-direction", K::Keyword, false},
    {P::FlexGrow, "flex-grow", K::Number, false},
    {P::FlexShrink, "flex-shrink", K::Number, false},
    {P::FlexBasis, "flex-basis", K::Length, false},
    {P::FlexWrap, "flex-wrap", K::Keyword, false},
    {P::JustifyContent, "justify-content", K::Keyword, false},
    {P::AlignItems, "align-items", K::Keyword, false},
    {P::AlignSelf, "align-self", K::Keyword, false},
    {P::AlignContent, "align-content", K::Keyword, false},
    {P::Position, "position", K::Keyword, false},
    {P::Left, "left", K::Length, false},
    {P::Top, "top", K::Length, false},
    {P::Right, "right", K::Length, false},
    {P::Bottom, "bottom", K::Length, false},
    {P::MarginLeft, "margin-left", K::Length, false},
    {P::MarginTop, "margin-top", K::Length, false},
    {P::MarginRight, "margin-right", K::Length, false},
    {P::MarginBottom, "margin-bottom", K::Length, false},
    {P::PaddingLeft, "padding-left", K::Length, false},
    {P::PaddingTop, "padding-top", K::Length, false},
    {P::PaddingRight, "padding-right", K::Length, false},
    {P::PaddingBottom, "padding-bottom", K::Length, false},
    {P::BorderLeftWidth, "border-left-width", K::Length, false},
    {P::BorderTopWidth, "border-top-width", K::Length, false},
    {P::BorderRightWidth, "border-right-width", K::Length, false},
    {P::BorderBottomWidth, "border-bottom-width", K::Length, false},
    {P::BorderTopLeftRadius, "border-top-left-radius", K::Length, false},
    {P::BorderTopRightRadius, "border-top-right-radius", K::Length, false},
    {P::BorderBottomRightRadius, "border-bottom-right-radius", K::Length, false},
    {P::BorderBottomLeftRadius, "border-bottom-left-radius", K::Length, false},
    {P::BorderColor, "border-color", K::Colour, false},
    {P::BackgroundColor, "background-color", K::Colour, false},
    {P::BackgroundImage, "background-image", K::Url, false},
    {P::BackgroundSize, "background-size", K::Keyword, false},
    {P::ImageTint, "-vesk-image-tint", K::Colour, false},
    {P::Color, "color", K::Colour, true},
    {P::FontSize, "font-size", K::Length, true},
    {P::TextAlign, "text-align", K::Keyword, true},
    {P::WhiteSpace, "white-space", K::Keyword, true},
    {P::Opacity, "opacity", K::Number, false},
    {P::Display, "display", K::Keyword, false},
    {P::Visibility, "visibility", K::Keyword, true},
    {P::Overflow, "overflow", K::Keyword, false},
    {P::Translate, "translate", K::Pair, false},
    {P::Scale, "scale", K::Scale, false},
    {P::Rotate, "rotate", K::Angle, false},
    {P::TransformOrigin, "transform-origin", K::Pair, false},
    {P::TransitionProperty, "transition-property", K::Properties, false},
    {P::TransitionDuration, "transition-duration", K::Times, false},
    {P::TransitionTimingFunction, "transition-timing-function", K::Timings, false},
    {P::TransitionDelay, "transition-delay", K::Times, false},
    {P::FontWeight, "font-weight", K::Keyword, true},
    {P::LineHeight, "line-height", K::Number, true},
    {P::TextOutlineWidth, "-vesk-text-outline-width", K::Length, true},
    {P::TextOutlineColor, "-vesk-text-outline-color", K::Colour, true},
}};

constexpr float kDefaultFontSize = 28.0f;   // px on the 1920 x 1080 panel
// Doubled, it also gives the 100% that "right" and "bottom" stand for.
constexpr float kHalf = 50.0f;              // % for a centred transform origin
constexpr float kDefaultLineHeight = 1.4f;  // times the largest font size on a line

// Works in two passes: a neutral value by kind for every row, then the properties whose start
// differs from it. The first pass fixes which alternative each slot holds, so an override must
// keep to the same type.
std::array<StyleValue, kStylePropertyCount> makeInitialValues() {
    std::array<StyleValue, kStylePropertyCount> v;
    for (const auto& info : kProperties) {
        auto& slot = v[static_cast<std::size_t>(info.property)];
        // The literal's type matters: 0 stores an int for keywords and 0.0f a float for numbers
        // and angles, and the typed getters of ComputedStyle throw on the other one.
        switch (info.kind) {
            case K::Length: slot = Length::px(0); break;
            case K::Number: slot = 0.0f; break;
            case K::Colour: slot = Colour{}; break;
            case K::Keyword: slot = 0; break;
            case K::Url: slot = std::string(); break;
            case K::Pair: slot = LengthPair{}; break;
            case K::Scale: slot = Vec2(1, 1); break;
            case K::Angle: slot = 0.0f; break;
            case K::Properties: slot = std::vector<int>{kAllProperties}; break;
            case K::Times: slot = std::vector<float>{0.0f}; break;
            case K::Timings: slot = std::vector<int>{static_cast<int>(TimingFunction::Ease)}; break;
        }
    }
    auto set = [&](P p, StyleValue value) { v[static_cast<std::size_t>(p)] = std::move(value); };
    // Sizes and offsets start as auto rather than 0 px, so that unset is distinct from an explicit
    // zero. Margins, paddings, border widths and radii keep the 0 px of the first pass.
    for (P p : {P::Width, P::Height, P::MaxWidth, P::MaxHeight, P::FlexBasis, P::Left, P::Top, P::Right, P::Bottom,
                P::MinWidth, P::MinHeight})
        set(p, Length::autoLength());
    set(P::FlexShrink, 1.0f);
    set(P::AlignItems, static_cast<int>(Align::Stretch));
    set(P::AlignContent, static_cast<int>(Align::FlexStart));
    set(P::Color, Colour{0, 0, 0, 1});
    set(P::ImageTint, Colour{1, 1, 1, 1});
    set(P::FontSize, Length::px(kDefaultFontSize));
    set(P::Opacity, 1.0f);
    set(P::LineHeight, kDefaultLineHeight);
    set(P::TransformOrigin, LengthPair{Length::percent(kHalf), Length::percent(kHalf)});
    set(P::TransitionProperty, std::vector<int>{kAllProperties});
    return v;
}

// Returns a view into the caller's text, so that text must outlive the result. The casts to
// unsigned char are needed because std::isspace is undefined for negative char values, which bytes
// of non-ASCII text can be.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Picks the enumeration that belongs to the property and returns its value as an int, the form in
// which keywords are stored. A new property of kind Keyword needs a case here, or each of its
// values is rejected.
std::optional<int> parseKeywordOf(StyleProperty p, std::string_view text) {
    // The pointer argument is always null and never read; it only carries the enumeration's type
    // into the lambda.
    auto as = [&]<class E>(E*) -> std::optional<int> {
        auto e = parseKeyword<E>(text);
        return e ? std::optional<int>(static_cast<int>(*e)) : std::nullopt;
    };
    switch (p) {
        case P::FlexDirection: return as(static_cast<FlexDirection*>(nullptr));
        case P::FlexWrap: return as(static_cast<FlexWrap*>(nullptr));
        case P::JustifyContent: return as(static_cast<Justify*>(nullptr));
        // These three share one enumeration, so a word accepted for one is accepted for the
        // others.
        case P::AlignItems:
        case P::AlignSelf:
        case P::AlignContent: return as(static_cast<Align*>(nullptr));
        case P::Position: return as(static_cast<PositionType*>(nullptr));
        case P::BackgroundSize: return as(static_cast<BackgroundSize*>(nullptr));
        case P::WhiteSpace: return as(static_cast<WhiteSpace*>(nullptr));
        case P::FontWeight: return as(static_cast<FontWeight*>(nullptr));
        case P::Display: return as(static_cast<Display*>(nullptr));
        case P::Visibility: return as(static_cast<Visibility*>(nullptr));
        case P::Overflow: return as(static_cast<Overflow*>(nullptr));
        case P::TextAlign: {
            // "left" alone means upper-left, as a label's text starts at the top
            if (text == "left") return static_cast<int>(TextAlign::UpperLeft);
            if (text == "center") return static_cast<int>(TextAlign::UpperCenter);
            if (text == "right") return static_cast<int>(TextAlign::UpperRight);
            return as(static_cast<TextAlign*>(nullptr));
        }
        default: return std::nullopt;
    }
}

}  // namespace

const PropertyInfo& propertyInfo(StyleProperty p) {
    // A direct index, without a search or a range check; Count is not a valid argument.
    return kProperties[static_cast<std::size_t>(p)];
}

// A linear search for the exact, case-sensitive name. Shorthands such as "margin" have no row and
// give nullopt; expandDeclaration handles those.
std::optional<StyleProperty> propertyFromName(std::string_view name) {
    for (const auto& info : kProperties)
        if (info.name == name) return info.property;
    return std::nullopt;
}

const StyleValue& initialValue(StyleProperty p) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ makes this initialisation happen once even when threads race to it.
    static const auto values = makeInitialValues();
    return values[static_cast<std::size_t>(p)];
}

// Decides by kind alone, so a length counts even when its two ends differ in unit; blend then
// holds the old value to the end. Keywords, urls and lists are not animatable.
bool animatable(StyleProperty p) {
    switch (propertyInfo(p).kind) {
        case K::Length:
        case K::Number:
        case K::Colour:
        case K::Pair:
        case K::Scale:
        case K::Angle: return true;
        default: return false;
    }
}

// Collects characters into the current part and closes it at each separator outside parentheses
// and quotes. Parts are trimmed and empty ones dropped, so "a, , b" split on a comma gives "a" and
// "b". Quotes and parentheses stay in the text.
std::vector<std::string> splitValue(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    // Above zero inside parentheses: "f(1, 2), b" split on a comma gives "f(1, 2)" and "b".
    int depth = 0;
    char quote = 0;
    auto flush = [&] {
        auto t = trim(current);
        if (!t.empty()) parts.emplace_back(t);
        current.clear();
    };
    for (char c : text) {
        // Inside quotes only the same quote character ends the run, so parentheses, separators and
        // the other kind of quote are plain text there.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 &&
                   (separator == ' ' ? std::isspace(static_cast<unsigned char>(c)) != 0 : c == separator)) {
            flush();
            continue;
        }
        current += c;
    }
    // The last part has no separator after it and would be lost without this.
    flush();
    return parts;
}

// Chooses the parser by the property's kind, so the alternative returned is the one the property's
// typed getter expects. One bad item in a list rejects the whole value.
std::optional<StyleValue> parseValue(StyleProperty p, std::string_view text) {
    text = trim(text);
    // Rejecting blank text first means that the branches below have at least one character to
    // read.
    if (text.empty()) return std::nullopt;
    switch (propertyInfo(p).kind) {
        case K::Length: {
            auto l = parseLength(text);
            if (!l) return std::nullopt;
            return *l;
        }
        case K::Number: {
            auto v = parseNumber(text);
            if (!v) return std::nullopt;
            return *v;
        }
        case K::Colour: {
            auto c = parseColour(text);
            if (!c) return std::nullopt;
            return *c;
        }
        case K::Keyword: {
            auto k = parseKeywordOf(p, text);
            if (!k) return std::nullopt;
            return *k;
        }
        case K::Url: {
            // "none" is stored as an empty string. An empty url() is rejected below, so it cannot
            // be mistaken for "none".
            if (text == "none") return std::string();
            if (!text.starts_with("url(") || !text.ends_with(")")) return std::nullopt;
            // Drops the four characters of "url(" and the closing parenthesis: "url(a.png)" has 10
            // characters, so 5 are taken from index 4, giving "a.png".
            auto inner = trim(text.substr(4, text.size() - 5));
            // Quotes go only as a matching pair; the size test keeps a single quote character from
            // counting as both ends.
            if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front())
                inner = inner.substr(1, inner.size() - 2);
            if (inner.empty()) return std::nullopt;
            return std::string(inner);
        }
        case K::Pair: {
            if (p == P::Translate && text == "none") return LengthPair{};
            auto parts = splitValue(text);
            if (parts.empty() || parts.size() > 2) return std::nullopt;
            // Position words become percentages: 0 for left and top, 50 for center, 100 for right
            // and bottom. Other words go to the length parser.
            auto keyword = [](std::string_view s) -> std::optional<Length> {
                if (s == "left" || s == "top") return Length::percent(0);
                if (s == "center") return Length::percent(kHalf);
                if (s == "right" || s == "bottom") return Length::percent(2 * kHalf);
                return parseLength(s);
            };
            auto x = keyword(parts[0]);
            // A missing second value depends on the property: "translate: 10px" gives (10px, 0px),
            // while "transform-origin: left" gives (0%, 50%), centred vertically.
            auto y = parts.size() == 2 ? keyword(parts[1])
                                       : (p == P::TransformOrigin ? std::optional<Length>(Length::percent(kHalf))
                                                                  : std::optional<Length>(Length::px(0)));
            // The length parser can yield auto, which has no meaning as an offset or origin, so it
            // is refused here.
            if (!x || !y || x->isAuto() || y->isAuto()) return std::nullopt;
            return LengthPair{*x, *y};
        }
        case K::Scale: {
            if (text == "none") return Vec2(1, 1);
            auto parts = splitValue(text);
            if (parts.empty() || parts.size() > 2) return std::nullopt;
            Vec2 s;
            for (std::size_t i = 0; i < 2; ++i) {
                // With one number the index is clamped to 0 both times, so "1.5" scales both axes
                // by 1.5; "2 0.5" gives 2 across and 0.5 down.
                auto v = parseNumber(parts[std::min(i, parts.size() - 1)]);
                if (!v) return std::nullopt;
                s[static_cast<int>(i)] = *v;
            }
            return s;
        }
        case K::Angle: {
            if (text == "none") return 0.0f;
            auto a = parseAngle(text);
            if (!a) return std::nullopt;
            return *a;
        }
        case K::Properties: {
            std::vector<int> list;
            // An empty list means that no property takes part, unlike the initial value, which
            // holds kAllProperties.
            if (text == "none") return list;
            for (const auto& name : splitValue(text, ',')) {
                if (name == "all") {
                    list.push_back(kAllProperties);
                    continue;
                }
                auto prop = propertyFromName(name);
                if (!prop) {
                    // A shorthand stands for its longhands.
                    auto longhands = expandDeclaration(name, "0");
                    if (!longhands) return std::nullopt;
                    for (auto& [q, unused] : *longhands) list.push_back(static_cast<int>(q));
                    continue;
                }
                list.push_back(static_cast<int>(*prop));
            }
            return list;
        }
        case K::Times: {
            std::vector<float> list;
            for (const auto& part : splitValue(text, ',')) {
                auto t = parseTime(part);
                if (!t) return std::nullopt;
                list.push_back(*t);
            }
            return list;
        }
        case K::Timings: {
            // Stored as ints, the same list type as transition-property, so ComputedStyle::list
            // reads both.
            std::vector<int> list;
            for (const auto& part : splitValue(text, ',')) {
                auto f = parseKeyword<TimingFunction>(part);
                if (!f) return std::nullopt;
                list.push_back(static_cast<int>(*f));
            }
            return list;
        }
    }
    return std::nullopt;
}

// Works on text only: values are split and rearranged but stay strings, to be checked when
// parseValue reads each longhand. Names that are not shorthands pass through unchanged with their
// trimmed value.
std::optional<std::vector<std::pair<StyleProperty, std::string>>> expandDeclaration(std::string_view name,
                                                                                    std::string_view value) {
    using List = std::vector<std::pair<StyleProperty, std::string>>;
    value = trim(value);
    // Top, right, bottom, left as in a sheet; one to four values.
    auto box = [&](P top, P right, P bottom, P left) -> List {
        auto parts = splitValue(value);
        if (parts.empty() || parts.size() > 4) return List{{top, std::string(value)}};  // parse reports it
        auto at = [&](std::size_t i) -> const std::string& {
            // Row is the number of values less one, column is the side, and the entry is the value
            // to use. "4px 8px" uses row 1, {0, 1, 0, 1}: top and bottom 4px, right and left 8px.
            // With three values the left side repeats the right.
            static constexpr std::array<std::array<std::size_t, 4>, 4> kPick{
                {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}}};
            return parts[kPick[parts.size() - 1][i]];
        };
        return List{{top, at(0)}, {right, at(1)}, {bottom, at(2)}, {left, at(3)}};
    };
    if (name == "margin") return box(P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft);
    if (name == "padding") return box(P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft);
    if (name == "border-width")
        return box(P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth);
    // The same pattern runs over corners, clockwise from the top left, so "8px 0" rounds the top
    // left and bottom right and leaves the other two square.
    if (name == "border-radius")
        return box(P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomRightRadius,
                   P::BorderBottomLeftRadius);
    if (name == "flex") {
        // As in sheets elsewhere: a bare grow factor flexes from a basis of 0, "auto" from the content.
        auto parts = splitValue(value);
        if (parts.size() == 1 && parts[0] == "none")
            return List{{P::FlexGrow, "0"}, {P::FlexShrink, "0"}, {P::FlexBasis, "auto"}};
        if (parts.size() == 1 && parts[0] == "auto")
            return List{{P::FlexGrow, "1"}, {P::FlexShrink, "1"}, {P::FlexBasis, "auto"}};
        if (parts.empty() || parts.size() > 3) return List{{P::FlexGrow, std::string(value)}};
        auto number = [](const std::string& t) { return parseNumber(t).has_value(); };
        // A lone value that is not a number is taken as the basis: "200px" gives grow 1, shrink 1,
        // basis 200px.
        if (parts.size() == 1 && !number(parts[0]))
            return List{{P::FlexGrow, "1"}, {P::FlexShrink, "1"}, {P::FlexBasis, parts[0]}};
        // Defaults for what is left out: "2" alone gives grow 2, shrink 1, basis 0. The order of
        // these entries matters, as the next lines overwrite them by index.
        List out{{P::FlexGrow, parts[0]}, {P::FlexShrink, "1"}, {P::FlexBasis, "0"}};
        // The second value is the shrink factor if it reads as a number and the basis otherwise:
        // "1 0" sets shrink to 0, while "1 200px" keeps shrink at 1. A third value is always the
        // basis.
        if (parts.size() >= 2) (number(parts[1]) ? out[1].second : out[2].second) = parts[1];
        if (parts.size() == 3) out[2].second = parts[2];
        return out;
    }
    if (name == "transition") {
        // "opacity 0.3s ease-in 0.1s, translate 200ms"
        std::string props, durations, timings, delays;
        for (const auto& item : splitValue(value, ',')) {
            // Set afresh for each item, so that nothing carries over from the one before and
            // left-out parts still fill their place in the lists.
            std::string prop = "all", duration = "0s", timing = "ease", delay = "0s";
            int times = 0;
            for (const auto& token : splitValue(item)) {
                // Tokens are told apart by what they parse as, so their order matters only between
                // times: the first is the duration, the next the delay.
                if (parseTime(token)) {
                    (times++ == 0 ? duration : delay) = token;
                } else if (parseKeyword<TimingFunction>(token)) {
                    timing = token;
                } else {
                    // Whatever is neither a time nor a timing function is taken as a property
                    // name, unchecked. A lone "none" ends up here too and becomes an empty list
                    // when transition-property is parsed.
                    prop = token;
                }
            }
            auto add = [](std::string& list, const std::string& v) { list += (list.empty() ? "" : ", ") + v; };
            add(props, prop);
            add(durations, duration);
            add(timings, timing);
            add(delays, delay);
        }
        return List{{P::TransitionProperty, props},
                    {P::TransitionDuration, durations},
                    {P::TransitionTimingFunction, timings},
                    {P::TransitionDelay, delays}};
    }
    if (auto p = propertyFromName(name)) return List{{*p, std::string(value)}};
    return std::nullopt;
}

// Dispatches on the type held by `from`. Where no in-between exists the result stays `from` until
// `t` reaches 1 and then jumps to `to`, so a finished blend still ends on its target.
StyleValue blend(const StyleValue& from, const StyleValue& to, float t) {
    return std::visit(
        [&](const auto& a) -> StyleValue {
            using T = std::decay_t<decltype(a)>;
            // Both sides must hold the same alternative before std::get may read the second one.
            if (!std::holds_alternative<T>(to)) return t < 1 ? from : to;
            const auto& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, float>) {
                // Angles are floats too and blend as plain numbers, not along the shorter arc:
                // from 350 to 10 degrees the halfway value is 180.
                return a + (b - a) * t;
            } else if constexpr (std::is_same_v<T, Length>) {
                // Pixels and percentages cannot be mixed without a size to resolve them against,
                // so differing units hold and then jump. With equal units, 10px to 30px at t =
                // 0.25 gives 15px.
                if (a.unit != b.unit) return t < 1 ? from : to;
                return Length{a.value + (b.value - a.value) * t, a.unit};
            } else if constexpr (std::is_same_v<T, Colour>) {
                return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                              a.a + (b.a - a.a) * t};
            } else if constexpr (std::is_same_v<T, LengthPair>) {
                // Each axis goes through the Length branch by itself, so one may glide while the
                // other, with differing units, holds. Two Lengths always give a Length, which
                // makes the std::get calls below valid.
                auto x = blend(a.x, b.x, t), y = blend(a.y, b.y, t);
                return LengthPair{std::get<Length>(x), std::get<Length>(y)};
            } else if constexpr (std::is_same_v<T, Vec2>) {
                return a + (b - a) * t;
            } else {
                // Keywords, strings and lists end up here.
                return t < 1 ? from : to;
            }
        },
        from);
}

}  // namespace vesk::ui
