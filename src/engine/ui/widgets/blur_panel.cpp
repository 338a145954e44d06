/*
 * Paints a rounded box filled with the blurred backdrop, then the sheet's background over the same
 * shape. A tint set in code or by attribute wins over the sheet's.
 */
#include "engine/ui/widgets/blur_panel.h"

#include <fmt/format.h>

#include "engine/ui/paint/painter.h"
#include "engine/ui/widgets/path.h"

namespace vesk::ui {

BlurPanel::BlurPanel(std::string typeName) : Element(std::move(typeName)) {
    addClass("blur-panel");
}

Colour BlurPanel::tint() const {
    return tint_ ? *tint_ : style().colour(StyleProperty::ImageTint);
}

void BlurPanel::paintContent(Painter& painter) const {
    auto r = layout();
    render::Rect box{0, 0, r.width, r.height};
    std::array<float, 4> radii{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Counting up from the top left relies on the four corner radii being consecutive
        // enumerators, in the order `roundedRect` takes them.
        auto p = static_cast<StyleProperty>(static_cast<int>(StyleProperty::BorderTopLeftRadius) + static_cast<int>(i));
        // The shorter side is the basis for resolving a radius; one without a value becomes 0, a
        // square corner.
        radii[i] = style().length(p).resolve(std::min(box.width, box.height)).value_or(0);
    }
    UiMesh mesh;
    fillPath(Path::roundedRect(box, radii), tint().packed(), mesh);
    painter.triangles(render::UiFill::BackdropBlur, {}, mesh.vertices, mesh.indices);
    // The sheet's background lies over the glass, not under it, so that a translucent one colours the blur.
    painter.fillRoundedRect(box, radii, style().colour(StyleProperty::BackgroundColor));
}

bool BlurPanel::setAttribute(std::string_view name, std::string_view value) {
    if (name != "tint") return Element::setAttribute(name, value);
    auto c = parseColour(value);
    if (!c) throw StyleError(fmt::format("tint must be a colour, not \"{}\"", value));
    tint_ = *c;
    return true;
}

}  // namespace vesk::ui
