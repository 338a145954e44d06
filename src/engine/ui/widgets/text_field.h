#pragma once
/// A text field, one line or many: a caret, a selection dragged with the finger, typing from the input feed, and the
/// input method's composition shown underlined at the caret until it is committed. What is typed is shown as typed,
/// with no mark-up read. At most `maxLength` characters (0: any). One line at least 88 units high. A press on
/// something else in its document ends the editing.

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "engine/ui/text_engine.h"

namespace vesk::ui {

class TextField : public Element {
public:
    static constexpr double kBlinkMs = 530;
    static constexpr float kCaretWidth = 3;      ///< panel units
    static constexpr float kUnderlineWidth = 2;  ///< panel units under composed text

    explicit TextField(std::string typeName = "TextField");

    /// The committed text, without what is being composed.
    std::string_view text() const override { return utf8_; }
    void setText(std::string_view text);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t characters);

    /// The caret and the selection's other end, in characters of the text.
    std::size_t caret() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    void select(std::size_t anchor, std::size_t caret);
    std::string selectedText() const;
    /// What the input method is composing, empty when nothing is.
    std::string composing() const;

    /// Puts text at the caret in place of the selection, as typing does (cut to the room `maxLength` leaves).
    void insert(std::string_view text);

    /// After every change of the committed text.
    Signal<const std::string&> textChanged;
    /// Return in a one-line field.
    Signal<const std::string&> submitted;

    /// The character nearest a point of the element's own box.
    std::size_t indexAt(Vec2 local) const;
    /// The caret's box in the element's own box for a character index of the text as shown.
    render::Rect caretRect(std::size_t shownIndex) const;

    std::optional<Vec2> measureContent(float maxWidth) const override;
    void paintContent(Painter& painter) const override;
    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    TextStyle textStyle() const;
    std::u32string shown() const;
    std::vector<TextLineSpan> lines(const std::u32string& shown) const;
    float xIn(const std::u32string& shown, const TextLineSpan& line, std::size_t index) const;
    Vec2 origin() const;  ///< where the text's top-left lies in the element's box
    float lineHeight() const;
    void changed();
    void eraseSelection();
    void key(const KeyInput& key);
    void wake();

    std::u32string text_;
    std::string utf8_;
    std::u32string composition_;
    std::size_t caret_ = 0, anchor_ = 0;
    bool multiline_ = false;
    std::size_t maxLength_ = 0;
    bool caretOn_ = true;
    mutable float scrollX_ = 0;  ///< how far a one-line field's text is moved left to keep the caret in view
    Connections connections_;
    Connection outside_;  ///< presses elsewhere in its document
};

}  // namespace vesk::ui
