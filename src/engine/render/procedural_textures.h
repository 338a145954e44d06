#pragma once
/// Ground surfaces made in code: asphalt, grass and concrete, each a square picture that tiles seamlessly (a few
/// metres a tile suits them).

#include <cstdint>

#include "engine/render/image.h"

namespace vesk::render {

enum class Surface : std::uint8_t { Asphalt, Grass, Concrete };

/// A tiling picture of `size` by `size` pixels; the same seed gives the same picture.
Image surfaceImage(Surface surface, int size = 256, std::uint32_t seed = 1);

}  // namespace vesk::render
