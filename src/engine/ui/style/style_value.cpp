/*
 * Reads numbers, lengths, colours, times and angles from style text, converts names between kebab
 * and Pascal case, and computes easing curves. The value parsers trim the text, try the units they
 * know and return nullopt for what they cannot read in full, leaving it to the caller to report.
 * They share one strict number reader, so they agree on what a number is. Results come in one unit
 * per kind: pixels or percent for lengths, milliseconds for times, degrees for angles and 0 to 1
 * for colour channels.
 */
#include "engine/ui/style/style_value.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vesk::ui {

namespace {

constexpr float kPercent = 100.0f;
constexpr float kMsPerSecond = 1000.0f;
constexpr float kDegreesPerTurn = 360.0f;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text must be a number: "12abc" fails because reading stops before the end.
std::optional<float> parseFloat(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    // from_chars does not accept a leading '+', so it is removed first.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away before they can
    // reach layout or colours.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// The number before `suffix`, when the text ends with it.
std::optional<float> withSuffix(std::string_view s, std::string_view suffix) {
    // A bare suffix such as "px" is refused. Space before the unit is allowed, since parseFloat
    // trims what is left.
    if (s.size() <= suffix.size() || !s.ends_with(suffix)) return std::nullopt;
    return parseFloat(s.substr(0, s.size() - suffix.size()));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColour {
    std::string_view name;
    std::uint8_t r, g, b, a;
};
constexpr std::array kNamedColours{
    NamedColour{"black", 0, 0, 0, 255},       NamedColour{"white", 255, 255, 255, 255},
    NamedColour{"red", 255, 0, 0, 255},       NamedColour{"green", 0, 128, 0, 255},
    NamedColour{"lime", 0, 255, 0, 255},      NamedColour{"blue", 0, 0, 255, 255},
    NamedColour{"yellow", 255, 255, 0, 255},  NamedColour{"cyan", 0, 255, 255, 255},
    NamedColour{"magenta", 255, 0, 255, 255}, NamedColour{"gray", 128, 128, 128, 255},
    NamedColour{"grey", 128, 128, 128, 255},  NamedColour{"orange", 255, 165, 0, 255},
    NamedColour{"purple", 128, 0, 128, 255},  NamedColour{"silver", 192, 192, 192, 255},
    NamedColour{"transparent", 0, 0, 0, 0},
};

}  // namespace

std::optional<float> parseNumber(std::string_view text) {
    return parseFloat(text);
}

// An empty result means that there is no definite size: either the length is auto or it is a
// percentage of something unknown. 50 % of 240 gives 120; pixels ignore the reference.
std::optional<float> Length::resolve(std::optional<float> reference) const {
    switch (unit) {
        case LengthUnit::Px: return value;
        case LengthUnit::Percent:
            if (!reference) return std::nullopt;
            return *reference * value / kPercent;
        case LengthUnit::Auto: return std::nullopt;
    }
    return std::nullopt;
}

render::Rgba Colour::packed(float opacity) const {
    // Clamps before scaling, so values outside 0 to 1 cannot wrap in the byte. Rounding takes 0.5
    // to 127.5 and then 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Opacity scales alpha only; the colour channels are not premultiplied.
    return render::rgba(byte(r), byte(g), byte(b), byte(a * opacity));
}

std::optional<Colour> parseColour(std::string_view text) {
    auto s = trim(text);
    if (s.empty()) return std::nullopt;
    constexpr float kByte = 255.0f;
    if (s.front() == '#') {
        s.remove_prefix(1);
        // Alpha starts opaque, so the 3 and 6 digit forms can leave it out.
        std::array<int, 4> c{0, 0, 0, 255};
        if (s.size() == 3 || s.size() == 4) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                int d = hexDigit(s[i]);
                if (d < 0) return std::nullopt;
                // Times 17 doubles the digit, as 8 * 17 = 136 = 0x88. "#f80" therefore equals
                // "#ff8800".
                c[i] = d * 17;
            }
        } else if (s.size() == 6 || s.size() == 8) {
            for (std::size_t i = 0; i < s.size() / 2; ++i) {
                int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                c[i] = hi * 16 + lo;
            }
        } else {
            return std::nullopt;
        }
        return Colour{c[0] / kByte, c[1] / kByte, c[2] / kByte, c[3] / kByte};
    }
    if (s.starts_with("rgb")) {
        auto open = s.find('('), close = s.rfind(')');
        // The ')' must be the last character, so trailing text is refused. A missing ')' gives
        // npos and fails the same test.
        if (open == std::string_view::npos || close != s.size() - 1) return std::nullopt;
        bool withAlpha = s.substr(0, open) == "rgba";
        if (!withAlpha && s.substr(0, open) != "rgb") return std::nullopt;
        std::vector<float> parts;
        auto inner = s.substr(open + 1, close - open - 1);
        // Each piece between commas must be a number, so an empty one, as in "rgb(1,2,)", rejects
        // the colour.
        while (true) {
            auto comma = inner.find(',');
            auto v = parseFloat(inner.substr(0, comma));
            if (!v) return std::nullopt;
            parts.push_back(*v);
            if (comma == std::string_view::npos) break;
            inner.remove_prefix(comma + 1);
        }
        if (parts.size() != (withAlpha ? 4u : 3u)) return std::nullopt;
        // Alpha is written from 0 to 1 while the other channels go from 0 to 255. Out-of-range
        // numbers are clamped, not refused.
        float a = withAlpha ? std::clamp(parts[3], 0.0f, 1.0f) : 1.0f;
        return Colour{std::clamp(parts[0], 0.0f, kByte) / kByte, std::clamp(parts[1], 0.0f, kByte) / kByte,
                      std::clamp(parts[2], 0.0f, kByte) / kByte, a};
    }
    for (const auto& named : kNamedColours) {
        // Names are compared exactly, so "Red" is not found.
        if (named.name == s) return Colour{named.r / kByte, named.g / kByte, named.b / kByte, named.a / kByte};
    }
    return std::nullopt;
}

