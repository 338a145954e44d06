/*
 * Paints ground tiles from hashed value noise: lattice values are blended into smooth noise,
 * octaves of it are summed, and the sum picks a shade between two colours before per-pixel grain
 * and flecks go on top. The hash depends on nothing but coordinates and seed, so the result is
 * repeatable. Finished pictures are kept in a cache shared by all callers behind a mutex.
 */
#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/core/math.h"

namespace vesk::render {

namespace {
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// A value in 0..1 for a grid point, with coordinates wrapped into 0..period-1; `period` must be
// positive. The second modulo handles negatives: for period 4, -1 gives -1, then 3, then 3.
float lattice(int x, int y, int period, std::uint32_t seed) {
    auto wrap = [&](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    return static_cast<float>(hash(wrap(x), wrap(y), seed) & 0xffffu) / 65535.0f;
}

/// Smooth value noise that repeats every `period` cells; u, v in cells.
float noise(float u, float v, int period, std::uint32_t seed) {
    int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
    // This easing has zero slope at both ends, so neighbouring cells meet without a visible
    // crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(x, y, period, seed), b = lattice(x + 1, y, period, seed);
    float c = lattice(x, y + 1, period, seed), d = lattice(x + 1, y + 1, period, seed);
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

/// Octaves of noise over the whole tile, in 0..1.
float fractal(float s, float t, int baseCells, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // The cell count is also the wrap period, so each octave fits the tile a whole number of
        // times and the sum stays seamless. Grass starts at 4 cells and its five octaves use 4, 8,
        // 16, 32 and 64.
        sum += noise(s * static_cast<float>(cells), t * static_cast<float>(cells), cells,
                     seed + static_cast<std::uint32_t>(o)) *
               weight;
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    // Dividing by the weights used brings the sum back to 0..1; for five octaves they add up to
    // 1.9375.
    return sum / total;
}

struct Palette {
    Vec3 dark;
    Vec3 light;
    Vec3 fleck;         // speckles of stone or flowers
    float fleckChance;  // of a pixel
    int baseCells;
};

Palette paletteOf(Surface s) {
    switch (s) {
        case Surface::Asphalt: return {{0.27f, 0.28f, 0.30f}, {0.34f, 0.35f, 0.37f}, {0.50f, 0.50f, 0.51f}, 0.06f, 16};
        case Surface::Grass: return {{0.27f, 0.45f, 0.19f}, {0.38f, 0.56f, 0.24f}, {0.45f, 0.62f, 0.28f}, 0.08f, 4};
        case Surface::Concrete: return {{0.72f, 0.72f, 0.70f}, {0.80f, 0.79f, 0.76f}, {0.62f, 0.61f, 0.59f}, 0.03f, 8};
    }
    return {};
}
}  // namespace

namespace {
Image paintSurface(Surface surface, int size, std::uint32_t seed) {
    Palette p = paletteOf(surface);
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // s and t stop one pixel short of 1, because 1 would repeat column or row 0 of the
            // next tile.
            float s = static_cast<float>(x) / static_cast<float>(size);
            float t = static_cast<float>(y) / static_cast<float>(size);
            float n = fractal(s, t, p.baseCells, 5, seed);
            // Stretches the middle of the noise: up to 0.25 is fully dark, from 0.75 fully light,
            // and 0.5 falls halfway.
            Vec3 c = glm::mix(p.dark, p.light, glm::smoothstep(0.25f, 0.75f, n));
            float grain =
                static_cast<float>(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed ^ 0x9e37u) &
                                   0xffu) /
                255.0f;
            // The same grain decides flecks and brightness. For asphalt's 0.06, grain bytes 0 to
            // 15 of 256 pass, about 6% of pixels; the next line then scales brightness between
            // 0.96 and 1.04.
            if (grain < p.fleckChance) c = glm::mix(c, p.fleck, 0.7f);
            c *= 0.96f + 0.08f * grain;
            std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            for (int k = 0; k < 3; ++k) {
                image.pixels[i + k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            image.pixels[i + 3] = 255;
        }
    }
    return image;
}
}  // namespace

Image surfaceImage(Surface surface, int size, std::uint32_t seed) {
    // Raised before the key is made, so that sizes 1 and 4 share one cached picture.
    size = std::max(size, 4);
    // Every ground asks for the same few tiles each time it is built, and painting one takes longer than the
    // rest of the build.
    static std::mutex guard;
    static std::map<std::tuple<Surface, int, std::uint32_t>, Image> painted;
    // Held while painting too, so two threads asking for the same tile paint it once; requests for
    // other tiles wait meanwhile. The caller gets its own copy, and changing it leaves the cache
    // alone.
    std::lock_guard lock(guard);
    auto key = std::tuple{surface, size, seed};
    auto it = painted.find(key);
    if (it == painted.end()) it = painted.emplace(key, paintSurface(surface, size, seed)).first;
    return it->second;
}

}  // namespace vesk::render
