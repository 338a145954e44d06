/*
 * Builds new shared materials on each call, so a caller may alter its own without changing
 * another's.
 */
#include "content/grounds/ground_materials.h"

#include "engine/render/texture.h"

namespace vesk::content::ground {

std::shared_ptr<render::Material> surface(render::Surface kind, Vec4 colour, std::uint32_t seed, float tile) {
    auto m = std::make_shared<render::Material>();
    m->texture = std::make_shared<render::Texture>(render::surfaceImage(kind, 256, seed));
    m->colour = colour;
    // The scale is repeats per metre: a tile of 7 gives 1/7, so `tile` must not be zero.
    m->setVector("uvScale", {1 / tile, 1 / tile, 0, 0});
    return m;
}

std::shared_ptr<render::Material> plain(Vec4 colour) {
    auto m = std::make_shared<render::Material>();
    m->colour = colour;
    return m;
}

std::shared_ptr<render::Material> paint(Vec4 colour, float depthBias) {
    auto m = plain(colour);
    m->depthBias = depthBias;
    m->castsShadow = false;
    return m;
}

}  // namespace vesk::content::ground
