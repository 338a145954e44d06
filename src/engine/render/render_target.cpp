/*
 * Owns the GL objects behind a picture and keeps track of when it is out of date. Drawing goes
 * either straight into the final texture or, with multisampling or smoothing, into separate
 * storage that `resolve` later turns into that texture. Two flags steer this: one says the drawn
 * content is newer than the picture, the other that something was drawn over the picture itself.
 * Object names are made once in the constructor, and `allocate` only renews their storage.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/edge_smoothing.h"
#include "engine/render/gl.h"

namespace vesk::render {

RenderTarget::RenderTarget(int width, int height, const RenderTargetSettings& settings) : settings_(settings) {
    if (settings_.samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Asking for more samples than the driver offers would fail at allocation, so the count is
        // lowered and `samples()` reports the lowered one.
        settings_.samples = std::min(settings_.samples, static_cast<int>(most));
    }
    // Must follow the clamp, since the final sample count decides which objects are made below.
    if (settings_.samples > 0) settings_.smoothing = nullptr;  // the samples smooth it already
    glGenTextures(1, &colour_);
    glGenFramebuffers(1, &framebuffer_);
    if (settings_.samples > 0 || settings_.smoothing) glGenFramebuffers(1, &resolveBuffer_);
    if (settings_.samples > 0) glGenRenderbuffers(1, &colourSamples_);
    if (settings_.smoothing) glGenTextures(1, &drawnColour_);
    if (settings_.depth) glGenRenderbuffers(1, &depthBuffer_);
    resize(width, height);
}

// Needs the GL context current, as do the other methods that touch GL. Optional objects that were
// never made are still 0 and are skipped.
RenderTarget::~RenderTarget() {
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (colourSamples_) glDeleteRenderbuffers(1, &colourSamples_);
    if (drawnColour_) glDeleteTextures(1, &drawnColour_);
    if (resolveBuffer_) glDeleteFramebuffers(1, &resolveBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
}

void RenderTarget::resize(int width, int height) {
    // Checked before the fields change, so a refused resize leaves the old size and storage in
    // place.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render target needs a size");
    width_ = width;
    height_ = height;
    allocate();
}

namespace {
void allocateTexture(std::uint32_t texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and the default minifying filter would need them for the texture to be
    // complete. Clamping stops linear filtering at a border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

// Gives every object storage at the current size and attaches it again. Cameras draw into the
// multisampled renderbuffer, the texture awaiting smoothing, or `colour_` itself, in that order of
// choice.
void RenderTarget::allocate() {
    allocateTexture(colour_, width_, height_);
    int samples = settings_.samples;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples > 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, colourSamples_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourSamples_);
    } else if (drawnColour_) {
        allocateTexture(drawnColour_, width_, height_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawnColour_, 0);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    }
    if (depthBuffer_) {
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the GPU refuses a render target of this kind");
    }
    // New storage has undefined contents, so it starts as transparent black. The clear colour set
    // here also serves the resolve buffer below.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (resolves()) {
        glBindFramebuffer(GL_FRAMEBUFFER, resolveBuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    needsResolve_ = false;
    pictureDrawnOver_ = false;
}

void RenderTarget::bindForDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Stays false when cameras draw straight into `colour_`, as there is nothing to copy then.
    needsResolve_ = resolves();
}

void RenderTarget::bindPictureForDrawing() {
    if (!resolves()) return bindForDrawing();
    // Forces a resolve even if no camera drew since, which wipes the earlier overlay. Drawing the
    // UI twice after one camera pass thus resolves twice, and the second UI lands on a clean copy
    // of the scene.
    if (pictureDrawnOver_) needsResolve_ = true;
    resolve();
    // Both steps must come after `resolve`, which leaves framebuffer 0 bound and resets the
    // drawn-over flag whenever it does any work.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveBuffer_);
    pictureDrawnOver_ = true;
}

void RenderTarget::resolve() {
    if (!needsResolve_) return;
    if (settings_.smoothing) {
        glBindFramebuffer(GL_FRAMEBUFFER, resolveBuffer_);
        settings_.smoothing->apply(drawnColour_, width_, height_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveBuffer_);
        // Source and destination rectangles are the same size, as a multisample resolve requires.
        // Depth is left behind.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    needsResolve_ = false;
    pictureDrawnOver_ = false;
}

Image RenderTarget::read() {
    // Does nothing if the picture is up to date, so anything drawn over it since the last resolve
    // is included in the result.
    resolve();
    Image image{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is used where it
    // exists.
    glBindFramebuffer(GL_FRAMEBUFFER, resolves() ? resolveBuffer_ : framebuffer_);
    // Rows of four-byte pixels are already multiples of 4, so this alignment adds no padding and
    // the buffer size fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

}  // namespace vesk::render
