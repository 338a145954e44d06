/*
 * Turns styled runs, or text first parsed into runs, into lines, glyph quads and link areas. A
 * Builder made for one layout shapes the characters into one array, breaks it into index ranges,
 * cuts those to the limits asked for and then places them, so its steps must run in that order.
 * Calls that start from a string go through a store keyed by options, width and text, so measuring
 * and then laying out the same label can share one result; calls that pass runs skip the store.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vesk::text {

namespace {

constexpr char32_t kEllipsis = U'\u2026';
constexpr float kIconDrop = 0.12f;      // em; icons stand on the baseline, ideographs reach 0.12 em below it
constexpr float kFitTolerance = 0.01f;  // panel units a line may run over its width, for rounding
constexpr float kSizeChangeGap = 0.3f;  // of the smaller size: the gap where the type size changes inside a line

// canBreakBetween refuses a break in front of these, and after those in kOpening.
constexpr std::u32string_view kClosing = U"，。！？、；：”’）》」』】〕〉〗｝］％,.!?;:)]}%";
constexpr std::u32string_view kOpening = U"“‘（《「『【〔〈〖｛［([{";

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\u3000' || c == U'\u00A0';
}

bool isClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}
bool isOpening(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}

/// Characters that stand alone on a line, as ideographs do: CJK scripts and punctuation, full-width forms and
/// icons.
bool standsAlone(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xE000 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

/// One character with what it takes to place it.
struct Shaped {
    char32_t c = 0;
    const RunStyle* style = nullptr;
    GlyphSource source;
    int pixelSize = 0;
    float advance = 0;     ///< panel units
    float kernBefore = 0;  ///< panel units, against the character before it
};

// Allows for a glyph made at another size than asked: a style size of 28 with a pixelSize of 32
// gives 0.875, so 16 pixels become 14 units. pixelSize must be set first, as it starts at 0.
float pixelsToUnits(const Shaped& s) {
    return s.style->size / static_cast<float>(s.pixelSize);
}

// Rounds to a whole device pixel: 10.3 units at scale 1.5 is 15.45 pixels, which rounds to 15 and
// gives 10 units.
float snap(float units, float scale) {
    return std::round(units * scale) / scale;
}

// Indexes into chars_. A newline, or the spaces where a line wrapped, lie between two ranges and
// belong to neither.
struct LineRange {
    std::size_t first = 0;
    std::size_t end = 0;             ///< one past the last character shown
    std::optional<Shaped> ellipsis;  ///< in the style of the text it ends
};

// Good for one build call, which moves the block out. It refers to the atlas and the options, so
// both must outlive it.
class Builder {
public:
    Builder(GlyphAtlas& atlas, const TextOptions& options) : atlas_(atlas), options_(options) {}

    TextBlock build(std::span<const TextRun> runs, float maxWidth) {
        collect(runs);
        auto ranges = breakLines(maxWidth);
        limit(ranges, maxWidth);
        place(ranges, maxWidth);
        return std::move(block_);
    }

private:
    // The result points at `style`, so callers pass one held in styles_. kernBefore stays 0
    // because it depends on the neighbour; collect fills it in afterwards.
    Shaped shape(char32_t c, const RunStyle& style) {
        Shaped s;
        s.c = c;
        s.style = &style;
        s.source = atlas_.fonts().resolve(c, style.bold);
        s.pixelSize = GlyphAtlas::quantisePixelSize(style.size * options_.scale);
        s.advance = atlas_.glyph(s.source.face, s.source.glyphIndex, s.pixelSize).advance * pixelsToUnits(s);
        return s;
    }

    void collect(std::span<const TextRun> runs) {
        // Without this reserve a push_back could move the styles and leave dangling pointers in
        // characters already shaped.
        styles_.reserve(runs.size() + 1);
        for (const auto& run : runs) {
            styles_.push_back(run.style);
            for (char32_t c : run.text) {
                if (c == U'\t') c = U' ';
                if (c < 0x20 && c != U'\n') continue;  // other control characters draw nothing
                chars_.push_back(shape(c, styles_.back()));
            }
        }
        // With no runs, place still needs styles_.back() to give the empty line its height.
        if (styles_.empty()) styles_.push_back(options_.base);
        for (std::size_t i = 1; i < chars_.size(); ++i) {
            const auto& a = chars_[i - 1];
            auto& b = chars_[i];
            if (a.source.face == b.source.face && a.pixelSize == b.pixelSize && a.c != U'\n') {
                b.kernBefore =
                    atlas_.fonts().kerning(a.source.face, a.source.glyphIndex, b.source.glyphIndex, a.pixelSize) *
                    pixelsToUnits(b);
            } else if (a.style->size != b.style->size && !isSpace(a.c) && !isSpace(b.c) && a.c != U'\n') {
                // A change of size inside a line is set off, so that the smaller words do not run into the larger.
                b.kernBefore = kSizeChangeGap * std::min(a.style->size, b.style->size);
            }
        }
        // Copied from chars_ so that a line's `first` and `count` index both alike; newlines are
        // included.
        for (const auto& s : chars_) block_.text.push_back(s.c);
    }

    // Leaves out spaces at the end and the first character's kerning, since nothing stands before
    // it on the line. breakLines and place skip that kerning too; if they differed, a line that
    // fitted could measure too wide.
    float width(std::size_t first, std::size_t end) const {
        while (end > first && isSpace(chars_[end - 1].c)) --end;
        float w = 0;
        for (std::size_t i = first; i < end; ++i) w += chars_[i].advance + (i > first ? chars_[i].kernBefore : 0);
        return w;
    }

    std::vector<LineRange> breakLines(float maxWidth) const {
        std::vector<LineRange> ranges;
        // With wrapping off or an infinite width, newlines alone end a line.
        const bool wrapping = options_.wrap && std::isfinite(maxWidth);
        std::size_t first = 0;
        std::size_t i = 0;
        float x = 0;
        std::optional<std::size_t> lastBreak;
        while (i < chars_.size()) {
            const char32_t c = chars_[i].c;
            if (c == U'\n') {
                ranges.push_back({first, i, std::nullopt});
                first = i + 1;
                i = first;
                x = 0;
                lastBreak.reset();
                continue;
            }
            if (i > first && canBreakBetween(chars_[i - 1].c, c)) lastBreak = i;
            const float w = chars_[i].advance + (i > first ? chars_[i].kernBefore : 0);
            // A space does not cause a wrap, so spaces may hang past the edge. Requiring i > first
            // leaves at least one character on a line; otherwise one wider than maxWidth would
            // loop for ever.
            if (wrapping && !isSpace(c) && i > first && x + w > maxWidth + kFitTolerance) {
                // With no break noted, the word is split at i. Otherwise reading resumes at the
                // break: with characters 10 wide and a width of 100, `hello world` overflows at d,
                // the line ends after hello and the next starts at index 6.
                std::size_t at = lastBreak.value_or(i);
                std::size_t end = at;
                while (end > first && isSpace(chars_[end - 1].c)) --end;
                ranges.push_back({first, end, std::nullopt});
                // Spaces where a line wraps are not carried to the next one.
                while (at < chars_.size() && isSpace(chars_[at].c)) ++at;
                first = at;
                i = at;
                x = 0;
                lastBreak.reset();
                continue;
            }
            x += w;
            ++i;
        }
        // Runs even when nothing is left, so empty text has one line and a final newline is
        // followed by an empty one.
        ranges.push_back({first, chars_.size(), std::nullopt});
        return ranges;
    }

    /// Cuts the text to `maxLines`, and each line that runs over the width when not wrapping; ends what was cut
    /// with an ellipsis when asked.
    void limit(std::vector<LineRange>& ranges, float maxWidth) {
        if (options_.maxLines > 0 && ranges.size() > static_cast<std::size_t>(options_.maxLines)) {
            ranges.resize(static_cast<std::size_t>(options_.maxLines));
            block_.truncated = true;
            if (options_.ellipsis) shorten(ranges.back(), maxWidth);
        }
        if (!options_.ellipsis || !std::isfinite(maxWidth)) return;
        for (auto& range : ranges) {
            // A line already ended by the maxLines cut is not shortened a second time.
            if (!range.ellipsis && width(range.first, range.end) > maxWidth + kFitTolerance) shorten(range, maxWidth);
        }
    }

    void shorten(LineRange& range, float maxWidth) {
        const RunStyle& style = range.end > range.first ? *chars_[range.end - 1].style : styles_.back();
        range.ellipsis = shape(kEllipsis, style);
        // With a width of 100 and characters and ellipsis all 28 wide, three characters need 112
        // and two need 84, so two stay. If nothing fits, the ellipsis stands alone. width()
        // ignores spaces at the end, so they are dropped separately below, or the ellipsis would
        // be drawn after a gap.
        while (range.end > range.first && width(range.first, range.end) + range.ellipsis->advance > maxWidth) {
            --range.end;
        }
        while (range.end > range.first && isSpace(chars_[range.end - 1].c)) --range.end;
        block_.truncated = true;
    }

    /// Above and below the baseline of a character's line box, with half the leading on each side.
    std::pair<float, float> extent(const RunStyle& style) const {
        const auto metrics = atlas_.fonts().metrics(FontFace::Regular);
        const float ascent = metrics.ascender * style.size;
        const float descent = metrics.descender * style.size;
        // The two parts add up to lineHeight * size. With size 20, lineHeight 1.4, ascent 18 and
        // descent 6, half the leading is 2 and the result is 20 above and 8 below.
        const float halfLeading = (options_.lineHeight * style.size - ascent - descent) / 2;
        return {ascent + halfLeading, descent + halfLeading};
    }

    // Works in two passes, because alignment without a finite width needs the widest line, known
    // once the lines have been measured.
    void place(const std::vector<LineRange>& ranges, float maxWidth) {
        std::vector<GlyphQuad> outlines;
        float top = 0;
        for (const auto& range : ranges) {
            TextLine line;
            line.first = range.first;
            line.count = range.end - range.first;
            line.ellipsis = range.ellipsis.has_value();
            line.width = width(range.first, range.end) + (range.ellipsis ? range.ellipsis->advance : 0);
            float above = 0, below = 0;
            // Above and below grow separately, so that mixed sizes share one baseline and none
            // sticks out of the line box.
            auto grow = [&](const RunStyle& style) {
                auto [a, b] = extent(style);
                above = std::max(above, a);
                below = std::max(below, b);
            };
            for (std::size_t i = range.first; i < range.end; ++i) grow(*chars_[i].style);
            if (range.ellipsis) grow(*range.ellipsis->style);
            if (line.count == 0 && !range.ellipsis) {
                // An empty line is as tall as the text round it.
                grow(range.first < chars_.size() ? *chars_[range.first].style : styles_.back());
            }
            line.top = top;
            line.height = above + below;
            // The baseline alone is rounded to a device pixel; `top` adds up unrounded heights, so
            // rounding errors do not build up down the block.
            line.baseline = snap(top + above, options_.scale);
            top += line.height;
            block_.size.x = std::max(block_.size.x, line.width);
            block_.lines.push_back(line);
        }
        block_.size.y = top;

        const float alignWidth = std::isfinite(maxWidth) ? maxWidth : block_.size.x;
        const float alignShare = options_.align == TextAlign::Left ? 0 : options_.align == TextAlign::Centre ? 0.5f : 1;
        for (std::size_t l = 0; l < ranges.size(); ++l) {
            const auto& line = block_.lines[l];
            // In a width of 300, a line of 200 starts at 50 when centred and at 100 when
            // right-aligned.
            float pen = snap((alignWidth - line.width) * alignShare, options_.scale);
            const LinkArea* open = nullptr;
            for (std::size_t i = ranges[l].first; i < ranges[l].end; ++i) {
                const auto& s = chars_[i];
                if (i > ranges[l].first) pen += s.kernBefore;
                emit(s, pen, line.baseline, outlines);
                if (!s.style->link.empty()) {
                    // push_back may move the areas and invalidate `open`, so it is read before the
                    // push and set again after it. It starts null on each line, which gives a
                    // wrapped link a new area there.
                    if (!open || open->id != s.style->link) {
                        block_.links.push_back({s.style->link, {pen, line.top, 0, line.height}});
                    }
                    auto& area = block_.links.back();
                    area.rect.width = pen + s.advance - area.rect.x;
                    open = &area;
                } else {
                    open = nullptr;
                }
                pen += s.advance;
            }
            if (ranges[l].ellipsis) emit(*ranges[l].ellipsis, pen, line.baseline, outlines);
        }
        outlines.insert(outlines.end(), block_.quads.begin(), block_.quads.end());
        block_.quads = std::move(outlines);
    }

    void emit(const Shaped& s, float pen, float baseline, std::vector<GlyphQuad>& outlines) {
        // Spaces add no quad; place still moves the pen past them.
        if (isSpace(s.c) || s.c == U'\n') return;
        const float units = pixelsToUnits(s);
        // y grows downwards, so adding lowers the icon.
        if (s.source.face == FontFace::Icons) baseline += kIconDrop * s.style->size;
        auto quad = [&](const AtlasGlyph& g, render::Rgba colour) {
            // Page -1 marks a glyph with no picture, and both callers below skip it.
            if (g.empty()) return GlyphQuad{{}, {}, -1, 0};
            const float x = snap(pen, options_.scale) + g.left * units;
            const float y = baseline - g.top * units;
            return GlyphQuad{{x, y, static_cast<float>(g.width) * units, static_cast<float>(g.height) * units},
                             atlas_.uv(g),
                             g.page,
                             colour};
        };
        if (options_.outlineWidth > 0) {
            const auto& g =
                atlas_.glyph(s.source.face, s.source.glyphIndex, s.pixelSize, options_.outlineWidth / units);
            auto q = quad(g, options_.outlineColour);
            if (q.page >= 0) outlines.push_back(q);
        }
        auto q = quad(atlas_.glyph(s.source.face, s.source.glyphIndex, s.pixelSize), s.style->colour);
        if (q.page >= 0) block_.quads.push_back(q);
    }

    GlyphAtlas& atlas_;
    const TextOptions& options_;
    std::vector<RunStyle> styles_;  // reserved up front: characters point into it
    std::vector<Shaped> chars_;
    TextBlock block_;
};

}  // namespace

// The refusals come first, so a closing mark stays put even after a space. A break falls after a
// space and not before it, two Latin letters are not parted, and a letter beside an ideograph may
// be.
bool canBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after) || isClosing(after) || isOpening(before)) return false;
    if (isSpace(before)) return true;
    return standsAlone(before) || standsAlone(after);
}

// The pointer leads into `links`, so it lasts no longer than the block and its list stay
// unchanged.
const std::string* TextBlock::linkAt(Vec2 point) const {
    for (const auto& area : links) {
        if (area.rect.contains(point)) return &area.id;
    }
    return nullptr;
}

void TextBlock::appendTo(render::UiDrawList& list, Vec2 origin, const render::Rect& clip,
                         const GlyphAtlas& atlas) const {
    for (const auto& q : quads) {
        const render::Rect at{q.rect.x + origin.x, q.rect.y + origin.y, q.rect.width, q.rect.height};
        // The texture is looked up at drawing time, so a block laid out before its page had one
        // can still be drawn later.
        list.quad(render::UiFill::Coverage, atlas.page(q.page).texture, clip, at, q.colour, q.uv);
    }
}

Vec2 TextLayout::measure(std::string_view text, const TextOptions& options, float maxWidth) {
    return laidOut(text, options, maxWidth).size;
}

// Returns a copy, which stays valid when the store is emptied.
TextBlock TextLayout::layout(std::string_view text, const TextOptions& options, float maxWidth) {
    return laidOut(text, options, maxWidth);
}

// The reference points into kept_ and holds until a later call clears it, so measure and layout
// copy what they need at once.
const TextBlock& TextLayout::laidOut(std::string_view text, const TextOptions& options, float maxWidth) {
    std::string key;
    // Appends a value's raw bytes. Fields go in one by one, since the whole struct would bring in
    // padding and the link string's pointer. A new option that affects layout must be added here,
    // or texts differing in it would share a result.
    auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(options.base.size);
    add(options.base.colour);
    add(options.base.bold);
    add(options.richText);
    add(options.align);
    add(options.lineHeight);
    add(options.wrap);
    add(options.maxLines);
    add(options.ellipsis);
    add(options.outlineWidth);
    add(options.outlineColour);
    add(options.scale);
    add(maxWidth);
    // The length keeps link and text apart: without it, link `ab` with text `c` would give the
    // same key as link `a` with text `bc`.
    add(options.base.link.size());
    key += options.base.link;
    key += text;
    if (auto found = kept_.find(key); found != kept_.end()) return found->second;
    // At 256 entries the whole store is emptied, before the insert so that the new layout
    // survives.
    if (kept_.size() >= kKeptLayouts) kept_.clear();
    const auto runs = options.richText ? parseRichText(text, options.base) : plainText(text, options.base);
    return kept_.emplace(std::move(key), layout(runs, options, maxWidth)).first->second;
}

// The block holds copies of ids and colours, so `runs` and `options` need not outlive the call.
TextBlock TextLayout::layout(std::span<const TextRun> runs, const TextOptions& options, float maxWidth) {
    return Builder(atlas_, options).build(runs, maxWidth);
}

}  // namespace vesk::text
