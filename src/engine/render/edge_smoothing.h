#pragma once
/// Smooths the steps along the edges of a picture drawn one sample a pixel: where the brightness changes sharply,
/// the pixel is blended along the edge's direction. It costs a few lookups a pixel, against the several samples a
/// pixel of multisampling, which the software rasteriser shades in full. A render target made with it draws into a
/// texture of its own and smooths that into its picture when it is resolved.

#include <cstdint>

#include "engine/render/gl.h"

namespace vesk::render {

class EdgeSmoothing {
public:
    /// Needs a current GL context.
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    /// Draws `source`, smoothed, over the whole of the bound framebuffer, which is `width` by `height`.
    void apply(std::uint32_t source, int width, int height) const;

private:
    gl::Program program_;
    GLuint vertexArray_ = 0;
};

}  // namespace vesk::render
