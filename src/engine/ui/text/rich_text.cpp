/*
 * Turns UTF-8 label text into runs of code points that share one style, with or without reading
 * mark-up. Both ways decode the bytes first; the mark-up way then scans for `<`, hands what lies
 * before the next `>` to the tag parser as UTF-8 again, and pushes the value it gets on a stack
 * for that kind of tag. The tops of the stacks, laid over the base style, give the style of the
 * text that follows. No state outlives a call, and malformed input raises no error.
 */
#include "engine/ui/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace vesk::text {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr float kLargestMarkedSize = 512;  // panel units; a bigger size tag is taken for a typing slip

// The names the screens write; red, green, blue and orange are the theme's own shades.
constexpr std::pair<std::string_view, render::Rgba> kNamedColours[] = {
    {"red", render::rgba(0xE5, 0x48, 0x4D)},    {"green", render::rgba(0x34, 0xC7, 0x7B)},
    {"blue", render::rgba(0x2A, 0x82, 0xE4)},   {"orange", render::rgba(0xF5, 0xA6, 0x23)},
    {"yellow", render::rgba(0xFF, 0xD6, 0x0A)}, {"white", render::rgba(0xFF, 0xFF, 0xFF)},
    {"black", render::rgba(0x00, 0x00, 0x00)},  {"grey", render::rgba(0x80, 0x80, 0x80)},
    {"gray", render::rgba(0x80, 0x80, 0x80)},   {"purple", render::rgba(0x80, 0x00, 0x80)},
    {"cyan", render::rgba(0x00, 0xFF, 0xFF)},   {"magenta", render::rgba(0xFF, 0x00, 0xFF)},
};

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Changes A to Z by value and leaves other bytes alone, so the result does not depend on the
// locale and multi-byte characters pass through.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

/// A tag's value without the quotes round it, if it has a matching pair.
std::string_view unquote(std::string_view value) {
    // The size test keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> parseSize(std::string_view value) {
    value = unquote(value);
    float size = 0;
    const auto* end = value.data() + value.size();
    auto [at, error] = std::from_chars(value.data(), end, size);
    // from_chars reads inf and nan as numbers, and a NaN would pass both range tests, hence
    // isfinite. A size of exactly 512 is accepted.
    if (error != std::errc{} || !std::isfinite(size) || size <= 0 || size > kLargestMarkedSize) return std::nullopt;
    // `at` is where the number stopped: 36px gives 36, while 36pt leaves pt behind and the tag is
    // refused.
    if (std::string_view(at, static_cast<std::size_t>(end - at)) != "" &&
        std::string_view(at, static_cast<std::size_t>(end - at)) != "px") {
        return std::nullopt;
    }
    return size;
}

/// What one `<…>` says, when it is one of ours.
struct Tag {
    enum class Kind { Bold, Size, Colour, Link } kind;
    // For an end tag `change` stays at its defaults and is not read; the style to return to comes
    // from the stacks in parseRichText.
    bool closing = false;
    RunStyle change;  ///< the field of `kind` holds the new value
};

std::optional<Tag> parseTag(std::string_view inside, const RunStyle& current) {
    // Spaces are not trimmed, so `</B>` ends bold but `</b >` is plain text. Whether a start tag
    // is open for it is checked later, in parseRichText.
    if (!inside.empty() && inside.front() == '/') {
        const auto name = lower(inside.substr(1));
        if (name == "b") return Tag{Tag::Kind::Bold, true, {}};
        if (name == "size") return Tag{Tag::Kind::Size, true, {}};
        if (name == "color") return Tag{Tag::Kind::Colour, true, {}};
        if (name == "link") return Tag{Tag::Kind::Link, true, {}};
        return std::nullopt;
    }
    const auto equals = inside.find('=');
    const auto name = lower(inside.substr(0, equals));
    Tag tag{Tag::Kind::Bold, false, current};
    if (equals == std::string_view::npos) {
        if (name != "b") return std::nullopt;
        tag.change.bold = true;
        return tag;
    }
    const auto value = inside.substr(equals + 1);
    if (name == "size") {
        auto size = parseSize(value);
        if (!size) return std::nullopt;
        tag.kind = Tag::Kind::Size;
        tag.change.size = *size;
        return tag;
    }
    if (name == "color") {
        auto colour = parseColour(unquote(value));
        if (!colour) return std::nullopt;
        tag.kind = Tag::Kind::Colour;
        tag.change.colour = *colour;
        return tag;
    }
    if (name == "link") {
        const auto id = unquote(value);
        // RunStyle uses an empty id for text outside a link, so a link tag with one could not be
        // told from no link.
        if (id.empty()) return std::nullopt;
        tag.kind = Tag::Kind::Link;
        tag.change.link = std::string(id);
        return tag;
    }
    return std::nullopt;
}

