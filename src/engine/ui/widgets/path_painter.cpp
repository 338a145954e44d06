/*
 * Collects stroked and filled paths as triangles in one mesh, paints that mesh, and calls
 * `onResize` when the box's size changes.
 */
#include "engine/ui/widgets/path_painter.h"

#include "engine/ui/paint/painter.h"

namespace vesk::ui {

PathPainter::PathPainter(std::string typeName) : Element(std::move(typeName)) {
    geometry_ = geometryChanged.connect([this](const render::Rect& before, const render::Rect& now) {
        // A box that merely moved needs no redraw, unless nothing has been drawn yet.
        if (before.width == now.width && before.height == now.height && !mesh_.vertices.empty()) return;
        if (onResize) {
            // The copy keeps the callback alive while it runs, even if it assigns a new
            // `onResize`.
            auto resize = onResize;
            resize(*this, {now.width, now.height});
        }
    });
}

void PathPainter::clear() {
    mesh_.clear();
}

void PathPainter::stroke(const Path& path, float width, Colour colour) {
    strokePath(path, width, colour.packed(), mesh_);
}

void PathPainter::fill(const Path& path, Colour colour) {
    fillPath(path, colour.packed(), mesh_);
}

void PathPainter::paintContent(Painter& painter) const {
    painter.triangles(render::UiFill::Colour, {}, mesh_.vertices, mesh_.indices);
}

}  // namespace vesk::ui
