/*
 * Works out the border boxes of an element tree, recursing from the root down. A container first
 * asks its children for sizes with `perform` false, which writes no boxes, then flexes them, fixes
 * its own size, writes their boxes and lays them out again with `perform` true and both sides
 * definite. Answers to measuring calls are kept on the elements, and layoutTree clears them before
 * it starts, so a pass relies on that order. Absolute children come last, once the container's
 * size is known.
 */
#include "engine/ui/layout/flex_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/element_access.h"

namespace vesk::ui {

namespace {

using P = StyleProperty;
using Opt = std::optional<float>;

/// Sizes a parent imposes, and the room it offers where it imposes none; all are border-box sizes.
struct Constraint {
    // Taken as they are: measureNode does not apply min and max to these, so a caller that wants
    // the limits kept clamps first.
    Opt width, height;                    ///< definite sizes
    Opt availableWidth, availableHeight;  ///< room to fill at most, for content
    // Null while the parent's own size is still being found from its content.
    Opt ownerWidth, ownerHeight;          ///< the parent's content box, for percentages
};

struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Reads four neighbouring style properties beginning at `left`, so the enum must list each group
// as left, top, right, bottom. Percentages on all four sides resolve against the owner's width,
// and a length that does not resolve counts as 0.
Edges edges(const ComputedStyle& s, P left, Opt ownerWidth) {
    auto at = [&](int i) {
        return s.length(static_cast<P>(static_cast<int>(left) + i)).resolve(ownerWidth).value_or(0);
    };
    return {at(0), at(1), at(2), at(3)};
}
Edges margins(const ComputedStyle& s, Opt ownerWidth) {
    return edges(s, P::MarginLeft, ownerWidth);
}
// Padding and border together: the distance from the border box in to the content box.
Edges insets(const ComputedStyle& s, Opt ownerWidth) {
    auto pad = edges(s, P::PaddingLeft, ownerWidth);
    auto border = edges(s, P::BorderLeftWidth, ownerWidth);
    return {pad.left + border.left, pad.top + border.top, pad.right + border.right, pad.bottom + border.bottom};
}

// The lower limit is applied last and so wins over the upper one: 50 with a minimum of 80 and a
// maximum of 60 gives 80. The result is not negative, whatever the limits.
float clampTo(float v, Opt lo, Opt hi) {
    if (hi) v = std::min(v, *hi);
    if (lo) v = std::max(v, *lo);
    return std::max(v, 0.0f);
}

bool isRow(FlexDirection d) {
    return d == FlexDirection::Row || d == FlexDirection::RowReverse;
}
bool isReverse(FlexDirection d) {
    return d == FlexDirection::RowReverse || d == FlexDirection::ColumnReverse;
}

// Children that fail this take no part in lines and add nothing to the container's content size.
bool inFlow(const Element& e) {
    return e.style().display() != Display::None && e.style().position() != PositionType::Absolute;
}

Vec2 layoutNode(Element& e, const Constraint& c, bool perform);

// One in-flow child while its container is laid out. Main and cross follow the direction: main is
// the width in a row and the height in a column. The element is borrowed from the container's
// child list, which must not change meanwhile.
struct Item {
    Element* element;
    Edges margin;
    float basis = 0;  ///< main size, border box
    float main = 0;   ///< after flexing
    float cross = 0;
    float grow = 0, shrink = 0;
    Opt minMain, maxMain, minCross, maxCross;
    bool frozen = false;
    // Set when the item aligns to stretch and has no cross size of its own; `cross` is then
    // replaced once the line's size is known.
    bool stretch = false;
    Align align = Align::FlexStart;
    float outerMain(bool row) const { return main + (row ? margin.horizontal() : margin.vertical()); }
    float outerCross(bool row) const { return cross + (row ? margin.vertical() : margin.horizontal()); }
};

// A run of neighbouring items, held as indexes into the item list: first 3 and count 2 are items 3
// and 4. The offset ends up measured from the top or left of the content box.
struct Line {
    std::size_t first = 0, count = 0;
    float cross = 0;
    float crossOffset = 0;
};

/// Grows or shrinks a line's items to fill `available`, freezing those that hit their limits.
void resolveFlexibleLengths(std::span<Item> items, float available, bool row) {
    // Starting over from the basis keeps sizes left by an earlier call out of the result.
    for (auto& it : items) {
        it.main = it.basis;
        it.frozen = false;
    }
    float used = 0;
    for (auto& it : items) used += it.outerMain(row);
    // Settled once from the basis sizes; later rounds keep the direction even when clamping
    // changes the free space.
    bool growing = available - used > 0;
    // An item without the factor in question keeps its basis and still takes up room in the sums
    // below.
    for (auto& it : items)
        if ((growing ? it.grow : it.shrink) <= 0) it.frozen = true;
    // Each round shares the space out afresh from the basis sizes, counting frozen items at their
    // final size. A round that ends in a violation has an item at a limit and freezes it, so one
    // round more than there are items is enough.
    for (std::size_t round = 0; round <= items.size(); ++round) {
        float free = available;
        float factors = 0;
        for (auto& it : items) {
            float margin = row ? it.margin.horizontal() : it.margin.vertical();
            free -= (it.frozen ? it.main : it.basis) + margin;
            // Shrinking is weighted by basis, so large items give up more. Bases of 300 and 100
            // with shrink 1 in a room of 300 have 100 too much; they lose 75 and 25 and end at 225
            // and 75.
            if (!it.frozen) factors += growing ? it.grow : it.shrink * it.basis;
        }
        // Nothing is left to flex, and the shares below would divide by zero.
        if (factors <= 0) break;
        float violation = 0;
        for (auto& it : items) {
            if (it.frozen) continue;
            float share = growing ? it.grow / factors : it.shrink * it.basis / factors;
            float wanted = it.basis + free * share;
            float clamped = clampTo(wanted, it.minMain, it.maxMain);
            // Positive when minimums added more than maximums took away, negative the other way
            // round.
            violation += clamped - wanted;
            it.main = clamped;
        }
        // What the limits added and took away cancels out, so the line is filled and the sizes
        // stand.
        if (std::abs(violation) < 1e-4f) break;
        // Freezes items at the limit that outweighs the other, and those at zero. With 300
        // available, bases 100 and 50, grow 1 each and a maximum of 120 on the first, round one
        // wants 175 and 125. The first is held at 120 and frozen; round two has 300 - 120 - 50 =
        // 130 free, and the second becomes 180.
        for (auto& it : items) {
            if (it.frozen) continue;
            float wanted = it.main;
            bool atMin = it.minMain && wanted <= *it.minMain + 1e-4f;
            bool atMax = it.maxMain && wanted >= *it.maxMain - 1e-4f;
            if ((violation > 0 && atMin) || (violation < 0 && atMax) || wanted <= 0) it.frozen = true;
        }
    }
}

// Turns the free main space of a line into an offset before the first item and a gap between
// items. Negative free space means the items overflow: the gap stays 0, and Center then gives a
// negative lead, so they stick out equally at both ends.
void justify(Justify j, float free, std::size_t count, float& lead, float& between) {
    lead = 0;
    between = 0;
    if (count == 0) return;
    switch (j) {
        case Justify::FlexStart: break;
        case Justify::FlexEnd: lead = free; break;
        case Justify::Center: lead = free / 2; break;
        case Justify::SpaceBetween:
            // A single item has no gap to widen and would divide by zero; it stays at the start,
            // as overflowing items do.
            if (count > 1 && free > 0) between = free / static_cast<float>(count - 1);
            break;
        case Justify::SpaceAround:
            // Half a gap goes at each end: 30 free with 3 items gives a gap of 10 and a lead of 5.
            if (free > 0) {
                between = free / static_cast<float>(count);
                lead = between / 2;
            } else {
                lead = free / 2;
            }
            break;
        case Justify::SpaceEvenly:
            // The ends get a full gap too: 40 free with 3 items makes 4 gaps of 10.
            if (free > 0) {
                between = free / static_cast<float>(count + 1);
                lead = between;
            } else {
                lead = free / 2;
            }
            break;
    }
}

// Records an element's final box. `x` and `y` count from the parent's border box, and the edges
// are stored as left, top, right, bottom, the order paddingBox reads them in.
void placeBox(Element& e, float x, float y, Vec2 size, const ComputedStyle& s, Opt ownerWidth) {
    auto& b = ElementAccess::boxes(e);
    b.rect = {x, y, size.x, size.y};
    auto m = margins(s, ownerWidth);
    auto pad = edges(s, P::PaddingLeft, ownerWidth);
    auto border = edges(s, P::BorderLeftWidth, ownerWidth);
    b.margin = {m.left, m.top, m.right, m.bottom};
    b.padding = {pad.left, pad.top, pad.right, pad.bottom};
    b.border = {border.left, border.top, border.right, border.bottom};
}

// Sizes and places a child against its parent's padding box; `parentSize` is the parent's border
// box, so the borders come off first.
void layoutAbsolute(Element& child, Vec2 parentSize, const Edges& parentBorder) {
    const auto& s = child.style();
    Opt pw = parentSize.x - parentBorder.horizontal(), ph = parentSize.y - parentBorder.vertical();
    auto m = margins(s, pw);
    Opt left = s.length(P::Left).resolve(pw), right = s.length(P::Right).resolve(pw);
    Opt top = s.length(P::Top).resolve(ph), bottom = s.length(P::Bottom).resolve(ph);
    Constraint c;
    c.ownerWidth = pw;
    c.ownerHeight = ph;
    c.width = s.length(P::Width).resolve(pw);
    c.height = s.length(P::Height).resolve(ph);
    // Opposite offsets give the size when none is set: a padding box of 190 with left 10, right 20
    // and no margins leaves a width of 160.
    if (!c.width && left && right) c.width = std::max(0.0f, *pw - *left - *right - m.horizontal());
    if (!c.height && top && bottom) c.height = std::max(0.0f, *ph - *top - *bottom - m.vertical());
    // Min and max sizes hold over a width or height the box is given, as they do in a flex line.
    if (c.width) c.width = clampTo(*c.width, s.length(P::MinWidth).resolve(pw), s.length(P::MaxWidth).resolve(pw));
    if (c.height) c.height = clampTo(*c.height, s.length(P::MinHeight).resolve(ph), s.length(P::MaxHeight).resolve(ph));
    c.availableWidth = std::max(0.0f, *pw - m.horizontal());
    c.availableHeight = std::max(0.0f, *ph - m.vertical());
    // Measures first, because a right or bottom offset needs the child's size to find its
    // position. The result is then imposed, so that the performing call comes out at the size just
    // placed.
    Vec2 size = layoutNode(child, c, false);
    c.width = size.x;
    c.height = size.y;
    // Left wins when both offsets are set; with neither, the child sits at its margin from the
    // padding box's left edge.
    float x = left ? *left + m.left : right ? *pw - *right - m.right - size.x : m.left;
    float y = top ? *top + m.top : bottom ? *ph - *bottom - m.bottom - size.y : m.top;
    placeBox(child, parentBorder.left + x, parentBorder.top + y, size, s, pw);
    layoutNode(child, c, true);
}

Vec2 measureNode(Element& e, const Constraint& c, bool perform);

/// Measuring asks the same question of an element many times in one pass (flex basis, cross size); it is answered
/// once.
Vec2 layoutNode(Element& e, const Constraint& c, bool perform) {
    // A performing call must run each time, as it writes the boxes of the children, so it neither
    // reads nor fills the cache.
    if (perform) return measureNode(e, c, true);
    std::array<std::optional<float>, 6> key{c.width,           c.height,     c.availableWidth,
                                            c.availableHeight, c.ownerWidth, c.ownerHeight};
    auto& cache = ElementAccess::measured(e);
    // All six values must match exactly, the owner sizes too, since percentages inside the element
    // depend on them.
    for (const auto& m : cache)
        if (m.constraint == key) return m.size;
    Vec2 size = measureNode(e, c, false);
    cache.push_back({key, size});
    return size;
}

// Cached sizes do not record the styles or content they came from, so the whole subtree must
// forget them before a new pass.
void forgetMeasures(Element& e) {
    ElementAccess::measured(e).clear();
    for (auto& child : ElementAccess::children(e)) forgetMeasures(*child);
}

// Finds an element's border-box size under a constraint and, when performing, places its children.
// An imposed size comes before the element's own, and what is still unknown comes from the
// content, held to min and max.
Vec2 measureNode(Element& e, const Constraint& c, bool perform) {
    const auto& s = e.style();
    Edges inset = insets(s, c.ownerWidth);
    Opt minW = s.length(P::MinWidth).resolve(c.ownerWidth), maxW = s.length(P::MaxWidth).resolve(c.ownerWidth);
    Opt minH = s.length(P::MinHeight).resolve(c.ownerHeight), maxH = s.length(P::MaxHeight).resolve(c.ownerHeight);
    Opt width = c.width ? c.width : s.length(P::Width).resolve(c.ownerWidth);
    Opt height = c.height ? c.height : s.length(P::Height).resolve(c.ownerHeight);
    if (width && !c.width) width = clampTo(*width, minW, maxW);
    if (height && !c.height) height = clampTo(*height, minH, maxH);
    // The room children may use: a definite width, or the offered room held to the element's own
    // limits. With a maximum of 200 and an offer of 500, text wraps at 200 less padding and
    // border.
    Opt availW = width ? width : c.availableWidth ? Opt(clampTo(*c.availableWidth, minW, maxW)) : std::nullopt;

    auto& children = ElementAccess::children(e);
    bool hasFlowChildren = std::ranges::any_of(children, [](const auto& ch) { return inFlow(*ch); });
    if (!hasFlowChildren) {
        Vec2 content{0, 0};
        // Content is measured when at least one side is still unknown; with both known its size
        // could change nothing.
        if (!width || !height) {
            float maxContentWidth = availW ? std::max(0.0f, *availW - inset.horizontal()) : kInfinity;
            if (width) maxContentWidth = std::max(0.0f, *width - inset.horizontal());
            if (auto measured = e.measureContent(maxContentWidth)) content = *measured;
        }
        Vec2 size{width ? *width : clampTo(content.x + inset.horizontal(), minW, maxW),
                  height ? *height : clampTo(content.y + inset.vertical(), minH, maxH)};
        if (perform) {
            // The border alone, without padding, since absolute children are placed against the
            // padding box.
            Edges border = edges(s, P::BorderLeftWidth, c.ownerWidth);
            for (auto& ch : children)
                if (ch->style().display() != Display::None) layoutAbsolute(*ch, size, border);
        }
        return size;
    }

    auto direction = s.keyword<FlexDirection>(P::FlexDirection);
    bool row = isRow(direction);
    auto wrap = s.keyword<FlexWrap>(P::FlexWrap);
    // Stays null when the width is not definite, so that children do not take percentages of a
    // size that depends on them.
    Opt innerW = width ? Opt(std::max(0.0f, *width - inset.horizontal())) : std::nullopt;
    Opt innerH = height ? Opt(std::max(0.0f, *height - inset.vertical())) : std::nullopt;
    Opt availInnerW = availW ? Opt(std::max(0.0f, *availW - inset.horizontal())) : std::nullopt;
    Opt availH = height ? height : c.availableHeight;
    Opt availInnerH = availH ? Opt(std::max(0.0f, *availH - inset.vertical())) : std::nullopt;
    Opt innerMain = row ? innerW : innerH;
    Opt innerCross = row ? innerH : innerW;
    Opt roomMain = row ? availInnerW : availInnerH;
    auto alignItems = s.keyword<Align>(P::AlignItems);

    std::vector<Item> items;
    for (auto& ch : children) {
        if (!inFlow(*ch)) continue;
        const auto& cs = ch->style();
        Item it;
        it.element = ch.get();
        it.margin = margins(cs, innerW);
        it.grow = cs.number(P::FlexGrow);
        it.shrink = cs.number(P::FlexShrink);
        Opt ownMinW = cs.length(P::MinWidth).resolve(innerW), ownMaxW = cs.length(P::MaxWidth).resolve(innerW);
        Opt ownMinH = cs.length(P::MinHeight).resolve(innerH), ownMaxH = cs.length(P::MaxHeight).resolve(innerH);
        it.minMain = row ? ownMinW : ownMinH;
        it.maxMain = row ? ownMaxW : ownMaxH;
        it.minCross = row ? ownMinH : ownMinW;
        it.maxCross = row ? ownMaxH : ownMaxW;
        auto align = cs.keyword<Align>(P::AlignSelf);
        it.align = align == Align::Auto ? alignItems : align;
        Opt ownCross = (row ? cs.length(P::Height) : cs.length(P::Width)).resolve(innerCross);
        // An item with its own cross size keeps it even when aligned to stretch.
        it.stretch = it.align == Align::Stretch && !ownCross;

        // The starting main size is the flex basis, else the item's own width or height along the
        // main axis, else its measured content.
        Opt basis = cs.length(P::FlexBasis).resolve(innerMain);
        if (!basis) basis = (row ? cs.length(P::Width) : cs.length(P::Height)).resolve(innerMain);
        if (!basis) {
            Constraint m{std::nullopt, std::nullopt, availInnerW, availInnerH, innerW, innerH};
            float marginCross = row ? it.margin.vertical() : it.margin.horizontal();
            // Stretched into a known cross size, content is measured at that size (text wraps to it).
            if (it.stretch && innerCross) {
                (row ? m.height : m.width) = clampTo(*innerCross - marginCross, it.minCross, it.maxCross);
            }
            // The offer is for a border box, so the item's margins come out of it.
            if (m.availableWidth) m.availableWidth = std::max(0.0f, *m.availableWidth - it.margin.horizontal());
            Vec2 content = layoutNode(*ch, m, false);
            basis = row ? content.x : content.y;
        }
        // Clamped before the lines are broken, so wrapping goes by sizes the item can really have.
        it.basis = clampTo(*basis, it.minMain, it.maxMain);
        it.main = it.basis;
        items.push_back(it);
    }

    // Break into lines.
    std::vector<Line> lines;
    {
        Line line;
        float used = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            float outer = items[i].outerMain(row);
            // An item moves to a new line when it would overrun the room, but the first of a line
            // stays, however large, so no line is left empty. Items of 40, 40 and 30 in a room of
            // 100 make lines of 80 and 30. The small tolerance keeps rounding from breaking a line
            // that just fits.
            if (wrap != FlexWrap::Nowrap && roomMain && line.count > 0 && used + outer > *roomMain + 1e-3f) {
                lines.push_back(line);
                line = Line{i, 0};
                used = 0;
            }
            ++line.count;
            used += outer;
        }
        // There is an in-flow child at this point, so the last line holds at least one item and
        // `lines` is not empty.
        lines.push_back(line);
    }

