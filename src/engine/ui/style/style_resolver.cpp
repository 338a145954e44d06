/*
 * Works out the style of an element and its subtree and decides which changes animate. Each
 * element has two styles: the target, which the cascade gives, and the shown one, which lags
 * behind it while transitions run. Resolving goes from parent to child, because an element copies
 * inherited values from its parent's target and then from its parent's shown style. Changes to
 * custom properties, running transitions and the need for layout are gathered in the
 * StyleResolution passed along. The mask of inherited properties written here is what later lets a
 * transitioning value flow down the tree.
 */
#include "engine/ui/style/style_resolver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/document.h"
#include "engine/ui/element_access.h"

namespace vesk::ui {

namespace {

// One matching rule. `declarations` points into the sheet's own rule, so a Match must not outlive
// the sheet or a change to its rules.
struct Match {
    int specificity;
    int order;
    const std::vector<Declaration>* declarations;
};

// Returns the rules in the order to apply them, weakest first, so that a later write wins. An
// element outside a document gets none and is left with inherited and inline values.
std::vector<Match> matchingRules(const Element& e) {
    std::vector<Match> matches;
    const Document* doc = e.document();
    if (!doc) return matches;
    int order = 0;
    std::vector<StyleSheet::SelectorRef> candidates;
    auto collect = [&](const StyleSheet& sheet) {
        candidates.clear();
        sheet.candidates(e, candidates);
        // A rule that matches by several selectors counts once, with the most specific of them.
        std::size_t first = matches.size();
        for (auto [r, k] : candidates) {
            const auto& rule = sheet.rules()[r];
            const auto& selector = rule.selectors[k];
            if (!selector.matches(e)) continue;
            // Rule numbers run on across sheets: after a first sheet of 10 rules, rule 0 of the
            // second has order 10. The order thus identifies a rule and also breaks ties in favour
            // of later sheets.
            int ruleOrder = order + static_cast<int>(r);
            auto same = std::find_if(matches.begin() + static_cast<std::ptrdiff_t>(first), matches.end(),
                                     [&](const Match& m) { return m.order == ruleOrder; });
            if (same == matches.end())
                matches.push_back({selector.specificity, ruleOrder, &rule.declarations});
            else
                same->specificity = std::max(same->specificity, selector.specificity);
        }
        order += static_cast<int>(sheet.rules().size());
    };
    for (const auto& sheet : doc->styleSheets()) collect(*sheet);
    // An element's own sheets style its subtree, and the nearer element's win over the farther's.
    std::vector<const Element*> chain;
    // The chain is gathered from the element upwards and walked in reverse, so nearer sheets get
    // higher orders. That decides only between equal specificities: a farther "#ok" rule (10000)
    // still beats a nearer ".b" rule (100).
    for (const Element* up = &e; up; up = up->parent()) chain.push_back(up);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& sheet : (*it)->styleSheets()) collect(*sheet);
    // No two matches share an order, so the comparison never ties and an unstable sort gives a
    // fixed result.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
    return matches;
}

/// Sets the declared value; false when the declaration could not be applied.
bool applyDeclaration(ComputedStyle& style, const Declaration& d, const Element& e) {
    // Custom properties were already collected by resolveOne, and Count has no slot in the style
    // or bit in the mask.
    if (d.property == StyleProperty::Count) return false;
    if (d.typed) {
        style.set(d.property, *d.typed);
        return true;
    }
    std::string text = d.value;
    if (text.find("var(") != std::string::npos) {
        auto substituted = substituteVariables(text, [&](std::string_view name) { return style.customValue(name); });
        if (!substituted) {
            log::warn("{}: \"{}\" refers to a custom property that is not set", propertyInfo(d.property).name, text);
            return false;
        }
        text = std::move(*substituted);
    }
    // Tested after substitution, so a custom property may itself hold "initial".
    if (text == "initial") {
        style.set(d.property, initialValue(d.property));
        return true;
    }
    auto value = parseValue(d.property, text);
    if (!value) {
        log::warn("{} of {}: malformed value \"{}\"", propertyInfo(d.property).name,
                  e.name().empty() ? e.typeName() : e.name(), text);
        return false;
    }
    style.set(d.property, std::move(*value));
    return true;
}

/// What an element inherits shows as its parent shows it, also while the parent's value transitions.
void showInherited(Element& e) {
    // Reads the parent's shown style, so the parent must have been resolved before its children.
    const Element* parent = e.parent();
    if (!parent) return;
    const auto& up = ElementAccess::shown(const_cast<Element&>(*parent));
    auto& shown = ElementAccess::shown(e);
    const auto& own = ElementAccess::transitions(e);
    for (std::size_t i = 0; i < kStylePropertyCount; ++i) {
        if (!(ElementAccess::inherits(e) & (std::uint64_t{1} << i))) continue;
        auto p = static_cast<StyleProperty>(i);
        // A property with a transition of its own keeps its own animated value. The others follow
        // the parent: while the parent fades from red to blue, the child's target is blue at once
        // but its shown colour is the parent's current mix.
        if (std::ranges::none_of(own, [&](const Transition& t) { return t.property == p; })) shown.set(p, up.value(p));
    }
}

// Builds the new target in `next`, compares it with the old one, then sets the shown style either
// at once or through transitions.
void resolveOne(Element& e, StyleResolution& r) {
    auto& target = ElementAccess::target(e);
    auto& shown = ElementAccess::shown(e);
    auto& transitions = ElementAccess::transitions(e);
    bool hadStyle = ElementAccess::resolvedOnce(e);
    ComputedStyle next;
    if (const Element* parent = e.parent()) {
        const auto& up = ElementAccess::target(const_cast<Element&>(*parent));
        for (std::size_t i = 0; i < kStylePropertyCount; ++i) {
            auto p = static_cast<StyleProperty>(i);
            if (propertyInfo(p).inherited) next.set(p, up.value(p));
        }
        next.custom() = up.custom();
    }
    // Custom properties go in first, over all rules and the inline style, so var() sees the final
    // values whatever the order of declarations. A rule of specificity 1 can use a variable that a
    // rule of specificity 10000 sets.
    auto matches = matchingRules(e);
    const auto& inlineStyle = ElementAccess::inlineStyle(e);
    for (const auto& m : matches)
        for (const auto& d : *m.declarations)
            if (d.property == StyleProperty::Count) next.custom()[d.custom] = d.value;
    for (const auto& d : inlineStyle)
        if (d.property == StyleProperty::Count) next.custom()[d.custom] = d.value;
    // What the element does not declare itself it takes from its parent, transitions included.
    std::uint64_t inherits = 0;
    if (e.parent())
        for (std::size_t i = 0; i < kStylePropertyCount; ++i)
            if (propertyInfo(static_cast<StyleProperty>(i)).inherited) inherits |= std::uint64_t{1} << i;
    auto apply = [&](const Declaration& d) {
        // The bit is cleared only when the declaration took effect. After a malformed value the
        // property keeps what it had, and goes on inheriting if nothing else set it.
        if (applyDeclaration(next, d, e)) inherits &= ~(std::uint64_t{1} << static_cast<std::size_t>(d.property));
    };
    for (const auto& m : matches)
        for (const auto& d : *m.declarations) apply(d);
    // Inline declarations come last and so override every sheet, whatever the specificity.
    for (const auto& d : inlineStyle) apply(d);
    ElementAccess::inherits(e) = inherits;

    ElementAccess::resolvedOnce(e) = true;
    ElementAccess::styleDirty(e) = false;
    // This and the layout check compare with the old target, so both must run before it is
    // replaced below.
    if (next.custom() != target.custom() || (!hadStyle && !next.custom().empty())) r.customChanged.emplace_back(&e);
    for (std::size_t i = 0; i < kStylePropertyCount && !r.layoutChanged; ++i) {
        auto p = static_cast<StyleProperty>(i);
        if (affectsLayout(p) && !(next.value(p) == target.value(p))) r.layoutChanged = true;
    }
    if (!hadStyle) r.layoutChanged = true;

    ComputedStyle previous = std::move(target);
    target = next;
    // A first style, a pass without transitions or a hidden element jumps straight to the target
    // and drops whatever was running.
    if (!hadStyle || !r.transitions || next.display() == Display::None) {
        shown = std::move(next);
        transitions.clear();
        showInherited(e);
        return;
    }

    const auto& properties = next.list(StyleProperty::TransitionProperty);
    const auto& durations = next.times(StyleProperty::TransitionDuration);
    const auto& delays = next.times(StyleProperty::TransitionDelay);
    const auto& timings = next.list(StyleProperty::TransitionTimingFunction);
    ComputedStyle nextShown = next;
    for (std::size_t i = 0; i < kStylePropertyCount; ++i) {
        auto p = static_cast<StyleProperty>(i);
        std::optional<std::size_t> slot;
        for (std::size_t k = 0; k < properties.size(); ++k)
            if (properties[k] == static_cast<int>(p) || properties[k] == kAllProperties) slot = k;
        auto running = std::ranges::find_if(transitions, [&](const Transition& t) { return t.property == p; });
        // Lists shorter than the property list repeat.
        float duration = slot && !durations.empty() ? durations[*slot % durations.size()] : 0;
        bool transitioned = slot && animatable(p) && duration > 0;
        if (!transitioned) {
            // Without a transition the property takes its new value at once, since nextShown began
            // as a copy of `next`.
            if (running != transitions.end()) transitions.erase(running);
            continue;
        }
        // Targets are compared, not shown values, so resolving again midway does not restart a
        // transition whose goal is unchanged. A new goal starts from what is shown: a width on its
        // way from 0 to 100 that turns back at 40 starts from 40.
        if (!(next.value(p) == previous.value(p))) {
            Transition t{
                p,
                shown.value(p),
                next.value(p),
                r.nowMs + (delays.empty() ? 0 : delays[*slot % delays.size()]),
                duration,
                timings.empty() ? TimingFunction::Ease : static_cast<TimingFunction>(timings[*slot % timings.size()])};
            if (running != transitions.end())
                *running = std::move(t);
            else
                transitions.push_back(std::move(t));
            // Holds the current value until the transition advances, which also covers its delay.
            nextShown.set(p, shown.value(p));
        } else if (running != transitions.end()) {
            nextShown.set(p, shown.value(p));
        }
    }
    shown = std::move(nextShown);
    showInherited(e);
    // Transitions still running from an earlier pass count too, so an element can be reported
    // again.
    if (!transitions.empty()) r.transitioning.emplace_back(&e);
}

}  // namespace