// Dropping empty text means back-to-back tags leave no empty runs: `a<b></b>c` ends as one run,
// since a and c have equal styles.
void append(std::vector<TextRun>& runs, std::u32string_view text, const RunStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::u32string(text), style});
    }
}

}  // namespace

std::optional<render::Rgba> parseColour(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        const auto name = lower(text);
        for (const auto& [known, colour] : kNamedColours) {
            if (known == name) return colour;
        }
        return std::nullopt;
    }
    const auto digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha stays 255 unless 8 digits supply a fourth channel.
    std::uint8_t channel[4] = {0, 0, 0, 255};
    const std::size_t perChannel = digits.size() == 3 ? 1 : 2;
    for (std::size_t i = 0; i * perChannel < digits.size(); ++i) {
        int value = 0;
        for (std::size_t d = 0; d < perChannel; ++d) {
            auto digit = hexDigit(digits[i * perChannel + d]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // A single digit is doubled, as 17 is 0x11: in #F80 the 8 becomes 8 * 17 = 136, or 0x88.
        channel[i] = static_cast<std::uint8_t>(perChannel == 1 ? value * 17 : value);
    }
    return render::rgba(channel[0], channel[1], channel[2], channel[3]);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut short by the end of the text fails here, before the loop could read past
        // it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then
            // 0x20AC, the euro sign.
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
                (codePoint < 0xD800 || codePoint > 0xDFFF);
        out.push_back(valid ? codePoint : kReplacementCharacter);
        // After a bad sequence the scan moves one byte, so a good character right behind it is
        // still found. C0 AF, an overlong 0x2F, therefore yields two replacement characters.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    // Values are not checked, so callers must pass code points up to 0x10FFFF, as decodeUtf8
    // returns.
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<TextRun> plainText(std::string_view text, const RunStyle& base) {
    std::vector<TextRun> runs;
    append(runs, decodeUtf8(text), base);
    return runs;
}

std::vector<TextRun> parseRichText(std::string_view text, const RunStyle& base) {
    const std::u32string chars = decodeUtf8(text);
    std::vector<TextRun> runs;
    // One stack a kind of tag, so that a closing tag ends its own kind even when tags cross.
    std::vector<bool> bold;
    std::vector<float> size;
    std::vector<render::Rgba> colour;
    std::vector<std::string> link;
    auto current = [&] {
        // Starting from `base` means an emptied stack falls back to the caller's style.
        RunStyle style = base;
        if (!bold.empty()) style.bold = bold.back();
        if (!size.empty()) style.size = size.back();
        if (!colour.empty()) style.colour = colour.back();
        if (!link.empty()) style.link = link.back();
        return style;
    };

    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != U'<') continue;
        const auto close = chars.find_first_of(U"<>", i + 1);
        // Stopping at the next `<` too lets a stray one be text: in `1 < 2 <b>x</b>` the first is
        // skipped and the bold tag is still read.
        if (close == std::u32string::npos || chars[close] != U'>') continue;
        const auto inside = encodeUtf8(std::u32string_view(chars).substr(i + 1, close - i - 1));
        // Taken before the stacks change, because the text in front of this tag must keep the
        // style that held up to here.
        const auto style = current();
        auto tag = parseTag(inside, style);
        if (!tag) continue;
        auto pop = [&](auto& stack) {
            if (stack.empty()) return false;
            stack.pop_back();
            return true;
        };
        bool used = true;
        switch (tag->kind) {
            case Tag::Kind::Bold:
                if (tag->closing)
                    used = pop(bold);
                else
                    bold.push_back(true);
                break;
            case Tag::Kind::Size:
                if (tag->closing)
                    used = pop(size);
                else
                    size.push_back(tag->change.size);
                break;
            case Tag::Kind::Colour:
                if (tag->closing)
                    used = pop(colour);
                else
                    colour.push_back(tag->change.colour);
                break;
            case Tag::Kind::Link:
                if (tag->closing)
                    used = pop(link);
                else
                    link.push_back(tag->change.link);
                break;
        }
        if (!used) continue;  // an end with no start stays as text
        // Text is written out when a tag takes effect, so refused tags stay inside the stretch
        // from plainFrom. For `a<b>x</b>` this appends a, then x in bold, while plainFrom moves to
        // 4 and then 9.
        append(runs, std::u32string_view(chars).substr(plainFrom, i - plainFrom), style);
        plainFrom = close + 1;
        i = close;
    }
    // When the text ends in a tag, plainFrom equals the length; substr accepts that and append
    // drops the empty piece.
    append(runs, std::u32string_view(chars).substr(plainFrom), current());
    return runs;
}

}  // namespace vesk::text
