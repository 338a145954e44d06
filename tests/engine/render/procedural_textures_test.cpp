#include "engine/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vesk::render {
namespace {

/// The mean difference in brightness between pixel columns `a` and `b` (wrapping), over all rows.
double columnStep(const Image& image, int a, int b) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        auto brightness = [&](int x) {
            const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            return (p[0] + p[1] + p[2]) / 3.0;
        };
        sum += std::abs(brightness(a) - brightness(b));
    }
    return sum / image.height;
}

TEST(ProceduralTextures, SurfacesTileWithoutASeamAndRepeatBySeed) {
    for (Surface s : {Surface::Asphalt, Surface::Grass, Surface::Concrete}) {
        Image image = surfaceImage(s, 128, 5);
        ASSERT_EQ(image.pixels.size(), 128u * 128u * 4u);
        double inside = columnStep(image, 63, 64);
        double across = columnStep(image, 127, 0);  // where one tile meets the next
        EXPECT_LT(across, inside * 1.5 + 1.0) << static_cast<int>(s);
        EXPECT_EQ(surfaceImage(s, 128, 5).pixels, image.pixels);
        EXPECT_NE(surfaceImage(s, 128, 6).pixels, image.pixels);
    }
    // Each looks like itself: grass is green, asphalt darker than concrete.
    auto mean = [](const Image& image, int channel) {
        double sum = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < image.pixels.size(); i += 4) sum += image.pixels[i];
        return sum / (image.pixels.size() / 4);
    };
    Image grass = surfaceImage(Surface::Grass, 64);
    EXPECT_GT(mean(grass, 1), mean(grass, 0) + 30);
    EXPECT_LT(mean(surfaceImage(Surface::Asphalt, 64), 1) + 80, mean(surfaceImage(Surface::Concrete, 64), 1));
}

}  // namespace
}  // namespace vesk::render
