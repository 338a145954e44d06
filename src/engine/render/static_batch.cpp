#include "engine/render/static_batch.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace vesk::render {

namespace {
using Cell = std::pair<int, int>;  // x, z

Cell cellOf(Vec3 p, float cellSize) {
    return {static_cast<int>(std::floor(p.x / cellSize)), static_cast<int>(std::floor(p.z / cellSize))};
}

int blockOf(int cell, int cellsABlock) {
    return static_cast<int>(std::floor(static_cast<float>(cell) / static_cast<float>(cellsABlock)));
}

/// The triangles of `data` whose middles lie in each cell, carried by `world`; each cell's as the indices of its
/// first corners.
std::map<Cell, std::vector<std::size_t>> trianglesByCell(const MeshData& data, const Mat4& world, float cellSize) {
    std::map<Cell, std::vector<std::size_t>> cells;
    const auto& idx = data.indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec3 middle = (data.positions[idx[i]] + data.positions[idx[i + 1]] + data.positions[idx[i + 2]]) / 3.0f;
        cells[cellOf(Vec3(world * Vec4(middle, 1.0f)), cellSize)].push_back(i);
    }
    return cells;
}

/// The part of `data` made of the triangles that start at `firsts`, with only the vertices they use. `stamp` and
/// `remap` are scratch of one entry a vertex; `mark` must differ from every earlier call's.
MeshData part(const MeshData& data, const std::vector<std::size_t>& firsts, std::vector<std::size_t>& stamp,
              std::vector<std::uint32_t>& remap, std::size_t mark) {
    MeshData out;
    for (std::size_t first : firsts) {
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t v = data.indices[first + k];
            if (stamp[v] != mark) {
                stamp[v] = mark;
                remap[v] = static_cast<std::uint32_t>(out.positions.size());
                out.positions.push_back(data.positions[v]);
                if (!data.normals.empty()) out.normals.push_back(data.normals[v]);
                if (!data.uvs.empty()) out.uvs.push_back(data.uvs[v]);
                if (!data.colours.empty()) out.colours.push_back(data.colours[v]);
            }
            out.indices.push_back(remap[v]);
        }
    }
    return out;
}

/// Whether two materials draw alike but for their colour.
bool sameButColour(const Material& a, const Material& b) {
    return a.shading == b.shading && a.texture == b.texture && a.emission == b.emission &&
           a.transparent == b.transparent && a.doubleSided == b.doubleSided && a.depthBias == b.depthBias &&
           a.castsShadow == b.castsShadow && a.floats() == b.floats() && a.vectors() == b.vectors() &&
           a.textures() == b.textures();
}

/// A piece of an item in one cell: one of its meshes whole, or the part of it in the cell.
struct Piece {
    const DrawItem* item = nullptr;
    const MeshData* data = nullptr;
};

/// What a cell holds of one kind of material on one layer: the pieces drawn near and those drawn far, which are the
/// near ones for items without a far model.
struct CellPieces {
    std::vector<Piece> near, far;
    float farDistance = 0;  // m; 0 while no piece has a far model
};

bool hasFarModel(const DrawItem& item) {
    return item.farMesh && item.farDistance > 0;
}

/// The nearer of two far distances, 0 standing for none.
float nearer(float a, float b) {
    return a > 0 && b > 0 ? std::min(a, b) : std::max(a, b);
}
}  // namespace

bool StaticBatch::takes(const DrawItem& item) {
    return item.isStatic && item.mesh && item.material && !item.material->transparent;
}

void StaticBatch::clear() {
    blocks_.clear();
    meshes_.clear();
    materials_.clear();
}

