#pragma once
/// An element that draws strokes and fills of vector paths in its own box: the wheel's turn marks, the pointing
/// ring, guide drawings. Paths are kept until cleared; `onRepaint` may rebuild them when the box changes size.

#include <functional>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/widgets/path.h"

namespace vesk::ui {

class PathPainter : public Element {
public:
    explicit PathPainter(std::string typeName = "PathPainter");

    void clear();
    void stroke(const Path& path, float width, Colour colour);
    void fill(const Path& path, Colour colour);
    /// Called with the element's size after each layout that changes it, to draw paths that follow the size.
    std::function<void(PathPainter&, Vec2 size)> onResize;

    const UiMesh& mesh() const { return mesh_; }
    void paintContent(Painter& painter) const override;

private:
    UiMesh mesh_;
    Connection geometry_;
};

}  // namespace vesk::ui
