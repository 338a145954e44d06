#include "engine/render/static_batch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/material.h"

namespace vesk::render {

void StaticBatch::clear() {
    items_.clear();
    meshes_.clear();
}

void StaticBatch::build(std::span<const DrawItem> items, float cellSize) {
    clear();
    using Key = std::tuple<std::uint64_t, int, int, int>;  // material, layer, cell x, cell z
    struct Group {
        const Material* material = nullptr;
        int layer = 0;
        MeshData data;
    };
    std::map<Key, Group> groups;
    for (const DrawItem& item : items) {
        if (!item.isStatic || !item.mesh || !item.material) continue;
        Vec3 centre = item.mesh->bounds().transformed(item.world).centre();
        int cx = static_cast<int>(std::floor(centre.x / cellSize));
        int cz = static_cast<int>(std::floor(centre.z / cellSize));
        Group& g = groups[Key{item.material->trackingId(), item.layer, cx, cz}];
        g.material = item.material;
        g.layer = item.layer;
        g.data.append(item.mesh->data(), item.world);
    }
    for (auto& [key, g] : groups) {
        meshes_.push_back(std::make_unique<Mesh>(std::move(g.data)));
        items_.push_back(DrawItem{meshes_.back().get(), g.material, Mat4(1), g.layer, true});
    }
}

}  // namespace vesk::render
