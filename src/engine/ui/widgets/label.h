#pragma once
/// A label: text measured and painted by the panel's text engine, so that its box grows with its text in layout and
/// wraps at the width it is given. Rich text (size, colour, bold and links) is read unless switched off; a tap on a
/// link reports the link's id.

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "engine/ui/text_engine.h"

namespace vesk::ui {

class Label : public Element {
public:
    explicit Label(std::string text = {}, std::string typeName = "Label");

    std::string_view text() const override { return text_; }
    void setText(std::string text);
    bool richText() const { return richText_; }
    void setRichText(bool on);
    /// At most this many lines, 0 for any; with `ellipsis` cut text ends with "…".
    void setMaxLines(int lines, bool ellipsis = true);

    /// The text style its computed style and settings give.
    TextStyle textStyle() const;
    /// The link under a point of the element's own box, or an empty text.
    std::string linkAt(Vec2 local) const;

    /// A link of the rich text was tapped; with its id.
    Signal<const std::string&> linkClicked;

    std::optional<Vec2> measureContent(float maxWidth) const override;
    void paintContent(Painter& painter) const override;
    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    std::string text_;
    bool richText_ = true;
    int maxLines_ = 0;
    bool ellipsis_ = false;
    Connection click_;
};

}  // namespace vesk::ui
