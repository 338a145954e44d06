#pragma once
/// Pictures to and from PNG files (screen shots, test pictures).

#include <string>

#include "engine/render/image.h"

namespace vesk::render {

/// Writes `image` as a PNG; throws std::runtime_error when it cannot.
void savePng(const Image& image, const std::string& path);
/// Reads a PNG or JPEG as RGBA; throws std::runtime_error when it cannot.
Image loadImage(const std::string& path);

}  // namespace vesk::render
