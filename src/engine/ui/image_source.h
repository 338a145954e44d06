#pragma once
/// Turns the image path in a style sheet into a texture the renderer holds; the renderer supplies it.

#include <string_view>

#include "engine/render/draw_list.h"

namespace vesk::ui {

class ImageSource {
public:
    virtual ~ImageSource() = default;
    /// The texture for a packaged image path; an empty reference when there is none.
    virtual render::TextureRef texture(std::string_view path) = 0;
};

}  // namespace vesk::ui