void passDownInherited(Element& element, StyleProperty p, const StyleValue& value) {
    auto bit = std::uint64_t{1} << static_cast<std::size_t>(p);
    for (auto& child : ElementAccess::children(element)) {
        // Stops at a child that sets the property itself or animates it. Its descendants follow
        // that child's shown value instead, so the whole branch is left out.
        if (!(ElementAccess::inherits(*child) & bit)) continue;
        auto& own = ElementAccess::transitions(*child);
        if (std::ranges::any_of(own, [&](const Transition& t) { return t.property == p; })) continue;
        ElementAccess::shown(*child).set(p, value);
        passDownInherited(*child, p, value);
    }
}

bool affectsLayout(StyleProperty p) {
    // Relies on the enum's order: whatever stands up to BorderBottomWidth counts as layout. A
    // layout property added after it must be named here.
    return static_cast<int>(p) <= static_cast<int>(StyleProperty::BorderBottomWidth) || p == StyleProperty::FontSize ||
           p == StyleProperty::WhiteSpace || p == StyleProperty::Display || p == StyleProperty::FontWeight ||
           p == StyleProperty::LineHeight || p == StyleProperty::TextOutlineWidth;
}

// The element goes before its children, which read its fresh target and shown styles.
void resolveSubtree(Element& element, StyleResolution& resolution) {
    resolveOne(element, resolution);
    for (auto& child : ElementAccess::children(element)) resolveSubtree(*child, resolution);
}

void resolveDirty(Element& root, StyleResolution& resolution) {
    if (ElementAccess::styleDirty(root)) {
        // One dirty element takes its whole subtree along, since descendants inherit from it and
        // selectors may match through it. resolveOne clears their flags on the way.
        resolveSubtree(root, resolution);
        return;
    }
    // A clean element may still have dirty descendants, so the walk goes on below it.
    for (auto& child : ElementAccess::children(root)) resolveDirty(*child, resolution);
}

}  // namespace vesk::ui
