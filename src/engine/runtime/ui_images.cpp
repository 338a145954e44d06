/*
 * Loads a picture on first request and answers later requests for the same path from a map that
 * owns the textures.
 */
#include "engine/runtime/ui_images.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/ui/image/image_loader.h"

namespace vesk {

render::TextureRef PackagedImages::texture(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second ? it->second->ref() : render::TextureRef{};
    std::unique_ptr<render::Texture> made;
    try {
        auto file = assets::AssetStore::main().resolve(path);
        auto loaded = image::loadImage(file);
        if (loaded.ok())
            made = std::make_unique<render::Texture>(loaded.image);
        else
            log::error("{}", loaded.error);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
    auto ref = made ? made->ref() : render::TextureRef{};
    // Failures are stored too, as null, so a bad path is logged once and not tried again until
    // clear().
    textures_.emplace(std::string(path), std::move(made));
    return ref;
}

}  // namespace vesk
