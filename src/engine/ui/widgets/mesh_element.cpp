/*
 * Paints a stored triangle mesh with each vertex colour multiplied by one tint, which code or the
 * `tint` attribute sets.
 */
#include "engine/ui/widgets/mesh_element.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/paint/painter.h"

namespace vesk::ui {

MeshElement::MeshElement(std::string typeName) : Element(std::move(typeName)) {}

void MeshElement::paintContent(Painter& painter) const {
    if (mesh_.vertices.empty()) return;
    // The tint goes onto a copy, so the stored mesh keeps its own colours and the next paint
    // starts from them again.
    std::vector<render::UiVertex> tinted = mesh_.vertices;
    const float tint[4] = {tint_.r, tint_.g, tint_.b, tint_.a};
    for (auto& v : tinted) {
        render::Rgba c = 0;
        for (int channel = 0; channel < 4; ++channel) {
            // A byte of 200 under a tint of 0.5 becomes 100. Clamping the tint to 0..1 keeps the
            // product within 255, so no channel spills into the next.
            float byte = static_cast<float>((v.colour >> (8 * channel)) & 0xFF) * std::clamp(tint[channel], 0.f, 1.f);
            c |= static_cast<render::Rgba>(std::lround(byte)) << (8 * channel);
        }
        v.colour = c;
    }
    painter.triangles(render::UiFill::Colour, {}, tinted, mesh_.indices);
}

bool MeshElement::setAttribute(std::string_view name, std::string_view value) {
    if (name != "tint") return Element::setAttribute(name, value);
    auto c = parseColour(value);
    if (!c) throw StyleError(fmt::format("tint must be a colour, not \"{}\"", value));
    tint_ = *c;
    return true;
}

}  // namespace vesk::ui