    // Flex each line, then size every item across.
    float contentMain = 0;
    for (auto& line : lines) {
        std::span<Item> lineItems(items.data() + line.first, line.count);
        if (innerMain || roomMain) {
            float room = innerMain ? *innerMain : *roomMain;
            float used = 0;
            for (auto& it : lineItems) used += it.outerMain(row);
            // Without a definite main size a container only shrinks its items into the room it has.
            if (innerMain || used > room) resolveFlexibleLengths(lineItems, room, row);
        }
        float mainSum = 0;
        for (auto& it : lineItems) {
            const auto& cs = it.element->style();
            Opt ownCross = (row ? cs.length(P::Height) : cs.length(P::Width)).resolve(innerCross);
            if (ownCross) {
                it.cross = clampTo(*ownCross, it.minCross, it.maxCross);
            } else {
                // Measured at the flexed main size, so flexing must come first: text in a narrowed
                // row item wraps to more lines and makes the item taller.
                Constraint m{std::nullopt, std::nullopt, availInnerW, availInnerH, innerW, innerH};
                (row ? m.width : m.height) = it.main;
                Vec2 content = layoutNode(*it.element, m, false);
                it.cross = clampTo(row ? content.y : content.x, it.minCross, it.maxCross);
            }
            line.cross = std::max(line.cross, it.outerCross(row));
            mainSum += it.outerMain(row);
        }
        // The longest line decides the content's main size.
        contentMain = std::max(contentMain, mainSum);
    }
    // A single line fills a definite cross size, so items can stretch or centre over the whole
    // container and not just over the tallest item.
    if (lines.size() == 1 && innerCross) lines[0].cross = *innerCross;
    float crossSum = 0;
    for (auto& line : lines) crossSum += line.cross;

