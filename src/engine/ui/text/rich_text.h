#pragma once
/// The mark-up a label's text may carry: `<size=36>…</size>`, `<color=#E5484D>…</color>` (also a colour name, quoted
/// or not, and a colour tag with no end, which holds to the end or to the next colour tag), `<b>…</b>` and
/// `<link="id">…</link>`. Anything that does not read as one of these stays in the text as it was written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace vesk::text {

/// How a stretch of text looks.
struct RunStyle {
    float size = 28;  ///< panel units
    render::Rgba colour = render::rgba(0x1B, 0x24, 0x30);
    bool bold = false;
    std::string link;  ///< the link id, empty outside a link
    friend bool operator==(const RunStyle&, const RunStyle&) = default;
};

/// Text of one style, as code points.
struct TextRun {
    std::u32string text;
    RunStyle style;
};

/// A colour as the mark-up writes it: #RGB, #RRGGBB, #RRGGBBAA or a name such as "red" or "green".
std::optional<render::Rgba> parseColour(std::string_view text);

/// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

/// Splits marked-up text into runs of one style each, starting from `base`. Adjacent runs of the same style merge.
std::vector<TextRun> parseRichText(std::string_view text, const RunStyle& base);
/// The same text as one run, with no mark-up read: for what a learner typed.
std::vector<TextRun> plainText(std::string_view text, const RunStyle& base);

}  // namespace vesk::text
