/*
 * Turns PNG, JPEG and SVG data into RGBA pixels, writes such pixels back as PNG, and keeps
 * recently used pictures in memory. A cache miss reads the whole file and hands the bytes to the
 * decoder, which checks the declared size or the SVG text before SDL_image sees them. Failures
 * travel as text in the result and are not thrown by the checks here; an empty text means success.
 */
#include "engine/ui/image/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace vesk::image {

namespace {

constexpr int kLargestSide = 16384;  // px; a bigger SVG size is a mistake, not a picture
// px of a PNG or JPEG, read from its header before decoding, so that a picture from outside that claims a huge size
// costs no memory: 64 MB of pixels
constexpr std::uint64_t kMostPixels = 4096ull * 4096ull;

// Joins count bytes, highest first: 00 00 02 80 gives 640. The caller must make sure that at +
// count lies within the data and that count is at most 4.
std::uint32_t bigEndian(std::span<const std::uint8_t> b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

/// The size a PNG or JPEG declares in its header; none for another kind of file or a header cut short.
std::optional<std::pair<std::uint32_t, std::uint32_t>> declaredSize(std::span<const std::uint8_t> b) {
    constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width is at
    // 16 and the height at 20; 24 bytes are the least that hold both.
    if (b.size() >= 24 && std::memcmp(b.data(), kPngSignature, sizeof kPngSignature) == 0)
        return std::pair{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    // JPEG: the markers' segments up to the frame header, which holds the height and the width.
    for (std::size_t at = 2; at + 4 <= b.size();) {
        if (b[at] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[at + 1];
        // A marker may be preceded by any number of 0xFF bytes, so step one byte and look again.
        if (marker == 0xFF) {  // fill
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        std::size_t length = bigEndian(b, at + 2, 2);
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding), whose contents would be misread as a size.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // After the marker come two bytes of length and one of precision, then the height at 5
            // and the width at 7; they are swapped here to give width first.
            return std::pair{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 is followed by the next marker at 20. A length under 2 is malformed and was refused
        // above.
        at += 2 + length;
    }
    return std::nullopt;
}

void startDecoders() {
    // A local static runs its initialiser once, even when several threads arrive together, so
    // every entry point can call this freely.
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

// Converts any surface format to bytes in the order R, G, B, A. An empty image means that the
// conversion failed.
render::Image toImage(SDL_Surface* surface) {
    Surface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    render::Image out;
    out.width = rgba->w;
    out.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    SDL_LockSurface(rgba.get());
    // Copied row by row because SDL may pad its rows: pitch can be larger than width * 4, while
    // the result is tightly packed.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return out;
}

}  // namespace

// The size matters only for SVG, where a zero side is left to the decoder; PNG and JPEG come out
// at their own size. Every return after the source is opened must close it, since neither loader
// does.
LoadedImage decodeImage(std::span<const std::uint8_t> bytes, std::string_view name, PictureSize size) {
    startDecoders();
    if (bytes.empty()) return {{}, fmt::format("The picture {} is empty", name)};
    if (size.width < 0 || size.height < 0 || size.width > kLargestSide || size.height > kLargestSide) {
        return {{}, fmt::format("The picture {} cannot be drawn at {}x{}", name, size.width, size.height)};
    }
    // SDL takes the length as an int, so a larger buffer would be cut or turn negative in the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {{}, fmt::format("The picture {} is too large", name)};
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return {{}, fmt::format("Cannot read the picture {}: {}", name, SDL_GetError())};
    Surface surface;
    if (IMG_isSVG(source)) {
        // The SVG decoder leaks what it has built when the text ends early or the picture has no size, so only whole
        // documents of some size reach it.
        pugi::xml_document document;
        if (!document.load_buffer(bytes.data(), bytes.size())) {
            SDL_RWclose(source);
            return {{}, fmt::format("The picture {} is no whole SVG", name)};
        }
        const auto root = document.document_element();
        // A missing attribute counts as 1 and passes, as an SVG may leave its size out; only a
        // stated size of zero or less is refused.
        if (root.attribute("width").as_double(1) <= 0 || root.attribute("height").as_double(1) <= 0) {
            SDL_RWclose(source);
            return {{}, fmt::format("The picture {} has no size", name)};
        }
        surface.reset(IMG_LoadSizedSVG_RW(source, size.width, size.height));
    } else {
        auto declared = declaredSize(bytes);
        if (!declared) {
            SDL_RWclose(source);
            return {{}, fmt::format("The picture {} is no whole PNG or JPEG", name)};
        }
        auto [width, height] = *declared;
        // Both limits are needed: 5000x4000 has sides well under 16384 but 20,000,000 pixels, over
        // the 16,777,216 allowed, while 5000x3000 passes.
        if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kLargestSide) ||
            height > static_cast<std::uint32_t>(kLargestSide) ||
            static_cast<std::uint64_t>(width) * height > kMostPixels) {
            SDL_RWclose(source);
            return {{}, fmt::format("The picture {} claims a size of {}x{}, which is not read", name, width, height)};
        }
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
    // The extra parentheses keep this from being parsed as a function declaration. Stream buffer
    // iterators read raw bytes, without skipping whitespace.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(bytes, file.string(), size);
}

std::string savePng(const render::Image& picture, const std::filesystem::path& file) {
    startDecoders();
    // The row copies below trust width and height, so a buffer shorter than they promise would be
    // read past its end.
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

// The key is the tidied path plus the size, so "a/../b.png" and "b.png" share an entry, while one
// SVG at two sizes has two. A hit does not look at the file again, so a changed file shows only
// after eviction or clear.
std::shared_ptr<const render::Image> ImageCache::get(const std::filesystem::path& file, PictureSize size,
                                                     std::string* error) {
    Key key{file.lexically_normal().string(), size};
    if (auto found = entries_.find(key); found != entries_.end()) {
        // Moves the key to the front as the most recently used; splice keeps the iterator stored
        // in the entry valid.
        ages_.splice(ages_.begin(), ages_, found->second.age);
        return found->second.image;
    }
    auto loaded = loadImage(file, size);
    // Failures are not remembered, so the next call tries the file again.
    if (!loaded.ok()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    auto image = std::make_shared<const render::Image>(std::move(loaded.image));
    // The list takes its copy before the key is moved into the map, and the entry then points at
    // that front node.
    ages_.push_front(key);
    entries_.emplace(std::move(key), Entry{image, ages_.begin()});
    // Evicts from the back, the least recently used: with room for 2, loading A, B, C drops A.
    // Callers that still hold an evicted picture keep it alive through their shared pointer.
    while (entries_.size() > capacity_ && !ages_.empty()) {
        entries_.erase(ages_.back());
        ages_.pop_back();
    }
    return image;
}

// Both containers must be emptied together, as each entry points into the list.
void ImageCache::clear() {
    entries_.clear();
    ages_.clear();
}

}  // namespace vesk::image
