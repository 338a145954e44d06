#pragma once
/// The materials every ground is built of: tiled paving and grass, plain colours, and paint laid on a surface.

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/procedural_textures.h"

namespace vesk::content::ground {

/// A procedural surface in `colour`, one texture repeat every `tile` metres.
std::shared_ptr<render::Material> surface(render::Surface kind, Vec4 colour, std::uint32_t seed, float tile);
/// An untextured colour.
std::shared_ptr<render::Material> plain(Vec4 colour);
/// Paint on a surface: drawn `depthBias` depth steps in front of it, casting no shadow.
std::shared_ptr<render::Material> paint(Vec4 colour, float depthBias);

}  // namespace vesk::content::ground
