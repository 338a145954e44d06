#pragma once
/// A line of text on the loading overlay, measured and painted through the panel's text engine.

#include <string>

#include "engine/ui/element.h"

namespace vesk {

class LoadingLabel : public ui::Element {
public:
    LoadingLabel() : ui::Element("Label") {}
    std::string_view text() const override { return text_; }
    void setText(std::string text);
    std::optional<Vec2> measureContent(float maxWidth) const override;
    void paintContent(ui::Painter& painter) const override;

private:
    std::string text_;
};

}  // namespace vesk
