/*
 * Gives engines without line layout a fallback that breaks text at newlines only, counting code
 * points, not bytes.
 */
#include "engine/ui/text_engine.h"

namespace vesk::ui {

std::vector<TextLineSpan> TextEngine::lines(std::string_view text, const TextStyle& style, float) {
    std::vector<TextLineSpan> out(1);
    std::size_t index = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
        ++index;
        if (c == '\n') {
            // The newline belongs to the line it ends: "ab\ncd" gives first 0, count 3, then first
            // 3, count 2.
            out.back().count = index - out.back().first;
            out.push_back({index, 0, out.back().top + style.fontSize, 0});
        }
    }
    out.back().count = index - out.back().first;
    for (auto& line : out) line.height = style.fontSize;
    return out;
}

}  // namespace vesk::ui
