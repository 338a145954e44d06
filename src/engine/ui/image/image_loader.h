#pragma once
/// Pictures from files: PNG and JPEG as they are, SVG drawn at the size a screen asks for (paths and gradients; no
/// text or filters), and PNG written back, as screenshots and rendered tiles are. Every error names the file.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/image.h"

namespace vesk::image {

/// The size to draw an SVG at, in pixels. The picture keeps its proportions and fits inside, so one side may come
/// out shorter; 0 for a side follows the other, and both 0 take the picture's own size. PNG and JPEG ignore it.
struct PictureSize {
    int width = 0;
    int height = 0;
    friend auto operator<=>(const PictureSize&, const PictureSize&) = default;
};

/// A picture, or what went wrong with it.
struct LoadedImage {
    render::Image image;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Reads a PNG, JPEG or SVG file (told apart by its contents) into straight-alpha RGBA.
LoadedImage loadImage(const std::filesystem::path& file, PictureSize size = {});
/// The same from bytes in memory; `name` is what errors call it.
LoadedImage decodeImage(std::span<const std::uint8_t> bytes, std::string_view name, PictureSize size = {});

/// Writes a picture as PNG; answers the error, or an empty text.
std::string savePng(const render::Image& picture, const std::filesystem::path& file);

/// Pictures already read, by file and size, so that screens that show one picture many times read it once. Holds
/// at most `capacity` pictures and forgets the least recently used; a picture handed out stays valid while held.
class ImageCache {
public:
    static constexpr std::size_t kDefaultCapacity = 64;

    explicit ImageCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    /// The picture, or null with `error` set (when given); a failed read is not kept, so a file put in place later
    /// is found.
    std::shared_ptr<const render::Image> get(const std::filesystem::path& file, PictureSize size = {},
                                             std::string* error = nullptr);
    std::size_t size() const { return entries_.size(); }
    void clear();

private:
    using Key = std::pair<std::string, PictureSize>;
    struct Entry {
        std::shared_ptr<const render::Image> image;
        std::list<Key>::iterator age;
    };
    std::size_t capacity_;
    std::map<Key, Entry> entries_;
    std::list<Key> ages_;  ///< most recently used first
};

}  // namespace vesk::image
