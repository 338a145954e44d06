/*
 * Uploads pictures and one-byte coverage maps to OpenGL textures and sets how they are sampled. A
 * texture is either an RGBA picture, replaced whole through update, or a coverage map, patched in
 * blocks through updateCoverage; the coverage_ flag makes each of these calls throw on the other
 * kind. Both kinds finish their creation in applySampling, which turns the stored settings into
 * filter, wrap and anisotropy state. Each object owns one GL name, where 0 means none, and the
 * calls need a current GL context.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/render/gl.h"

namespace vesk::render {

namespace {
bool softwareRasteriser() {
    auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

float maxAnisotropy() {
    // Worked out on the first call and kept for the rest of the process, so that first call must
    // come with a context current. A result of 1 means no anisotropy, which applySampling takes as
    // a reason to leave the parameter alone.
    static const float value = [] {
        // A software rasteriser pays about six times a trilinear lookup for any anisotropy: a textured ground
        // went from 10 ms to 60 ms a frame. There it stays off.
        if (!gl::hasExtension("GL_EXT_texture_filter_anisotropic") || softwareRasteriser()) return 1.0f;
        float v = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &v);
        return v;
    }();
    return value;
}
}  // namespace

Texture::Texture(const Image& image, const TextureSettings& settings) : settings_(settings) {
    glGenTextures(1, &id_);
    update(image);
}

Texture Texture::coverage(int width, int height, std::span<const std::uint8_t> bytes) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a coverage texture needs a size");
    if (!bytes.empty() && bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("coverage bytes do not match the texture's size");
    }
    Texture t;
    t.coverage_ = true;
    t.width_ = width;
    t.height_ = height;
    t.settings_ = TextureSettings{.mipmaps = false, .repeat = false, .smooth = true, .anisotropy = 1};
    // Declared outside the branch because bytes may come to view it, and it must live until the
    // upload below. Without given bytes the texture starts at zero coverage; a null pointer would
    // leave its contents undefined.
    std::vector<std::uint8_t> zeros;
    if (bytes.empty()) {
        zeros.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        bytes = zeros;
    }
    glGenTextures(1, &t.id_);
    glBindTexture(GL_TEXTURE_2D, t.id_);
    // Rows are packed at one byte a texel. With an alignment of 4, a row 5 wide would be read as 8
    // bytes, skewing the picture and running past the end of the data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    t.applySampling();
    return t;
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      coverage_(other.coverage_),
      settings_(other.settings_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The name held so far is deleted first, or it would leak once overwritten. The source is
        // left with 0, so its destructor deletes nothing.
        if (id_) glDeleteTextures(1, &id_);
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        coverage_ = other.coverage_;
        settings_ = other.settings_;
    }
    return *this;
}

void Texture::updateCoverage(int x, int y, int width, int height, std::span<const std::uint8_t> bytes) {
    if (!coverage_) throw std::logic_error("only a coverage texture takes coverage");
    // A block may end flush with the edge: x 12 and width 4 fit a texture 16 wide, x 13 does not.
    // Empty blocks throw too.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_ ||
        bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::out_of_range("coverage block outside the texture");
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void Texture::update(const Image& image) {
    if (coverage_) throw std::logic_error("a coverage texture takes coverage, not an image");
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw std::invalid_argument("a texture needs a whole RGBA image");
    }
    // Set only after the checks, so a refused image leaves the old size and picture. The new image
    // may differ in size, as the storage is specified anew under the same name.
    width_ = image.width;
    height_ = image.height;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (settings_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    applySampling();
}

void Texture::applySampling() const {
    glBindTexture(GL_TEXTURE_2D, id_);
    GLint wrap = settings_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = settings_.smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the minifying filter must be a plain one, since a mipmap filter would make a
    // texture with only its base level incomplete.
    GLint min = settings_.mipmaps ? (settings_.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (settings_.mipmaps && settings_.anisotropy > 1 && maxAnisotropy() > 1) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(settings_.anisotropy, maxAnisotropy()));
    }
}

}  // namespace vesk::render
