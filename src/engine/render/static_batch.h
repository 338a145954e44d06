#pragma once
/// Static batching: opaque items that never move and share a material and a layer are merged into one mesh for
/// each cell of the ground, so that they cost one draw call a cell and culling still works by cell. The renderer
/// does this on its own for the items marked static.

#include <memory>
#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_scene.h"

namespace vesk::render {

class StaticBatch {
public:
    /// Merges the opaque static items of `items`; the others are not kept. `cellSize` is in metres.
    void build(std::span<const DrawItem> items, float cellSize = 50.0f);
    void clear();
    /// The merged items, at the world's origin, to draw in place of the static ones.
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<DrawItem> items_;
};

}  // namespace vesk::render