    Vec2 size;
    float mainSize = innerMain ? *innerMain : contentMain;
    float crossSize = innerCross ? *innerCross : crossSum;
    if (row) {
        size = {width ? *width : clampTo(mainSize + inset.horizontal(), minW, maxW),
                height ? *height : clampTo(crossSize + inset.vertical(), minH, maxH)};
    } else {
        size = {width ? *width : clampTo(crossSize + inset.horizontal(), minW, maxW),
                height ? *height : clampTo(mainSize + inset.vertical(), minH, maxH)};
    }
    float finalInnerMain = (row ? size.x - inset.horizontal() : size.y - inset.vertical());
    float finalInnerCross = (row ? size.y - inset.vertical() : size.x - inset.horizontal());
    // Repeated now that min and max have been applied: content 20 high in a container with a
    // minimum of 50 and no insets gets a line of 50.
    if (lines.size() == 1) lines[0].cross = finalInnerCross;
    // A container whose main size came out of its limits flexes its items again.
    if (!innerMain && std::abs(finalInnerMain - contentMain) > 1e-3f && perform) {
        for (auto& line : lines) resolveFlexibleLengths({items.data() + line.first, line.count}, finalInnerMain, row);
    }

    // Measuring ends here, before any box is written.
    if (!perform) return size;

