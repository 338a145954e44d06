#pragma once
/// Lettering for boards in the world (the item signs), drawn once on the CPU with the UI's fonts.

#include <cstdint>
#include <string_view>

#include "engine/render/image.h"
#include "engine/ui/text/font_library.h"

namespace vesk::content {

struct SignStyle {
    int pixelSize = 96;                ///< px of a character's em
    int padding = 32;                  ///< px of board round the text
    std::uint32_t ink = 0xFFFFFFFF;    ///< RGBA
    std::uint32_t board = 0x2A82E4FF;  ///< RGBA
};

/// One line of text centred on a board; the picture is as wide as the text needs.
render::Image drawSignText(const text::FontLibrary& fonts, std::string_view text, const SignStyle& style = {});

}  // namespace vesk::content