void StaticBatch::build(std::span<const DrawItem> items, const StaticBatchSettings& settings) {
    clear();
    settings_ = settings;
    const float cellSize = std::max(settings.cellSize, 1.0f);
    const int cellsABlock = std::max(settings.cellsABlock, 1);

    // Materials alike but for their colour draw as one, white, with the colours in the vertices.
    std::vector<const Material*> looks;  // one of each kind, by the kind's number
    std::map<const Material*, std::size_t> lookOf;
    for (const DrawItem& item : items) {
        if (!takes(item) || lookOf.contains(item.material)) continue;
        std::size_t k = 0;
        while (k < looks.size() && !sameButColour(*looks[k], *item.material)) ++k;
        if (k == looks.size()) looks.push_back(item.material);
        lookOf[item.material] = k;
    }
    std::vector<const Material*> shared(looks.size(), nullptr);
    auto sharedLook = [&](std::size_t k) {
        if (!shared[k]) {
            materials_.push_back(std::make_unique<Material>(*looks[k]));
            materials_.back()->colour = Vec4(1);
            shared[k] = materials_.back().get();
        }
        return shared[k];
    };

    using Key = std::tuple<std::size_t, int, int, int>;  // kind of material, layer, cell x, cell z
    std::map<Key, CellPieces> cells;
    std::vector<std::unique_ptr<MeshData>> parts;  // of items that reach over several cells
    std::vector<std::size_t> stamp;
    std::vector<std::uint32_t> remap;
    std::size_t mark = 0;
    // Puts a mesh of an item into the cells it reaches, whole or cut along them, into the near or the far lists.
    auto file = [&](const DrawItem& item, const Mesh& mesh, bool near, bool far) {
        auto place = [&](Cell cell, const MeshData* data) {
            CellPieces& c = cells[Key{lookOf[item.material], item.layer, cell.first, cell.second}];
            if (near) c.near.push_back(Piece{&item, data});
            if (far) c.far.push_back(Piece{&item, data});
            if (far && !near) c.farDistance = nearer(c.farDistance, item.farDistance);
        };
        const MeshData& data = mesh.data();
        auto byCell = trianglesByCell(data, item.world, cellSize);
        if (byCell.size() <= 1) {
            // One cell holds it whole (or it has no triangles, and is drawn as it is).
            place(byCell.empty() ? cellOf(mesh.bounds().transformed(item.world).centre(), cellSize)
                                 : byCell.begin()->first,
                  &data);
            return;
        }
        // Scenery built as one mesh over the whole ground is cut by cell, so that culling still works.
        stamp.assign(data.vertexCount(), std::numeric_limits<std::size_t>::max());
        remap.resize(data.vertexCount());
        for (const auto& [cell, firsts] : byCell) {
            parts.push_back(std::make_unique<MeshData>(part(data, firsts, stamp, remap, mark++)));
            place(cell, parts.back().get());
        }
    };
    for (const DrawItem& item : items) {
        if (!takes(item)) continue;
        bool simpler = hasFarModel(item);
        file(item, *item.mesh, true, !simpler);
        if (simpler) file(item, *item.farMesh, false, true);
    }
    // A far model's piece may fall in a cell that holds none of the near model's: the cell shows it near too, where
    // the near model's pieces in the next cell cover it.
    for (auto& [key, c] : cells)
        if (c.near.empty()) c.near = c.far;

    // One mesh for a set of pieces, the colours of their materials in its vertices.
    auto mergeMesh = [&](const std::vector<const Piece*>& pieces) {
        MeshData merged;
        for (const Piece* piece : pieces) {
            auto base = merged.positions.size();
            merged.append(*piece->data, piece->item->world);
            merged.colours.resize(merged.positions.size(), Vec4(1));
            for (auto i = base; i < merged.positions.size(); ++i) merged.colours[i] *= piece->item->material->colour;
        }
        meshes_.push_back(std::make_unique<Mesh>(std::move(merged)));
        return meshes_.back().get();
    };
    // One draw item for a cell's or a block's pieces: a lone whole item as it is, otherwise their merged meshes.
    auto merge = [&](const std::vector<const Piece*>& near, const std::vector<const Piece*>& far, float farDistance,
                     std::size_t look, int layer) {
        auto lone = [](const std::vector<const Piece*>& pieces, bool far) -> const DrawItem* {
            if (pieces.size() != 1) return nullptr;
            const DrawItem* item = pieces.front()->item;
            const Mesh* whole = far && hasFarModel(*item) ? item->farMesh : item->mesh;
            return pieces.front()->data == &whole->data() ? item : nullptr;
        };
        if (const DrawItem* item = lone(near, false); item && lone(far, true) == item) return *item;
        const Mesh* nearMesh = mergeMesh(near);
        const Mesh* farMesh = farDistance > 0 ? mergeMesh(far) : nullptr;
        return DrawItem{nearMesh, sharedLook(look), Mat4(1), layer, true, farMesh, farMesh ? farDistance : 0};
    };
    auto pointers = [](const std::vector<Piece>& pieces) {
        std::vector<const Piece*> out;
        for (const Piece& piece : pieces) out.push_back(&piece);
        return out;
    };
    struct BlockPieces {
        std::vector<const Piece*> near, far;
        float farDistance = 0;
    };
    std::map<Cell, std::size_t> blockAt;
    std::map<std::tuple<std::size_t, int, Cell>, BlockPieces> blockPieces;  // kind, layer, block
    for (const auto& [key, c] : cells) {
        auto [look, layer, x, z] = key;
        Cell block{blockOf(x, cellsABlock), blockOf(z, cellsABlock)};
        auto [at, made] = blockAt.try_emplace(block, blocks_.size());
        if (made) blocks_.emplace_back();
        auto near = pointers(c.near), far = pointers(c.far);
        Block& b = blocks_[at->second];
        b.cells.push_back(merge(near, far, c.farDistance, look, layer));
        b.bounds.add(b.cells.back().mesh->bounds().transformed(b.cells.back().world));
        const float side = cellSize * static_cast<float>(cellsABlock);
        const Vec2 from = Vec2(block.first, block.second) * side;
        b.bounds.min = glm::max(b.bounds.min, Vec3(from.x, b.bounds.min.y, from.y));
        b.bounds.max = glm::min(b.bounds.max, Vec3(from.x + side, b.bounds.max.y, from.y + side));
        BlockPieces& inBlock = blockPieces[{look, layer, block}];
        inBlock.near.insert(inBlock.near.end(), near.begin(), near.end());
        inBlock.far.insert(inBlock.far.end(), far.begin(), far.end());
        inBlock.farDistance = nearer(inBlock.farDistance, c.farDistance);
    }
    for (const auto& [key, pieces] : blockPieces) {
        auto [look, layer, block] = key;
        blocks_[blockAt[block]].whole.push_back(merge(pieces.near, pieces.far, pieces.farDistance, look, layer));
    }
}

void StaticBatch::select(Vec3 eye, std::vector<DrawItem>& out) const {
    for (const Block& b : blocks_) {
        bool far = glm::length(glm::clamp(eye, b.bounds.min, b.bounds.max) - eye) > settings_.blocksBeyond;
        const auto& chosen = far ? b.whole : b.cells;
        out.insert(out.end(), chosen.begin(), chosen.end());
    }
}

std::vector<DrawItem> StaticBatch::cells() const {
    std::vector<DrawItem> out;
    for (const Block& b : blocks_) out.insert(out.end(), b.cells.begin(), b.cells.end());
    return out;
}

}  // namespace vesk::render
