#pragma once
/// Style sheets: rules of selectors and declarations, read from the sheet text that `assets/ui/*.css` holds.
/// Selectors take a type, `#name`, `.class` and the pseudo-classes :hover, :active, :checked, :disabled and
/// :focus, joined by descendant (space) and child (>) combinators; a rule may list several, split by commas.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/style/style_property.h"

namespace vesk::ui {

class Element;

/// States an element is in, which pseudo-classes select.
enum class PseudoState : std::uint8_t {
    None = 0,
    Hover = 1,
    Active = 2,
    Checked = 4,
    Disabled = 8,
    Focus = 16,
};
constexpr PseudoState operator|(PseudoState a, PseudoState b) {
    return static_cast<PseudoState>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool has(PseudoState set, PseudoState s) {
    return (static_cast<int>(set) & static_cast<int>(s)) != 0;
}

/// One element's part of a selector: `Button.primary#ok:hover`.
struct CompoundSelector {
    std::string type;  ///< empty or "*" for any
    std::string name;
    std::vector<std::string> classes;
    PseudoState states = PseudoState::None;
    enum class Combinator : std::uint8_t { Descendant, Child } combinator = Combinator::Descendant;  ///< to the left
};

struct Selector {
    std::vector<CompoundSelector> parts;  ///< left to right
    int specificity = 0;                  ///< names * 10000 + classes and states * 100 + types
    bool matches(const Element& element) const;
};

/// A declaration after shorthands were expanded; `value` may still hold var() references.
struct Declaration {
    StyleProperty property = StyleProperty::Count;  ///< Count for a custom property
    std::string custom;                             ///< "--name" for a custom property
    std::string value;
    int line = 0;
    std::optional<StyleValue> typed;  ///< an inline value set from code rather than text
};

struct StyleRule {
    std::vector<Selector> selectors;
    std::vector<Declaration> declarations;
};

/// A malformed sheet or document: names the file, the line and the field.
class StyleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StyleSheet {
public:
    /// Parses sheet text; `file` names it in errors. Throws `StyleError` on an unknown property, a malformed value or
    /// selector, or an unclosed block.
    static std::shared_ptr<StyleSheet> parse(std::string_view text, std::string file = "<inline>");

    const std::string& file() const { return file_; }
    const std::vector<StyleRule>& rules() const { return rules_; }
    /// The pseudo-classes some selector of the sheet asks for.
    PseudoState usedStates() const { return usedStates_; }

    /// A selector by its place: rules()[rule].selectors[selector].
    struct SelectorRef {
        std::uint32_t rule, selector;
    };
    /// The selectors that may match `element`: those whose last part names its name, one of its classes or its
    /// type, and those that name none of them. Each is still to be matched.
    void candidates(const Element& element, std::vector<SelectorRef>& out) const;

private:
    void index();

    std::string file_;
    PseudoState usedStates_ = PseudoState::None;
    std::vector<StyleRule> rules_;
    std::map<std::string, std::vector<SelectorRef>, std::less<>> byName_, byClass_, byType_;
    std::vector<SelectorRef> anyElement_;
};

/// Parses one selector ("A > .b:hover"); throws `StyleError` when malformed.
Selector parseSelector(std::string_view text);

/// Parses "width: 10px; color: red" into declarations (for inline styles and sheet blocks). Throws `StyleError`.
std::vector<Declaration> parseDeclarations(std::string_view text, std::string_view file, int firstLine);

/// Replaces var(--name, fallback) references by the custom properties' values; nullopt when one is missing and has
/// no fallback.
std::optional<std::string> substituteVariables(std::string_view value,
                                               const std::function<const std::string*(std::string_view)>& lookup);

}  // namespace vesk::ui