    // Lines across the container.
    auto alignContent = s.keyword<Align>(P::AlignContent);
    // Matters with several lines; a single one already spans the container and stays at offset 0.
    float freeCross = finalInnerCross - crossSum;
    float lead = 0, between = 0;
    if (lines.size() > 1) {
        switch (alignContent) {
            case Align::FlexEnd: lead = freeCross; break;
            case Align::Center: lead = freeCross / 2; break;
            case Align::SpaceBetween:
                if (freeCross > 0) between = freeCross / static_cast<float>(lines.size() - 1);
                break;
            case Align::SpaceAround:
                if (freeCross > 0) {
                    between = freeCross / static_cast<float>(lines.size());
                    lead = between / 2;
                }
                break;
            case Align::Stretch:
                // The free space is split evenly over the lines, so 40 free over two lines adds 20
                // to each; the offsets below then need no gap.
                if (freeCross > 0)
                    for (auto& line : lines) line.cross += freeCross / static_cast<float>(lines.size());
                break;
            default: break;
        }
    }
    float crossCursor = lead;
    for (auto& line : lines) {
        line.crossOffset = crossCursor;
        crossCursor += line.cross + between;
    }
    // Mirrors the lines across the container: in a cross size of 100, a line of 30 at offset 0
    // moves to 70.
    if (wrap == FlexWrap::WrapReverse)
        for (auto& line : lines) line.crossOffset = finalInnerCross - line.crossOffset - line.cross;

