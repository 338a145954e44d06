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
        std::vector<const DrawItem*> members;
    };
    std::map<Key, Group> groups;
    for (const DrawItem& item : items) {
        if (!item.isStatic || !item.mesh || !item.material || item.material->transparent) continue;
        Vec3 centre = item.mesh->bounds().transformed(item.world).centre();
        int cx = static_cast<int>(std::floor(centre.x / cellSize));
        int cz = static_cast<int>(std::floor(centre.z / cellSize));
        Group& g = groups[Key{item.material->trackingId(), item.layer, cx, cz}];
        g.material = item.material;
        g.layer = item.layer;
        g.members.push_back(&item);
    }
    for (auto& [key, g] : groups) {
        if (g.members.size() == 1) {
            items_.push_back(*g.members.front());  // nothing to merge it with
            continue;
        }
        MeshData merged;
        for (const DrawItem* item : g.members) merged.append(item->mesh->data(), item->world);
        meshes_.push_back(std::make_unique<Mesh>(std::move(merged)));
        items_.push_back(DrawItem{meshes_.back().get(), g.material, Mat4(1), g.layer, true, nullptr, 0});
    }
}

}  // namespace vesk::render
