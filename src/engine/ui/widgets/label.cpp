/*
 * Hands its text and style to the panel's text engine for measuring, painting and finding links.
 * All three use the same text style, and painting and link lookup use the same content box, so
 * that taps match what is drawn. Setters that can change the text's size mark the layout dirty.
 */
#include "engine/ui/widgets/label.h"

#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

Label::Label(std::string text, std::string typeName) : Element(std::move(typeName)), text_(std::move(text)) {
    addClass("label");
    click_ = on(PointerEventType::Click, [this](PointerEvent& e) {
        if (!richText_) return;
        auto id = linkAt(e.localPosition());
        if (id.empty()) return;
        // Only a tap that hits a link is stopped; others go on to the ancestors.
        e.stopPropagation();
        linkClicked(id);
    });
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    markLayoutDirty();
}

void Label::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    markLayoutDirty();
}

void Label::setMaxLines(int lines, bool ellipsis) {
    // A negative count becomes 0, which means no limit.
    maxLines_ = std::max(0, lines);
    ellipsis_ = ellipsis;
    markLayoutDirty();
}

TextStyle Label::textStyle() const {
    TextStyle t = textStyleOf(style());
    t.richText = richText_;
    t.maxLines = maxLines_;
    t.ellipsis = ellipsis_;
    return t;
}

std::string Label::linkAt(Vec2 local) const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    if (!engine || text_.empty()) return {};
    auto box = contentRect();
    // The engine's link areas start at the content box, not the element: with content at (10, 4),
    // a tap at (25, 9) is looked up at (15, 5).
    Vec2 point = local - Vec2(box.x, box.y);
    for (const auto& link : engine->links(text_, textStyle(), {box.width, box.height}))
        if (link.rect.contains(point)) return link.id;
    return {};
}

std::optional<Vec2> Label::measureContent(float maxWidth) const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    // Without an engine the label reports no size at all, unlike an empty label, which has a
    // height.
    if (!engine) return std::nullopt;
    if (text_.empty()) return Vec2(0, engine->measure(" ", textStyle(), maxWidth).y);  // an empty label keeps its line
    return engine->measure(text_, textStyle(), maxWidth);
}

void Label::paintContent(Painter& painter) const {
    painter.text(text_, textStyle(), contentRect());
}

bool Label::setAttribute(std::string_view name, std::string_view value) {
    if (name == "text") {
        setText(std::string(value));
    } else if (name == "rich-text") {
        setRichText(parseSwitch(name, value));
    } else if (name == "max-lines") {
        // The current ellipsis setting is passed on because the parameter's default would switch
        // it on. A fraction is cut off, so 2.9 gives 2 lines.
        setMaxLines(static_cast<int>(parseNumber(name, value)), ellipsis_);
    } else if (name == "ellipsis") {
        ellipsis_ = parseSwitch(name, value);
        markLayoutDirty();
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
