/*
 * Keeps one line of text, and measures and paints it with the same style, so that the measured
 * size fits what is drawn.
 */
#include "foundation/loading/loading_label.h"

#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"

namespace vesk {

void LoadingLabel::setText(std::string text) {
    // An unchanged text costs no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    markLayoutDirty();
}

std::optional<Vec2> LoadingLabel::measureContent(float maxWidth) const {
    auto* engine = panel() ? panel()->textEngine() : nullptr;
    if (!engine || text_.empty()) return std::nullopt;
    return engine->measure(text_, ui::textStyleOf(style()), maxWidth);
}

void LoadingLabel::paintContent(ui::Painter& painter) const {
    if (text_.empty()) return;
    painter.text(text_, ui::textStyleOf(style()), contentRect());
}

}  // namespace vesk
