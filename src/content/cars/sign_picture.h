#pragma once
/// The picture on a car's roof sign: its words in bold red on white, drawn once per text and shared by every car
/// that shows it.

#include <memory>
#include <string>

#include "engine/render/image.h"

namespace vesk::render {
class Texture;
}

namespace vesk::content {

/// The words centred on a white card about three glyphs wide; empty when no font can be found.
render::Image signImage(const std::string& text, int glyphPixels = 96);

/// The sign as a texture; needs a drawing context. The same texture while any car still holds it.
std::shared_ptr<render::Texture> signTexture(const std::string& text);

}  // namespace vesk::content
