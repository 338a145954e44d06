#pragma once
/// Static batching: opaque items that never move are merged into one mesh for each cell of the ground and each way
/// of drawing, so that they cost one draw call a cell and culling still works by cell. Items whose materials differ
/// only in colour share a mesh, their colours carried in its vertices; an item that reaches over several cells is cut
/// along them by its triangles. Cells come in two sizes: the small ones near the camera, where culling pays, and
/// blocks of them further off, where draw calls would. The renderer does this on its own for the items marked
/// static. Items with a simpler far model give their cells and blocks a far mesh of their own, merged from those
/// models and the other items' meshes, which shows from the nearest far distance among them.

#include <memory>
#include <span>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_scene.h"

namespace vesk::render {

struct StaticBatchSettings {
    float cellSize = 100.0f;  ///< m a side of the small cells
    int cellsABlock = 4;      ///< small cells a side of a block
    float blocksBeyond = 60;  ///< m from the camera to a block's nearest point, past which it is drawn whole
};

class StaticBatch {
public:
    /// Whether `build` merges the item.
    static bool takes(const DrawItem& item);

    /// Merges the items that `takes`; the others are not kept.
    void build(std::span<const DrawItem> items, const StaticBatchSettings& settings = {});
    void clear();
    /// Adds the merged items to draw for a camera at `eye` in place of the static ones: whole blocks far off, their
    /// cells near. They lie at the world's origin.
    void select(Vec3 eye, std::vector<DrawItem>& out) const;
    /// Every merged item of the small cells, as a camera in their midst draws them.
    std::vector<DrawItem> cells() const;

private:
    struct Block {
        /// What it holds, within its own square of the ground: a long triangle that reaches out of the square does
        /// not bring the block nearer.
        Bounds bounds;
        std::vector<DrawItem> cells;  // its small cells' items
        std::vector<DrawItem> whole;  // the same, merged over the block
    };
    StaticBatchSettings settings_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<Material>> materials_;  // the shared ones, white, of materials told apart by colour
    std::vector<Block> blocks_;
};

}  // namespace vesk::render
