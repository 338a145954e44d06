#include "content/lessons/road_guiders.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/assets/json_reader.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"

namespace vesk::content {

namespace {
constexpr float kLift = 0.05f;                        // m over the lane's paint
constexpr float kThickness = 0.005f;                  // m
constexpr float kShaftWidth = 0.45f;                  // m
constexpr float kShaftLength = 1.6f;                  // m
constexpr float kHeadWidth = 1.3f;                    // m
constexpr float kHeadLength = 1.1f;                   // m
constexpr float kCornerClear = 6.0f;                  // m from a corner of the ring to the nearest arrow
constexpr float kIntoApproach = 4.0f;                 // m up an approach lane from the ring's inner edge
constexpr Vec4 kArrowColour{0.16f, 0.51f, 0.89f, 1};  // the theme's blue

/// An arrow pointing along `direction` on the ground at `at`.
void arrow(render::MeshBuilder& b, Vec3 at, Vec3 direction) {
    const float h = kShaftLength / 2 + kHeadLength / 2;
    const std::array<Vec2, 7> outline{{{-kShaftWidth / 2, -h},
                                       {kShaftWidth / 2, -h},
                                       {kShaftWidth / 2, h - kHeadLength},
                                       {kHeadWidth / 2, h - kHeadLength},
                                       {0, h},
                                       {-kHeadWidth / 2, h - kHeadLength},
                                       {-kShaftWidth / 2, h - kHeadLength}}};
    // The outline's y along the way, its thickness upwards.
    b.place(Transform{at + Vec3(0, kLift, 0), lookRotation(kUp, direction)});
    b.extrude(outline, kThickness);
}

/// Arrows along a side of the ring from `a` to `b`, clear of the corners.
void along(render::MeshBuilder& b, Vec3 from, Vec3 to, float spacing) {
    Vec3 d = to - from;
    float length = glm::length(d);
    if (length <= 2 * kCornerClear) return;
    Vec3 way = d / length;
    for (float s = kCornerClear; s <= length - kCornerClear; s += spacing) arrow(b, from + way * s, way);
}
}  // namespace

RoadGuiderData readRoadGuiderData(const nlohmann::json& json, const std::string& file) {
    const assets::JsonReader root(json, file);
    RoadGuiderData out;
    out.spacing = assets::readOr(root, "spacing", out.spacing);
    // Closer arrows would pave the ring, and none at all would never end.
    if (!(out.spacing >= RoadGuiderData::kLeastSpacing)) throw root["spacing"].error("arrows at least 1 m apart");
    out.anticlockwise = assets::readOr(root, "anticlockwise", out.anticlockwise);
    return out;
}

scene::SceneObject& buildRoadGuiders(scene::SceneObject& parent, const YardLayout& yard, const RoadGuiderData& data) {
    const auto& ring = yard.ring;
    const float w = yard.ringWidth;
    const Vec3 sw{ring.minX + w / 2, 0, ring.minZ + w / 2}, se{ring.maxX - w / 2, 0, ring.minZ + w / 2};
    const Vec3 ne{ring.maxX - w / 2, 0, ring.maxZ - w / 2}, nw{ring.minX + w / 2, 0, ring.maxZ - w / 2};
    render::MeshBuilder b;
    const std::array<Vec3, 4> corners =
        data.anticlockwise ? std::array<Vec3, 4>{sw, se, ne, nw} : std::array<Vec3, 4>{sw, nw, ne, se};
    for (std::size_t i = 0; i < corners.size(); ++i) along(b, corners[i], corners[(i + 1) % 4], data.spacing);
    // Into every item's approach, from the ring's inner edge.
    const float innerEdge = ring.minZ + w;
    for (const auto& item : yard.items) {
        float x = (item.entry.minX + item.entry.maxX) / 2;
        if (item.entry.minZ <= innerEdge + kIntoApproach) continue;
        arrow(b, {x, 0, innerEdge + kIntoApproach}, kForward);
    }
    auto& o = parent.addChild("RoadGuiders");
    auto material = std::make_shared<render::Material>();
    material->shading = render::Shading::Unlit;
    material->colour = kArrowColour;
    material->depthBias = 6;
    material->castsShadow = false;
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), material);
    return o;
}

}  // namespace vesk::content
