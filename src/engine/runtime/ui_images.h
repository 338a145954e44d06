#pragma once
/// The UI's packaged pictures as textures: a path under the asset folder ("images/wheel.svg"), read once and kept.
/// SVG pictures are drawn at the size asked, or at their own.

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/image_source.h"

namespace vesk {

class PackagedImages : public ui::ImageSource {
public:
    render::TextureRef texture(std::string_view path) override;
    /// Forgets every texture (a change of scene that frees its pictures).
    void clear() { textures_.clear(); }

private:
    std::map<std::string, std::unique_ptr<render::Texture>, std::less<>> textures_;
};

}  // namespace vesk
