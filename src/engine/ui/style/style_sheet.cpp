/*
 * Turns sheet text into rules, finds the selectors that could match an element and fills in var()
 * references. Parsing blanks out comments, cuts the text into blocks and hands the two halves of
 * each block to the selector and declaration parsers; errors are thrown as StyleError. Once the
 * rules are in place they are indexed by what the last part of each selector names, so a lookup
 * tests few selectors rather than the whole sheet. Values are checked while parsing, except those
 * with var(), which can only be judged once an element's custom properties are known.
 */
#include "engine/ui/style/style_sheet.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/ui/element.h"

namespace vesk::ui {

namespace {

// The weights add up to one number, so "#ok.primary:hover" weighs 10000 + 100 + 100 = 10200. They
// are not strict tiers: 100 classes weigh as much as one name.
constexpr int kNameWeight = 10000;
constexpr int kClassWeight = 100;
constexpr int kTypeWeight = 1;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool identChar(char c) {
    // Bytes from 0x80 up are accepted so that names may hold UTF-8 letters. The cast keeps
    // negative chars out of isalnum, where they would be undefined.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool matchesCompound(const CompoundSelector& c, const Element& e) {
    if (!c.type.empty() && c.type != "*" && c.type != e.typeName()) return false;
    if (!c.name.empty() && c.name != e.name()) return false;
    for (const auto& cls : c.classes)
        if (!e.hasClass(cls)) return false;
    // Every state asked for must be present, and others may be too: Hover with Focus is 17, which
    // an element in state 19 satisfies and one in state 16 does not.
    return (static_cast<int>(e.pseudoStates()) & static_cast<int>(c.states)) == static_cast<int>(c.states);
}

/// Whether parts[0..=index] match with parts[index] on `e`.
bool matchFrom(const std::vector<CompoundSelector>& parts, std::size_t index, const Element& e) {
    // Matches from right to left, beginning with the element itself, so an element that fails the
    // last part costs no walk up the tree.
    if (!matchesCompound(parts[index], e)) return false;
    if (index == 0) return true;
    auto combinator = parts[index].combinator;
    // For a descendant combinator each ancestor is tried in turn, because the nearest fit may fail
    // further left. In "A > B C", a near B whose parent is not an A is passed over for a farther
    // B. A child combinator allows the direct parent only.
    for (const Element* up = e.parent(); up; up = up->parent()) {
        if (matchFrom(parts, index - 1, *up)) return true;
        if (combinator == CompoundSelector::Combinator::Child) return false;
    }
    return false;
}

}  // namespace

bool Selector::matches(const Element& element) const {
    // A selector without parts matches nothing; the test also keeps size() - 1 from wrapping
    // around.
    return !parts.empty() && matchFrom(parts, parts.size() - 1, element);
}

// Reads compounds and the combinators between them in turn, adding up the specificity on the way.
// "A > .b:hover" gives part A and part .b with Hover, the second marked Child, and weighs 1 + 100
// + 100 = 201.
Selector parseSelector(std::string_view text) {
    Selector selector;
    auto s = trim(text);
    if (s.empty()) throw StyleError("empty selector");
    std::size_t i = 0;
    auto combinator = CompoundSelector::Combinator::Descendant;
    while (i < s.size()) {
        CompoundSelector part;
        part.combinator = combinator;
        // Moves the shared index past the identifier. An empty one is an error, which catches "."
        // or ":" with no name after it.
        auto readIdent = [&] {
            std::size_t start = i;
            while (i < s.size() && identChar(s[i])) ++i;
            if (i == start) throw StyleError(fmt::format("malformed selector \"{}\"", text));
            return std::string(s.substr(start, i - start));
        };
        bool any = false;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '>') {
            any = true;
            char c = s[i];
            if (c == '*') {
                // "*" adds no specificity, as it narrows nothing.
                part.type = "*";
                ++i;
            } else if (c == '.') {
                ++i;
                part.classes.push_back(readIdent());
                selector.specificity += kClassWeight;
            } else if (c == '#') {
                ++i;
                part.name = readIdent();
                selector.specificity += kNameWeight;
            } else if (c == ':') {
                ++i;
                auto state = readIdent();
                auto p = state == "hover"      ? PseudoState::Hover
                         : state == "active"   ? PseudoState::Active
                         : state == "checked"  ? PseudoState::Checked
                         : state == "disabled" ? PseudoState::Disabled
                         : state == "focus"    ? PseudoState::Focus
                                               : PseudoState::None;
                if (p == PseudoState::None) throw StyleError(fmt::format("unknown pseudo-class \":{}\"", state));
                part.states = part.states | p;
                selector.specificity += kClassWeight;
            } else if (identChar(c)) {
                part.type = readIdent();
                selector.specificity += kTypeWeight;
            } else {
                throw StyleError(fmt::format("malformed selector \"{}\"", text));
            }
        }
        // Reached without any text when the selector starts with ">".
        if (!any) throw StyleError(fmt::format("malformed selector \"{}\"", text));
        selector.parts.push_back(std::move(part));
        combinator = CompoundSelector::Combinator::Descendant;
        // Spaces and ">" are read as one run, so "a>b" and "a > b" mean the same; a ">" anywhere
        // in the run makes it Child.
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '>')) {
            if (s[i] == '>') combinator = CompoundSelector::Combinator::Child;
            ++i;
        }
        // The text was trimmed, so only a trailing ">" can leave a combinator with nothing to its
        // right.
        if (i == s.size() && combinator == CompoundSelector::Combinator::Child)
            throw StyleError(fmt::format("malformed selector \"{}\"", text));
    }
    return selector;
}

