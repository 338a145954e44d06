#pragma once
// What the toolkit's tests share: a panel with one document, elements made from style text, and fakes of
// the text engine and image source.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"

namespace vesk::ui::testing {

inline Element& box(Element& parent, std::string_view style = {}, std::string name = {}) {
    auto& e = parent.make<Element>();
    if (!style.empty()) e.setAttribute("style", style);
    if (!name.empty()) e.setName(std::move(name));
    return e;
}

/// Every glyph is a square of the font size; lines break at the width limit.
class FakeText : public TextEngine {
public:
    Vec2 measure(std::string_view text, const TextStyle& style, float maxWidth) override {
        float perLine = std::max(1.0f, std::floor(maxWidth / style.fontSize));
        float glyphs = static_cast<float>(text.size());
        float lines = std::ceil(glyphs / perLine);
        return {std::min(glyphs, perLine) * style.fontSize, lines * style.fontSize};
    }
    std::vector<GlyphQuad> paint(std::string_view text, const TextStyle& style, Vec2) override {
        std::vector<GlyphQuad> quads;
        for (std::size_t i = 0; i < text.size(); ++i)
            quads.push_back({{static_cast<float>(i) * style.fontSize, 0, style.fontSize, style.fontSize},
                             {0, 0, 1, 1},
                             {7, 8, 8},
                             render::UiFill::Coverage,
                             style.colour});
        return quads;
    }
};

/// An element with a line of text, measured through the panel's text engine.
class TextBox : public Element {
public:
    explicit TextBox(std::string text) : Element("TextBox"), text_(std::move(text)) {}
    std::optional<Vec2> measureContent(float maxWidth) const override {
        auto* engine = panel() ? panel()->textEngine() : nullptr;
        if (!engine) return std::nullopt;
        return engine->measure(text_, textStyleOf(style()), maxWidth);
    }
    std::string_view text() const override { return text_; }
    void paintContent(Painter& painter) const override { painter.text(text_, textStyleOf(style()), contentRect()); }

private:
    std::string text_;
};

struct UiTest : ::testing::Test {
    Panel panel;
    Document& doc = panel.createDocument("main");
    Element& root = doc.root();

    void frame(double seconds = 0) {
        panel.update(seconds);
        panel.endFrame();
    }
    void TearDown() override { deleteDestroyed(); }
};

}  // namespace vesk::ui::testing