    auto justifyContent = s.keyword<Justify>(P::JustifyContent);
    bool reverse = isReverse(direction);
    for (const auto& line : lines) {
        std::span<Item> lineItems(items.data() + line.first, line.count);
        float used = 0;
        // Summed again after flexing; what remains, possibly negative, goes to justify.
        for (auto& it : lineItems) used += it.outerMain(row);
        float mainLead = 0, gap = 0;
        justify(justifyContent, finalInnerMain - used, lineItems.size(), mainLead, gap);
        float cursor = mainLead;
        for (auto& it : lineItems) {
            float marginCrossStart = row ? it.margin.top : it.margin.left;
            float marginCross = row ? it.margin.vertical() : it.margin.horizontal();
            // Fills the line less the margins, within the item's limits: a line of 60 with margins
            // of 5 and 5 gives 50. This must come before the position, which uses the cross size.
            if (it.stretch) it.cross = clampTo(line.cross - marginCross, it.minCross, it.maxCross);
            float crossPos = marginCrossStart;
            switch (it.align) {
                case Align::FlexEnd: crossPos = line.cross - it.cross - marginCross + marginCrossStart; break;
                case Align::Center: crossPos = (line.cross - it.cross - marginCross) / 2 + marginCrossStart; break;
                default: break;
            }
            // Reversed wrapping swaps the start and end of the cross axis as well, so FlexEnd goes
            // to the near edge and the start alignments to the far one. Stretch and Center keep
            // the positions found above.
            if (wrap == FlexWrap::WrapReverse && it.align != Align::Stretch && it.align != Align::Center) {
                crossPos = it.align == Align::FlexEnd ? marginCrossStart
                                                      : line.cross - it.cross - marginCross + marginCrossStart;
            }
            // In a reversed direction the main axis starts at the right or bottom, so the margin
            // on that side comes first.
            float marginMainStart =
                row ? (reverse ? it.margin.right : it.margin.left) : (reverse ? it.margin.bottom : it.margin.top);
            float mainPos = cursor + marginMainStart;
            cursor += it.outerMain(row) + gap;
            // The cursor runs from the main start, so reversed positions are mirrored: in 300, an
            // item of 100 with a right margin of 10 goes from 10 to 190 and ends 10 short of the
            // edge.
            if (reverse) mainPos = finalInnerMain - mainPos - it.main;
            crossPos += line.crossOffset;
            Vec2 itemSize = row ? Vec2(it.main, it.cross) : Vec2(it.cross, it.main);
            float x = inset.left + (row ? mainPos : crossPos);
            float y = inset.top + (row ? crossPos : mainPos);
            Opt ownerW = size.x - inset.horizontal(), ownerH = size.y - inset.vertical();
            placeBox(*it.element, x, y, itemSize, it.element->style(), ownerW);
            // Both sides are imposed, so the child comes out at the size just placed and does not
            // resolve its own width or height again.
            Constraint fixed{itemSize.x, itemSize.y, itemSize.x, itemSize.y, ownerW, ownerH};
            layoutNode(*it.element, fixed, true);
        }
    }
    Edges border = edges(s, P::BorderLeftWidth, c.ownerWidth);
    for (auto& ch : children)
        if (ch->style().display() != Display::None && ch->style().position() == PositionType::Absolute)
            layoutAbsolute(*ch, size, border);
    return size;
}

}  // namespace

void layoutTree(Element& root, Vec2 size, Vec2 origin) {
    // Must come first, or sizes measured under earlier styles or content would be used again.
    forgetMeasures(root);
    // The root takes `size` whatever its own width, height or limits say; its margins are recorded
    // but do not move it.
    placeBox(root, origin.x, origin.y, size, root.style(), size.x);
    Constraint c{size.x, size.y, size.x, size.y, size.x, size.y};
    layoutNode(root, c, true);
}

}  // namespace vesk::ui
