#pragma once
/// Pictures on the GPU: colour textures from an `Image` (with mipmaps and anisotropy for the ground's paint), and
/// single-channel coverage textures that the UI fills with glyphs.

#include <cstdint>
#include <span>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace vesk::render {

struct TextureSettings {
    bool mipmaps = true;
    bool repeat = true;    ///< tiles; otherwise clamps at the edge
    bool smooth = true;    ///< linear filtering; otherwise nearest
    float anisotropy = 8;  ///< at most, where the GPU offers it
};

class Texture : public Trackable {
public:
    /// An RGBA texture from an image; rows from the top, so v = 0 is the image's top.
    explicit Texture(const Image& image, const TextureSettings& settings = {});
    /// A single-channel texture of `width` by `height` bytes (zero when `coverage` is empty).
    static Texture coverage(int width, int height, std::span<const std::uint8_t> coverage = {});
    ~Texture() override;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces a block of a coverage texture: `bytes` holds `width` * `height` values, rows from the top.
    void updateCoverage(int x, int y, int width, int height, std::span<const std::uint8_t> bytes);
    /// Replaces the whole picture of a colour texture, which may change size.
    void update(const Image& image);

    TextureRef ref() const { return TextureRef{id_, width_, height_}; }
    std::uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isCoverage() const { return coverage_; }

private:
    Texture() = default;
    void applySampling() const;

    std::uint32_t id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool coverage_ = false;
    TextureSettings settings_;
};

}  // namespace vesk::render
