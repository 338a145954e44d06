/*
 * Edits text held as UTF-32, so that the caret, the selection and the length limit count code
 * points, and keeps a UTF-8 copy for callers. Typing, keys and setters alter text_, caret_ and
 * anchor_ and then call changed(), which renews the copy and tells listeners. Text being composed
 * stays apart in composition_; shown() splices it in at the caret for measuring and painting.
 * Geometry is built up from lines() and xIn() through origin() to caretRect() and indexAt(), with
 * fallbacks for when the panel has no text engine.
 */
#include "engine/ui/widgets/text_field.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/widgets/pressable.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

namespace {

const Colour kSelection{0x2A / 255.0f, 0x82 / 255.0f, 0xE4 / 255.0f, 0.3f};

render::Rect intersect(render::Rect a, render::Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    // Rectangles that do not overlap give a size of zero, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// Typed text without control characters; a one-line field takes no line breaks either.
std::u32string cleaned(std::u32string_view text, bool multiline) {
    std::u32string out;
    for (char32_t c : text) {
        if (c == U'\r') continue;
        // Tabs go too, being below 0x20. "a\tb\r\n" becomes "ab\n" in a field of many lines and
        // "ab" in a one-line field.
        if (c == U'\n' ? !multiline : c < 0x20 || c == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

TextField::TextField(std::string typeName) : Element(std::move(typeName)) {
    addClass("text-field");
    setStyle(StyleProperty::MinHeight, Length::px(kMinPressSize));
    setStyle("overflow", "hidden");
    connections_ += on(PointerEventType::Down, [this](PointerEvent& e) {
        if (!enabledInHierarchy()) return;
        focus();
        capturePointer(e.pointerId);
        // Cleared before indexAt(), which counts in text_ while origin() places the text as shown;
        // the two agree only when nothing is being composed.
        composition_.clear();
        auto i = indexAt(e.localPosition());
        select(i, i);
    });
    connections_ += on(PointerEventType::Move, [this](PointerEvent& e) {
        if (hasPointerCapture(e.pointerId)) select(anchor_, indexAt(e.localPosition()));
    });
    auto end = [this](PointerEvent& e) {
        if (hasPointerCapture(e.pointerId)) releasePointer(e.pointerId);
    };
    connections_ += on(PointerEventType::Up, end);
    connections_ += on(PointerEventType::Cancel, end);
    connections_ += textInput.connect([this](const TextInput& t) {
        // The committed text takes the composition's place, so the composition goes first;
        // otherwise listeners of textChanged would still find it in composing().
        composition_.clear();
        insert(t.text);
    });
    connections_ += Element::composition.connect([this](const CompositionInput& c) {
        composition_ = text::decodeUtf8(c.text);
        // A composition replaces the selection as typing would, and textChanged is raised for that
        // removal. Later updates find the selection already collapsed and erase nothing.
        if (!composition_.empty()) eraseSelection();
        wake();
        markLayoutDirty();
    });
    connections_ += keyDown.connect([this](const KeyInput& k) { key(k); });
    // A press on anything else in the document ends the editing.
    connections_ += attached.connect([this] {
        Element* top = this;
        while (top->parent()) top = top->parent();
        // Listens on the topmost element while the event is still on its way down, so a widget
        // that stops propagation in its own handler, as Slider does, cannot hide the press from
        // the field.
        outside_ = top->on(
            PointerEventType::Down,
            [this](PointerEvent& e) {
                if (focused() && !(e.target && contains(*e.target))) {
                    composition_.clear();
                    blur();
                }
            },
            Phase::TrickleDown);
    });
    // The listener sits on an element outside this field, so it is taken off when the field leaves
    // that tree; the next attach finds the top anew.
    connections_ += detached.connect([this] { outside_.disconnect(); });
    schedule([this] { caretOn_ = !caretOn_; }, kBlinkMs, kBlinkMs);
}

void TextField::setText(std::string_view text) {
    auto t = cleaned(text::decodeUtf8(text), multiline_);
    if (maxLength_ > 0 && t.size() > maxLength_) t.resize(maxLength_);
    // Equal text returns before the signal, so a listener that writes the same text back does not
    // loop.
    if (t == text_) return;
    text_ = std::move(t);
    caret_ = anchor_ = text_.size();
    changed();
}

void TextField::setMultiline(bool on) {
    multiline_ = on;
    enableClass("multiline", on);
    // Cleans the present text again under the new mode: "a\nb" becomes "ab", with the caret at the
    // end. It relies on multiline_ being set already.
    if (!on) setText(utf8_);
    markLayoutDirty();
}

void TextField::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    if (maxLength_ > 0 && text_.size() > maxLength_) {
        text_.resize(maxLength_);
        caret_ = std::min(caret_, text_.size());
        anchor_ = std::min(anchor_, text_.size());
        changed();
    }
}

void TextField::select(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    wake();
}

std::string TextField::selectedText() const {
    auto [a, b] = std::minmax(anchor_, caret_);
    return text::encodeUtf8(std::u32string_view(text_).substr(a, b - a));
}

std::string TextField::composing() const {
    return text::encodeUtf8(composition_);
}

void TextField::eraseSelection() {
    // std::minmax returns references, so a and b are anchor_ and caret_ themselves. The erase must
    // use them before both members are moved.
    auto [a, b] = std::minmax(anchor_, caret_);
    if (a == b) return;
    text_.erase(a, b - a);
    caret_ = anchor_ = a;
    changed();
}

void TextField::insert(std::string_view typed) {
    auto t = cleaned(text::decodeUtf8(typed), multiline_);
    auto [a, b] = std::minmax(anchor_, caret_);
    std::size_t after = text_.size() - (b - a);
    // Room is counted as if the selection were already gone: with a limit of 10, 8 characters and
    // 3 of them selected, 5 remain and 5 more fit. The comparison keeps the unsigned subtraction
    // from wrapping when the text already fills the limit.
    if (maxLength_ > 0) t.resize(std::min(t.size(), maxLength_ > after ? maxLength_ - after : 0));
    if (t.empty() && a == b) return;
    text_.replace(a, b - a, t);
    caret_ = anchor_ = a + t.size();
    changed();
}

void TextField::changed() {
    utf8_ = text::encodeUtf8(text_);
    wake();
    markLayoutDirty();
    // Listeners run inside this call, so text_, caret_ and anchor_ must already agree when
    // changed() is called.
    textChanged(utf8_);
}

void TextField::wake() {
    // Shows the caret at once after an edit or a move. The blink timer is not restarted, so the
    // next toggle may come sooner than a full interval.
    caretOn_ = true;
}

void TextField::key(const KeyInput& k) {
    if (!composition_.empty()) return;  // the input method has the keys while it composes
    auto [a, b] = std::minmax(anchor_, caret_);
    if (k.key == "Backspace") {
        // Without a selection, one character is selected and then erased: at caret 3 the anchor
        // moves to 2 and character 2 goes. At 0 nothing happens.
        if (a == b && a > 0) anchor_ = a - 1;
        eraseSelection();
    } else if (k.key == "Delete") {
        if (a == b && b < text_.size()) anchor_ = b + 1;
        eraseSelection();
    } else if (k.key == "Left") {
        // A selection collapses to its start without a further step; Right does the same towards
        // its end.
        select(a == b && a > 0 ? a - 1 : a, a == b && a > 0 ? a - 1 : a);
    } else if (k.key == "Right") {
        std::size_t to = a == b ? std::min(b + 1, text_.size()) : b;
        select(to, to);
    } else if (k.key == "Home" || k.key == "End") {
        auto shownText = shown();
        for (const auto& line : lines(shownText)) {
            // Where one index both ends a wrapped line and starts the next, the earlier line is
            // taken, as in caretRect().
            if (caret_ < line.first || caret_ > line.first + line.count) continue;
            std::size_t to = k.key == "Home" ? line.first : line.first + line.count;
            select(to, to);
            break;
        }
    } else if (k.key == "Return" || k.key == "Keypad Enter") {
        if (multiline_)
            insert("\n");
        else
            submitted(utf8_);
    }
}

TextStyle TextField::textStyle() const {
    TextStyle t = textStyleOf(style());
    t.richText = false;
    // xIn() measures from a line's left edge, so another alignment would draw the characters away
    // from the caret and selection.
    t.align = TextAlign::UpperLeft;
    if (!multiline_) t.whiteSpace = WhiteSpace::Nowrap;
    t.maxLines = 0;
    return t;
}

std::u32string TextField::shown() const {
    if (composition_.empty()) return text_;
    std::u32string s = text_;
    s.insert(std::min(caret_, s.size()), composition_);
    return s;
}

std::vector<TextLineSpan> TextField::lines(const std::u32string& shownText) const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    if (!engine) return {TextLineSpan{0, shownText.size(), 0, lineHeight()}};
    auto out = engine->lines(text::encodeUtf8(shownText), textStyle(), multiline_ ? contentRect().width : kInfinity);
    // The result holds at least one line, which callers rely on when they take front() or back().
    if (out.empty()) out.push_back({0, 0, 0, lineHeight()});
    return out;
}

float TextField::lineHeight() const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    auto style = textStyle();
    return engine ? engine->measure(" ", style, kInfinity).y : style.fontSize;
}

float TextField::xIn(const std::u32string& shownText, const TextLineSpan& line, std::size_t index) const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    if (!engine || index <= line.first) return 0;
    auto prefix = std::u32string_view(shownText).substr(line.first, index - line.first);
    auto style = textStyle();
    // The prefix must stay on one line, since its width is the answer.
    style.whiteSpace = WhiteSpace::Nowrap;
    // Spaces at a line's end take no room in a measure; count them with a stand-in that does.
    return engine->measure(text::encodeUtf8(prefix) + "|", style, kInfinity).x -
           engine->measure("|", style, kInfinity).x;
}

Vec2 TextField::origin() const {
    auto box = contentRect();
    if (multiline_) return {box.x, box.y};
    // Keep the caret in view: the text moves left when the caret passes the right edge, back when it passes the left.
    auto s = shown();
    float x = xIn(s, lines(s).front(), caret_ + composition_.size());
    // Although const, this moves the stored scroll. In a box 200 wide with the caret at 250, the
    // scroll becomes 250 - 200 + 3 = 53, which puts the caret at 197. If the caret then goes back
    // to 40, the scroll follows to 40.
    if (x - scrollX_ > box.width - kCaretWidth) scrollX_ = x - box.width + kCaretWidth;
    if (x < scrollX_) scrollX_ = x;
    scrollX_ = std::max(0.0f, scrollX_);
    return {box.x - scrollX_, box.y + (box.height - lineHeight()) / 2};
}

render::Rect TextField::caretRect(std::size_t shownIndex) const {
    auto s = shown();
    auto spans = lines(s);
    // An index past the end falls to the last line and is cut to that line's end below.
    const TextLineSpan* line = &spans.back();
    for (const auto& l : spans) {
        if (shownIndex <= l.first + l.count) {
            line = &l;
            break;
        }
    }
    Vec2 o = origin();
    return {o.x + xIn(s, *line, std::min(shownIndex, line->first + line->count)), o.y + line->top, kCaretWidth,
            line->height};
}

std::size_t TextField::indexAt(Vec2 local) const {
    auto s = text_;
    auto spans = lines(s);
    Vec2 o = origin();
    Vec2 p = local - o;
    const TextLineSpan* line = &spans.front();
    for (const auto& l : spans)
        if (p.y >= l.top) line = &l;
    std::size_t best = line->first;
    float bestDistance = kInfinity;
    for (std::size_t i = line->first; i <= line->first + line->count; ++i) {
        float d = std::abs(xIn(s, *line, i) - p.x);
        // Compares the gaps between characters, not the characters: with gaps at 0, 10 and 20, x =
        // 14 gives index 1. On a tie the earlier one stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::optional<Vec2> TextField::measureContent(float maxWidth) const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    if (!engine) return std::nullopt;
    auto s = text::encodeUtf8(shown());
    // A space stands in for empty text, so that an empty field still has the height of a line.
    Vec2 size = engine->measure(s.empty() ? " " : s, textStyle(), multiline_ ? maxWidth : kInfinity);
    return Vec2(std::min(size.x, maxWidth), std::max(size.y, lineHeight()));
}

void TextField::paintContent(Painter& painter) const {
    auto box = contentRect();
    auto s = shown();
    std::size_t shownCaret = caret_ + composition_.size();
    auto clip = painter.clip();
    // Keeps text scrolled sideways inside the field; the previous clip is put back at the end.
    painter.setClip(intersect(clip, worldBound()));
    Vec2 o = origin();

    auto [a, b] = std::minmax(anchor_, caret_);
    // No selection is drawn during a composition, whose characters shift the shown indices after
    // the caret away from those of text_.
    if (a != b && composition_.empty()) {
        auto spans = lines(s);
        for (const auto& line : spans) {
            std::size_t from = std::max(a, line.first), to = std::min(b, line.first + line.count);
            // An empty stretch is skipped unless the selection runs on past this line's end. Then
            // a sliver of caret width marks it, so a blank line inside a selection stays visible.
            if (from >= to && !(from == to && b > line.first + line.count && from == line.first + line.count)) continue;
            float x0 = xIn(s, line, from), x1 = xIn(s, line, to);
            painter.fillRoundedRect({o.x + x0, o.y + line.top, std::max(x1 - x0, kCaretWidth), line.height}, {},
                                    customColour("--selection-color").value_or(kSelection));
        }
    }
    auto style = textStyle();
    // The origin lies scrollX_ to the left, so the width grows by as much to keep the right edge
    // at the box's edge. origin() has to run first, as it updates scrollX_.
    painter.text(text::encodeUtf8(s), style, {o.x, o.y, multiline_ ? box.width : box.width + scrollX_, box.height});
    if (!composition_.empty()) {
        auto from = caretRect(caret_), to = caretRect(caret_ + composition_.size());
        painter.fillRoundedRect({from.x, from.bottom() - kUnderlineWidth, to.x - from.x, kUnderlineWidth}, {},
                                style.colour);
    }
    if (focused() && caretOn_) {
        auto r = caretRect(shownCaret);
        painter.fillRoundedRect({r.x - kCaretWidth / 2, r.y, kCaretWidth, r.height}, {},
                                customColour("--caret-color").value_or(style.colour));
    }
    painter.setClip(clip);
}

bool TextField::setAttribute(std::string_view name, std::string_view value) {
    if (name == "text") {
        // Cleaned under the mode in force now: text read before multiline is switched on has
        // already lost its line breaks.
        setText(value);
    } else if (name == "multiline") {
        setMultiline(parseSwitch(name, value));
    } else if (name == "max-length") {
        // Negative numbers become 0, which means no limit, and fractions are cut: 12.7 gives 12.
        setMaxLength(static_cast<std::size_t>(std::max(0.0f, parseNumber(name, value))));
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
