#pragma once
/// Draws a mesh with a material at its object's pose, on its object's layer. Mesh and material are shared: many
/// renderers may draw one mesh.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace vesk::render {

class MeshRenderer : public scene::Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material, bool isStatic = false)
        : mesh(std::move(mesh)), material(std::move(material)), isStatic(isStatic) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    bool isStatic = false;  ///< never moves: drawn from a merged batch
    /// A simpler model drawn instead when the object is more than `farDistance` m from the camera; none: always `mesh`.
    std::shared_ptr<const Mesh> farMesh;
    float farDistance = 0;  ///< m
    /// Hidden without being disabled: blinking guide marks switch this.
    bool visible = true;

    std::unique_ptr<scene::Component> clone() const override {
        auto copy = std::make_unique<MeshRenderer>(mesh, material, isStatic);
        copy->visible = visible;
        copy->farMesh = farMesh;
        copy->farDistance = farDistance;
        return copy;
    }
};

}  // namespace vesk::render
