#include "engine/ui/image/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace vesk::image {

namespace {

constexpr int kLargestSide = 16384;  // px; a bigger SVG size is a mistake, not a picture

void startDecoders() {
    static const bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

render::Image toImage(SDL_Surface* surface) {
    Surface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    render::Image out;
    out.width = rgba->w;
    out.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return out;
}

}  // namespace

LoadedImage decodeImage(std::span<const std::uint8_t> bytes, std::string_view name, PictureSize size) {
    startDecoders();
    if (bytes.empty()) return {{}, fmt::format("The picture {} is empty", name)};
    if (size.width < 0 || size.height < 0 || size.width > kLargestSide || size.height > kLargestSide) {
        return {{}, fmt::format("The picture {} cannot be drawn at {}x{}", name, size.width, size.height)};
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {{}, fmt::format("The picture {} is too large", name)};
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return {{}, fmt::format("Cannot read the picture {}: {}", name, SDL_GetError())};
    Surface surface;
    if (IMG_isSVG(source)) {
        surface.reset(IMG_LoadSizedSVG_RW(source, size.width, size.height));
    } else {
        surface.reset(IMG_Load_RW(source, 0));
    }
    SDL_RWclose(source);
    if (!surface) return {{}, fmt::format("Cannot read the picture {}: {}", name, SDL_GetError())};
    auto picture = toImage(surface.get());
    if (picture.empty()) return {{}, fmt::format("Cannot convert the picture {}: {}", name, SDL_GetError())};
    return {std::move(picture), {}};
}

LoadedImage loadImage(const std::filesystem::path& file, PictureSize size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, fmt::format("Cannot open the picture {}", file.string())};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(bytes, file.string(), size);
}

std::string savePng(const render::Image& picture, const std::filesystem::path& file) {
    startDecoders();
    if (picture.empty() || picture.pixels.size() <
                               static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        return fmt::format("Cannot write {}: the picture is empty or short of pixels", file.string());
    }
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return fmt::format("Cannot write {}: {}", file.string(), SDL_GetError());
    const auto rowBytes = static_cast<std::size_t>(picture.width) * 4;
    SDL_LockSurface(surface.get());
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    picture.pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
    SDL_UnlockSurface(surface.get());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        return fmt::format("Cannot write {}: {}", file.string(), SDL_GetError());
    }
    return {};
}

std::shared_ptr<const render::Image> ImageCache::get(const std::filesystem::path& file, PictureSize size,
                                                     std::string* error) {
    Key key{file.lexically_normal().string(), size};
    if (auto found = entries_.find(key); found != entries_.end()) {
        ages_.splice(ages_.begin(), ages_, found->second.age);
        return found->second.image;
    }
    auto loaded = loadImage(file, size);
    if (!loaded.ok()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    auto image = std::make_shared<const render::Image>(std::move(loaded.image));
    ages_.push_front(key);
    entries_.emplace(std::move(key), Entry{image, ages_.begin()});
    while (entries_.size() > capacity_ && !ages_.empty()) {
        entries_.erase(ages_.back());
        ages_.pop_back();
    }
    return image;
}

void ImageCache::clear() {
    entries_.clear();
    ages_.clear();
}

}  // namespace vesk::image
