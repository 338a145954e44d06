#pragma once
/// A picture that cameras draw into and the UI shows: colour with alpha and a depth buffer, optionally multisampled
/// or with its edges smoothed. Resizing keeps its texture's number, so whatever shows it goes on showing it. Rows run
/// from the top, as in an `Image`.

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace vesk::render {

class EdgeSmoothing;

struct RenderTargetSettings {
    int samples = 0;  ///< multisampling, 0 for none
    bool depth = true;
    /// With no samples: cameras draw into a texture of its own, smoothed into the picture when it is resolved. It
    /// must outlive the target.
    const EdgeSmoothing* smoothing = nullptr;
};

class RenderTarget : public Trackable {
public:
    RenderTarget(int width, int height, const RenderTargetSettings& settings = {});
    ~RenderTarget() override;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// A new size, same texture number; the picture is cleared.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return settings_.samples; }

    /// The resolved picture, as the UI draws it.
    TextureRef texture() const { return TextureRef{colour_, width_, height_}; }
    /// Reads the picture back (resolving it first).
    Image read();

    /// For the renderer: binds the framebuffer to draw into and marks the picture as needing a resolve.
    void bindForDrawing();
    /// For the renderer: binds the resolved picture itself, past the samples, to draw over what was drawn into them
    /// (the UI, which smooths its own edges, so pays for one pixel where the samples cost four). The samples are
    /// resolved first, and again before each such drawing, so that the picture never keeps the last one.
    void bindPictureForDrawing();
    /// Copies the multisampled picture into the texture, or smooths the drawn one into it, when it changed since.
    void resolve();
    /// The framebuffer that holds the resolved picture, to copy from.
    std::uint32_t resolvedFramebuffer() const { return resolveBuffer_ ? resolveBuffer_ : framebuffer_; }

private:
    void allocate();
    bool resolves() const { return resolveBuffer_ != 0; }

    int width_ = 0;
    int height_ = 0;
    RenderTargetSettings settings_;
    std::uint32_t colour_ = 0;         // the texture others sample
    std::uint32_t framebuffer_ = 0;    // drawn into; holds `colour_` directly when neither multisampled nor smoothed
    std::uint32_t resolveBuffer_ = 0;  // holds `colour_` when multisampled or smoothed
    std::uint32_t colourSamples_ = 0;
    std::uint32_t drawnColour_ = 0;  // what is drawn into, before smoothing
    std::uint32_t depthBuffer_ = 0;
    bool needsResolve_ = false;
    bool pictureDrawnOver_ = false;  // drawn into past the samples since they were last resolved
};

}  // namespace vesk::render
