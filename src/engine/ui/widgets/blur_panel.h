#pragma once
/// A panel of frosted glass: what lies behind it, blurred, over its rounded box, times its tint (the sheet's
/// `-vesk-image-tint` unless set in code), with the sheet's background colour laid over it.

#include <optional>

#include "engine/ui/element.h"

namespace vesk::ui {

class BlurPanel : public Element {
public:
    explicit BlurPanel(std::string typeName = "BlurPanel");

    void setTint(Colour tint) { tint_ = tint; }
    Colour tint() const;

    void paintContent(Painter& painter) const override;
    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    std::optional<Colour> tint_;
};

}  // namespace vesk::ui
