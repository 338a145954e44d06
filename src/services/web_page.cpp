/*
 * Reads HTML in one pass from left to right, without building a tree, into a title and a flat list
 * of text blocks. `parseWebPage` gathers raw text between tags; each block-level tag, opening or
 * closing, ends the running block, which `cleanText` decodes and folds before it is stored. Other
 * tags are skipped, so text around inline markup runs together.
 */
#include "services/web_page.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace vesk::services {

namespace {

using Block = WebPage::Block;

std::string lower(std::string_view s) {
    std::string out(s);
    // Works byte by byte, so the length is unchanged and a position found in the lowered copy also
    // holds in the source. `unsigned char` matters because `std::tolower` is undefined for
    // negative values, which UTF-8 bytes can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Spreads the code over one to four bytes, six bits in each continuation byte: 0x4E2D becomes E4
// B8 AD. Codes from 0x110000 on append nothing.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// Decodes one reference at `text` (after its "&"); gives how many bytes it took, 0 when it is none.
std::size_t reference(std::string_view text, std::string& out) {
    auto end = text.find(';');
    // A far-off semicolon means the "&" is ordinary text. The limit also leaves at most nine
    // decimal or eight hexadecimal digits, which fit 32 bits.
    if (end == std::string_view::npos || end > 10) return 0;
    auto name = text.substr(0, end);
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"},    {"lt", "<"},    {"gt", ">"},    {"quot", "\""}, {"apos", "'"}, {"nbsp", " "},
        {"middot", "·"}, {"ldquo", "“"}, {"rdquo", "”"}, {"mdash", "—"}, {"copy", "©"}};
    for (auto [n, v] : kNamed)
        if (name == n) {
            out += v;
            return end + 1;
        }
    if (name.size() < 2 || name[0] != '#') return 0;
    std::uint32_t code = 0;
    bool hex = name[1] == 'x' || name[1] == 'X';
    auto digits = name.substr(hex ? 2 : 1);
    auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // "#x" without digits and "#12a" are not references; returning 0 with `out` untouched keeps
    // them as written.
    if (error != std::errc() || at != digits.data() + digits.size()) return 0;
    // As a browser reads them: no character, half of a UTF-16 pair or beyond the last is the replacement character.
    constexpr std::uint32_t kReplacement = 0xFFFD, kLastCode = 0x10FFFF, kSurrogates = 0xD800, kSurrogatesEnd = 0xDFFF;
    if (code == 0 || code > kLastCode || (code >= kSurrogates && code <= kSurrogatesEnd)) code = kReplacement;
    appendUtf8(out, code);
    return end + 1;
}

/// Text with its references decoded and its white space folded.
std::string cleanText(std::string_view raw) {
    std::string decoded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&') {
            if (auto used = reference(raw.substr(i + 1), decoded)) {
                // Moves to the semicolon, and the loop's own step passes it. Decoded text is not
                // scanned again, so "&amp;lt;" yields "&lt;".
                i += used;
                continue;
            }
        }
        decoded += raw[i];
    }
    std::string out;
    bool space = false;
    for (char c : decoded) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            // The space is only remembered here and written before the next visible character,
            // which drops leading and trailing runs: " a \n b " becomes "a b".
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

WebPage parseWebPage(std::string_view html) {
    WebPage page;
    Block current;
    std::string text;
    bool inTitle = false;
    auto flush = [&] {
        auto clean = cleanText(text);
        text.clear();
        // Empty text makes no block, so nested tags such as a div around a paragraph leave no
        // blank entries.
        if (clean.empty()) return;
        current.text = clean;
        page.blocks.push_back(current);
    };
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            auto next = html.find('<', i);
            if (next == std::string_view::npos) next = html.size();
            (inTitle ? page.title : text) += html.substr(i, next - i);
            i = next;
            continue;
        }
        // Must come before the general tag case, since a comment may contain ">" and would end too
        // early.
        if (html.substr(i, 4) == "<!--") {
            auto end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        auto close = html.find('>', i);
        if (close == std::string_view::npos) break;
        auto tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        bool ending = !tag.empty() && tag[0] == '/';
        if (ending) tag.remove_prefix(1);
        auto nameEnd = tag.find_first_of(" \t\r\n/");
        auto name = lower(tag.substr(0, nameEnd));
        if (!ending && (name == "script" || name == "style" || name == "noscript" || name == "template")) {
            // Their content is not text; a script never runs.
            auto end = lower(html.substr(i)).find("</" + name);
            i = end == std::string::npos ? html.size() : i + end;
            continue;
        }
        if (name == "title") {
            inTitle = !ending;
            if (ending) page.title = cleanText(page.title);
            continue;
        }
        // The digit test keeps "hr" from counting as a heading.
        const bool heading = name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
        if (heading || name == "p" || name == "li" || name == "div" || name == "br" || name == "tr" ||
            name == "section" || name == "article" || name == "ul" || name == "ol" || name == "table") {
            flush();
            // Resets after closing tags too, so text following a heading's end becomes a
            // paragraph.
            current = Block{};
            if (!ending && heading) {
                current.kind = Block::Kind::Heading;
                current.level = name[1] - '0';
            } else if (!ending && name == "li") {
                current.kind = Block::Kind::Item;
            }
        }
    }
    // Stores text that no block tag followed.
    flush();
    return page;
}

}  // namespace vesk::services