std::vector<Declaration> parseDeclarations(std::string_view text, std::string_view file, int firstLine) {
    std::vector<Declaration> out;
    int line = firstLine;
    std::size_t i = 0;
    while (i < text.size()) {
        // One declaration runs to the next ';' outside parentheses and quotes.
        std::size_t start = i;
        int depth = 0;
        char quote = 0;
        int startLine = line;
        bool seenText = false;
        for (; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\n') {
                ++line;
                // The start line moves on until the first visible character, so an error names the
                // line of the declaration and not of the blank lines before it.
                if (!seenText) startLine = line;
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                seenText = true;
            }
            // Within quotes only the closing quote counts; semicolons and parentheses there are
            // plain text.
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            } else if (c == ';' && depth == 0) {
                break;
            }
        }
        auto decl = trim(text.substr(start, i - start));
        // Steps over the ';'. After the last declaration this goes one past the end, which the
        // loop condition allows for.
        ++i;
        // Blank pieces are skipped, so a trailing or doubled ';' does no harm.
        if (decl.empty()) continue;
        auto colon = decl.find(':');
        if (colon == std::string_view::npos)
            throw StyleError(fmt::format("{}:{}: expected \"property: value\" in \"{}\"", file, startLine, decl));
        auto name = trim(decl.substr(0, colon));
        auto value = trim(decl.substr(colon + 1));
        if (name.starts_with("--")) {
            // A custom property keeps its raw text and is not checked here, since its type depends
            // on the property that uses it.
            out.push_back({StyleProperty::Count, std::string(name), std::string(value), startLine, std::nullopt});
            continue;
        }
        // A shorthand yields several longhands, each stored as its own declaration with the same
        // line number.
        auto longhands = expandDeclaration(name, value);
        if (!longhands) throw StyleError(fmt::format("{}:{}: unknown property \"{}\"", file, startLine, name));
        for (auto& [prop, text] : *longhands) {
            // A value with var() is checked once its variables are known.
            if (text.find("var(") == std::string::npos && text != "initial" && !parseValue(prop, text))
                throw StyleError(
                    fmt::format("{}:{}: malformed value \"{}\" for property \"{}\"", file, startLine, value, name));
            // The parsed value above served only as a check. The text is kept and parsed again
            // when the declaration is applied.
            out.push_back({prop, {}, std::move(text), startLine, std::nullopt});
        }
    }
    return out;
}

std::shared_ptr<StyleSheet> StyleSheet::parse(std::string_view text, std::string file) {
    auto sheet = std::make_shared<StyleSheet>();
    sheet->file_ = file;
    // Comments become spaces, keeping line breaks so that errors name the right line.
    std::string clean(text);
    for (std::size_t i = 0; i + 1 < clean.size(); ++i) {
        if (clean[i] == '/' && clean[i + 1] == '*') {
            auto end = clean.find("*/", i + 2);
            // An unclosed comment runs to the end of the sheet: end + 2 is then exactly the size.
            if (end == std::string::npos) end = clean.size() - 2;
            for (std::size_t j = i; j < end + 2; ++j)
                if (clean[j] != '\n') clean[j] = ' ';
        }
    }
    int line = 1;
    std::size_t i = 0;
    auto countLines = [&](std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j) line += clean[j] == '\n';
    };
    while (i < clean.size()) {
        auto open = clean.find('{', i);
        if (open == std::string::npos) {
            if (!trim(std::string_view(clean).substr(i)).empty())
                throw StyleError(fmt::format("{}:{}: expected a rule block", file, line));
            break;
        }
        // The first '}' ends the block, so blocks do not nest.
        auto close = clean.find('}', open);
        if (close == std::string::npos) throw StyleError(fmt::format("{}:{}: block is not closed", file, line));
        auto selectorText = std::string_view(clean).substr(i, open - i);
        // The rule starts on the line of its first selector character.
        std::size_t first = i;
        while (first < open && std::isspace(static_cast<unsigned char>(clean[first]))) ++first;
        // Lines are counted in three stretches: up to the selector, up to '{', and up to '}'.
        // parseDeclarations starts from the line of '{' and counts on its own copy, so the block's
        // lines are added here only once.
        countLines(i, first);
        int ruleLine = line;
        StyleRule rule;
        for (const auto& one : splitValue(selectorText, ',')) {
            try {
                rule.selectors.push_back(parseSelector(one));
            } catch (const StyleError& e) {
                // parseSelector does not know where its text came from, so file and line are put
                // in front of its message.
                throw StyleError(fmt::format("{}:{}: {}", file, ruleLine, e.what()));
            }
        }
        for (const auto& selector : rule.selectors)
            for (const auto& part : selector.parts) sheet->usedStates_ = sheet->usedStates_ | part.states;
        if (rule.selectors.empty()) throw StyleError(fmt::format("{}:{}: rule without a selector", file, ruleLine));
        countLines(first, open);
        rule.declarations = parseDeclarations(std::string_view(clean).substr(open + 1, close - open - 1), file, line);
        countLines(open, close);
        sheet->rules_.push_back(std::move(rule));
        i = close + 1;
    }
    // Must follow the loop, as the index stores positions in the finished rule list.
    sheet->index();
    return sheet;
}

