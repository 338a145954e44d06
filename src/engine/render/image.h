#pragma once
/// A picture in memory, as the CPU makes and reads it: 8-bit RGBA rows from the top.

#include <cstdint>
#include <vector>

namespace vesk::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes, RGBA, straight alpha

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace vesk::render