std::optional<Length> parseLength(std::string_view text) {
    auto s = trim(text);
    // "none" is read as auto, so both later resolve to no definite size.
    if (s == "auto" || s == "none") return Length::autoLength();
    if (auto v = withSuffix(s, "px")) return Length::px(*v);
    if (auto v = withSuffix(s, "%")) return Length::percent(*v);
    // A number without a unit counts as pixels.
    if (auto v = parseFloat(s)) return Length::px(*v);
    return std::nullopt;
}

std::optional<float> parseTime(std::string_view text) {
    auto s = trim(text);
    // Negative times are refused; "0.2s" becomes 200.
    if (auto v = withSuffix(s, "ms")) return *v >= 0 ? v : std::nullopt;
    if (auto v = withSuffix(s, "s")) return *v >= 0 ? std::optional<float>(*v * kMsPerSecond) : std::nullopt;
    // Zero is the only time accepted without a unit, and only when written as "0".
    if (s == "0") return 0.0f;
    return std::nullopt;
}

std::optional<float> parseAngle(std::string_view text) {
    auto s = trim(text);
    if (auto v = withSuffix(s, "deg")) return v;
    // One turn is 360 degrees, so "0.25turn" gives 90. A plain number is taken as degrees.
    if (auto v = withSuffix(s, "turn")) return *v * kDegreesPerTurn;
    if (auto v = withSuffix(s, "rad")) return *v * kRadToDeg;
    return parseFloat(s);
}

// "ease-in-out" becomes "EaseInOut". A character other than a letter, digit or '-' gives an empty
// string, which callers can tell from a name.
std::string pascalFromKebab(std::string_view kebab) {
    std::string out;
    bool upper = true;
    for (char c : kebab) {
        if (c == '-') {
            upper = true;
            continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

// Puts a '-' before each capital but the first: "InOutQuad" becomes "in-out-quad". Digits get
// none, so "a-2" turned into "A2" comes back as "a2".
std::string kebabFromPascal(std::string_view pascal) {
    std::string out;
    for (std::size_t i = 0; i < pascal.size(); ++i) {
        char c = pascal[i];
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (i > 0) out += '-';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
/// y of a cubic Bezier from (0,0) to (1,1) with control points (x1,y1), (x2,y2), at x = t.
float cubicBezier(float x1, float y1, float x2, float y2, float t) {
    // One coordinate of the curve at parameter u. The end points 0 and 1 are fixed, which leaves
    // only the u * u * u term for them.
    auto coord = [](float a, float b, float u) {
        float v = 1 - u;
        return 3 * v * v * u * a + 3 * v * u * u * b + u * u * u;
    };
    float lo = 0, hi = 1, u = t;
    constexpr int kBisections = 24;
    // The curve is given by u and not by x, so the u whose x equals t is searched for by halving.
    // This needs x to rise steadily with u, which holds for x1 and x2 within 0 to 1, as in the
    // calls below. After 24 halvings the interval is about 6e-8 wide, near the precision of a
    // float.
    for (int i = 0; i < kBisections; ++i) {
        u = (lo + hi) / 2;
        if (coord(x1, x2, u) < t)
            lo = u;
        else
            hi = u;
    }
    return coord(y1, y2, u);
}
}  // namespace

// Maps progress to eased progress. Input is clamped, so times before the start or after the end
// give the end values.
float ease(TimingFunction f, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (f) {
        case TimingFunction::Linear: return t;
        case TimingFunction::Ease: return cubicBezier(0.25f, 0.1f, 0.25f, 1.0f, t);
        case TimingFunction::EaseIn: return cubicBezier(0.42f, 0, 1, 1, t);
        case TimingFunction::EaseOut: return cubicBezier(0, 0, 0.58f, 1, t);
        case TimingFunction::EaseInOut: return cubicBezier(0.42f, 0, 0.58f, 1, t);
        case TimingFunction::InQuad: return t * t;
        case TimingFunction::OutQuad: return t * (2 - t);
        // The two halves meet at 0.5 and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
        case TimingFunction::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TimingFunction::InCubic: return t * t * t;
        case TimingFunction::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case TimingFunction::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case TimingFunction::InSine: return 1 - std::cos(t * kPi / 2);
        case TimingFunction::OutSine: return std::sin(t * kPi / 2);
        case TimingFunction::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case TimingFunction::OutBack: {
            constexpr float kOvershoot = 1.70158f;  // the usual back-ease constant: about 10 % past the end
            float u = t - 1;
            // Starts at 0 and ends at 1 but goes beyond 1 in between, about 1.088 at t = 0.5. Code
            // that blends with it must cope with results above 1.
            return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
        }
    }
    // A number cast to TimingFunction that names no case falls back to linear.
    return t;
}

}  // namespace vesk::ui