void StyleSheet::index() {
    for (std::uint32_t r = 0; r < rules_.size(); ++r) {
        for (std::uint32_t k = 0; k < rules_[r].selectors.size(); ++k) {
            // The last part is the one the element itself must satisfy, so it alone picks the
            // bucket. parseSelector throws rather than return no parts, so back() has something to
            // return.
            const auto& last = rules_[r].selectors[k].parts.back();
            SelectorRef ref{r, k};
            if (!last.name.empty())
                byName_[last.name].push_back(ref);
            else if (!last.classes.empty())
                byClass_[last.classes.front()].push_back(ref);
            else if (!last.type.empty() && last.type != "*")
                byType_[last.type].push_back(ref);
            else
                anyElement_.push_back(ref);
        }
    }
}

void StyleSheet::candidates(const Element& element, std::vector<SelectorRef>& out) const {
    // Appends without clearing `out`. The refs come bucket by bucket, not in sheet order, so
    // callers must sort out precedence themselves.
    auto add = [&](const auto& map, std::string_view key) {
        if (auto it = map.find(key); it != map.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    };
    if (!element.name().empty()) add(byName_, element.name());
    for (const auto& c : element.classes()) add(byClass_, c);
    add(byType_, element.typeName());
    out.insert(out.end(), anyElement_.begin(), anyElement_.end());
}

namespace {

/// Replaces each var() of `value` once; the values put in may hold var() again.
std::optional<std::string> substituteOnce(std::string_view value,
                                          const std::function<const std::string*(std::string_view)>& lookup) {
    std::string out;
    std::size_t i = 0;
    while (true) {
        auto at = value.find("var(", i);
        if (at == std::string_view::npos) {
            out += value.substr(i);
            return out;
        }
        out += value.substr(i, at - i);
        std::size_t j = at + 4;
        int depth = 1;
        // Counts parentheses to find the one that closes this var(, as a fallback may hold its
        // own. Afterwards j is one past it: in "1px var(--c, red)" at is 4 and j is 17, so the
        // inner text is 17 - 4 - 5 = 8 characters, "--c, red".
        for (; j < value.size() && depth > 0; ++j) {
            if (value[j] == '(') ++depth;
            if (value[j] == ')') --depth;
        }
        if (depth != 0) return std::nullopt;
        auto inner = value.substr(at + 4, j - at - 5);
        // Only the first comma separates; the rest belong to the fallback, so "--f, a, b" falls
        // back to "a, b".
        auto comma = inner.find(',');
        auto name = trim(inner.substr(0, comma));
        if (const std::string* found = lookup(name)) {
            out += *found;
        } else if (comma != std::string_view::npos) {
            out += trim(inner.substr(comma + 1));
        } else {
            return std::nullopt;
        }
        i = j;
    }
}

}  // namespace

std::optional<std::string> substituteVariables(std::string_view value,
                                               const std::function<const std::string*(std::string_view)>& lookup) {
    constexpr int kMaxDepth = 8;  // a variable that refers to itself, directly or not, stops here
    std::string text(value);
    // Each round opens one level: with --a as "var(--b)" and --b as "4px", "var(--a)" needs two.
    // Text that still holds var( after eight rounds yields nullopt, just like a missing variable.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        auto next = substituteOnce(text, lookup);
        if (!next) return std::nullopt;
        if (next->find("var(") == std::string::npos) return next;
        text = std::move(*next);
    }
    return std::nullopt;
}

}  // namespace vesk::ui
