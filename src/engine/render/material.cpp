/*
 * Looks up a material's named parameters, each kind in its own map, and reports an unset name as
 * an empty optional or a null texture, so that unset differs from zero.
 */
#include "engine/render/material.h"

namespace vesk::render {

std::optional<float> Material::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<Vec4> Material::getVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? std::nullopt : std::optional(it->second);
}

std::shared_ptr<const Texture> Material::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace vesk::render
