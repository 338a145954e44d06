/*
 * Converts between image files and the renderer's RGBA pictures: saving goes through the UI's
 * image code and loading through SDL_image, and both turn failures into exceptions.
 */
#include "engine/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/ui/image/image_loader.h"

namespace vesk::render {

void savePng(const Image& image, const std::string& path) {
    // An empty string means success; anything else is the message to throw.
    if (std::string error = image::savePng(image, path); !error.empty()) throw std::runtime_error(error);
}

Image loadImage(const std::string& path) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!loaded) throw std::runtime_error(fmt::format("cannot read {}: {}", path, IMG_GetError()));
    // RGBA32 puts the bytes in R, G, B, A order on any machine.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) throw std::runtime_error(fmt::format("cannot convert {}: {}", path, SDL_GetError()));
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba.get());
    // Row by row, since a surface's pitch may exceed its width times 4 while the image's rows are
    // packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace vesk::render
