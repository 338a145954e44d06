#pragma once
/// Vector paths in an element's own box (panel units, y down) and their triangles: lines, circular arcs and cubic
/// Bézier curves, stroked or filled, with edges anti-aliased by a 1 px feather that fades to clear.

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace vesk::ui {

/// Triangles with their own vertices, ready for `Painter::triangles`.
struct UiMesh {
    std::vector<render::UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

class Path {
public:
    /// Starts a new piece of the path.
    Path& moveTo(Vec2 p);
    Path& lineTo(Vec2 p);
    /// A cubic Bézier curve from the current point.
    Path& cubicTo(Vec2 control1, Vec2 control2, Vec2 end);
    /// A circular arc about `centre`, from `startDegrees` to `endDegrees`; 0 points right and angles grow clockwise
    /// on the screen. It joins the current point with a line, or starts the piece when there is none.
    Path& arc(Vec2 centre, float radius, float startDegrees, float endDegrees);
    /// Joins the piece's end to its start.
    Path& close();

    /// A rounded rectangle as one closed piece; radii top-left, top-right, bottom-right, bottom-left.
    static Path roundedRect(render::Rect r, const std::array<float, 4>& radii);
    static Path circle(Vec2 centre, float radius);

    struct Piece {
        std::vector<Vec2> points;  ///< curves already cut into short lines
        bool closed = false;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    Piece& current();
    std::vector<Piece> pieces_;
};

/// A line of `width` along each piece of the path, its sides feathered; joins are mitred up to four widths.
void strokePath(const Path& path, float width, render::Rgba colour, UiMesh& out);
/// The inside of each piece (closed or not), its edge feathered. A piece that crosses itself is not filled right.
void fillPath(const Path& path, render::Rgba colour, UiMesh& out);

}  // namespace vesk::ui
