#pragma once
/// What the UI hands the renderer each frame: triangles in panel pixels (y down), each command with one texture,
/// one clip rectangle and one way of colouring. The UI tessellates its boxes, borders and glyph quads itself, so the
/// renderer draws only textured, tinted triangles.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace vesk::render {

/// A texture the renderer owns, by number; 0 is none. Sizes are in pixels.
struct TextureRef {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Colour packed as 0xAABBGGRR (bytes R, G, B, A in memory), straight alpha.
using Rgba = std::uint32_t;
constexpr Rgba rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return static_cast<Rgba>(r) | static_cast<Rgba>(g) << 8 | static_cast<Rgba>(b) << 16 | static_cast<Rgba>(a) << 24;
}

struct UiVertex {
    Vec2 position;  ///< panel pixels, y down
    Vec2 uv;        ///< 0..1 over the texture; ignored without one
    Rgba colour;    ///< multiplies the texture
};

enum class UiFill : std::uint8_t {
    Colour,        ///< vertex colour only
    Texture,       ///< RGBA texture times vertex colour
    Coverage,      ///< single-channel glyph coverage in the texture's red, times vertex colour
    BackdropBlur,  ///< the blurred picture behind the triangles, times vertex colour
};

/// A rounded box that a command's pixels stay inside, with a smoothed edge: a picture in a card with round corners.
/// A box with no rounded corner clips nothing, since the clip rectangle already does that.
struct RoundedClip {
    Rect box;                      ///< panel pixels
    std::array<float, 4> radii{};  ///< panel pixels: top-left, top-right, bottom-right, bottom-left
    bool rounded() const { return radii[0] > 0 || radii[1] > 0 || radii[2] > 0 || radii[3] > 0; }
    friend bool operator==(const RoundedClip&, const RoundedClip&) = default;
};

struct UiDrawCommand {
    UiFill fill = UiFill::Colour;
    TextureRef texture;
    Rect clip;            ///< panel pixels; nothing outside is drawn
    RoundedClip corners;  ///< and nothing outside its rounded corners
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// One document's or one frame's UI geometry, drawn in order.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    /// Starts a command, or goes on with the last one when fill, texture and clips are the same.
    UiDrawCommand& command(UiFill fill, TextureRef texture, const Rect& clip, const RoundedClip& corners = {}) {
        if (commands.empty() || commands.back().fill != fill || commands.back().texture != texture ||
            !(commands.back().clip == clip) || !(commands.back().corners == corners)) {
            commands.push_back(
                UiDrawCommand{fill, texture, clip, corners, static_cast<std::uint32_t>(indices.size()), 0});
        }
        return commands.back();
    }
    /// Adds a triangle of three vertices already pushed, by their indices, to the current command.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
        commands.back().indexCount += 3;
    }
    /// An axis-aligned quad with uv 0..1, or `uv` if given.
    void quad(UiFill fill, TextureRef texture, const Rect& clip, const Rect& r, Rgba colour,
              const Rect& uv = Rect{0, 0, 1, 1}) {
        command(fill, texture, clip);
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({{r.x, r.y}, {uv.x, uv.y}, colour});
        vertices.push_back({{r.right(), r.y}, {uv.right(), uv.y}, colour});
        vertices.push_back({{r.right(), r.bottom()}, {uv.right(), uv.bottom()}, colour});
        vertices.push_back({{r.x, r.bottom()}, {uv.x, uv.bottom()}, colour});
        triangle(base, base + 1, base + 2);
        triangle(base, base + 2, base + 3);
    }
};

}  // namespace vesk::render
