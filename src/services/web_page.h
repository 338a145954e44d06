#pragma once
/// A fetched web page as the in-app web view shows it: its title, headings, paragraphs and list items as plain
/// text. Scripts, styles and every other markup are dropped; nothing of the page runs.

#include <string>
#include <string_view>
#include <vector>

namespace vesk::services {

struct WebPage {
    struct Block {
        enum class Kind { Heading, Paragraph, Item };
        Kind kind = Kind::Paragraph;
        int level = 0;  ///< 1 to 6 for a heading
        std::string text;
        friend bool operator==(const Block&, const Block&) = default;
    };
    std::string title;
    std::vector<Block> blocks;
};

/// Reads the text of an HTML page. Runs of white space become one space; the common character references
/// ("&amp;", "&#21271;", "&#x4E2D;") are decoded.
WebPage parseWebPage(std::string_view html);

}  // namespace vesk::services
