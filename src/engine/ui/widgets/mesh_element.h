#pragma once
/// An element that draws its own coloured triangles in its own box, tinted as a whole: gauges' faces and guide
/// drawings made of plain geometry.

#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/widgets/path.h"

namespace vesk::ui {

class MeshElement : public Element {
public:
    explicit MeshElement(std::string typeName = "MeshElement");

    /// Vertex positions are in the element's own box; colours multiply with the tint.
    void setMesh(UiMesh mesh) { mesh_ = std::move(mesh); }
    const UiMesh& mesh() const { return mesh_; }
    void setTint(Colour tint) { tint_ = tint; }
    Colour tint() const { return tint_; }

    void paintContent(Painter& painter) const override;
    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    UiMesh mesh_;
    Colour tint_{1, 1, 1, 1};
};

}  // namespace vesk::ui
