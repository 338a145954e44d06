#include "engine/ui/style/style_resolver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/document.h"
#include "engine/ui/element_access.h"

namespace vesk::ui {

namespace {

struct Match {
    int specificity;
    int order;
    const std::vector<Declaration>* declarations;
};

std::vector<Match> matchingRules(const Element& e) {
    std::vector<Match> matches;
    const Document* doc = e.document();
    if (!doc) return matches;
    int order = 0;
    for (const auto& sheet : doc->styleSheets()) {
        for (const auto& rule : sheet->rules()) {
            int best = -1;
            for (const auto& selector : rule.selectors)
                if (selector.specificity > best && selector.matches(e)) best = selector.specificity;
            if (best >= 0) matches.push_back({best, order, &rule.declarations});
            ++order;
        }
    }
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
    return matches;
}

void applyDeclaration(ComputedStyle& style, const Declaration& d, const Element& e) {
    if (d.property == StyleProperty::Count) return;
    if (d.typed) {
        style.set(d.property, *d.typed);
        return;
    }
    std::string text = d.value;
    if (text.find("var(") != std::string::npos) {
        auto substituted = substituteVariables(text, [&](std::string_view name) { return style.customValue(name); });
        if (!substituted) {
            log::warn("{}: \"{}\" refers to a custom property that is not set", propertyInfo(d.property).name, text);
            return;
        }
        text = std::move(*substituted);
    }
    if (text == "initial") {
        style.set(d.property, initialValue(d.property));
        return;
    }
    auto value = parseValue(d.property, text);
    if (!value) {
        log::warn("{} of {}: malformed value \"{}\"", propertyInfo(d.property).name,
                  e.name().empty() ? e.typeName() : e.name(), text);
        return;
    }
    style.set(d.property, std::move(*value));
}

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
    auto matches = matchingRules(e);
    const auto& inlineStyle = ElementAccess::inlineStyle(e);
    for (const auto& m : matches)
        for (const auto& d : *m.declarations)
            if (d.property == StyleProperty::Count) next.custom()[d.custom] = d.value;
    for (const auto& d : inlineStyle)
        if (d.property == StyleProperty::Count) next.custom()[d.custom] = d.value;
    for (const auto& m : matches)
        for (const auto& d : *m.declarations) applyDeclaration(next, d, e);
    for (const auto& d : inlineStyle) applyDeclaration(next, d, e);

    ElementAccess::resolvedOnce(e) = true;
    ElementAccess::styleDirty(e) = false;
    if (next.custom() != target.custom() || (!hadStyle && !next.custom().empty())) r.customChanged.emplace_back(&e);
    for (std::size_t i = 0; i < kStylePropertyCount && !r.layoutChanged; ++i) {
        auto p = static_cast<StyleProperty>(i);
        if (affectsLayout(p) && !(next.value(p) == target.value(p))) r.layoutChanged = true;
    }
    if (!hadStyle) r.layoutChanged = true;

    ComputedStyle previous = std::move(target);
    target = next;
    if (!hadStyle || !r.transitions || next.display() == Display::None) {
        shown = std::move(next);
        transitions.clear();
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
            if (running != transitions.end()) transitions.erase(running);
            continue;
        }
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
            nextShown.set(p, shown.value(p));
        } else if (running != transitions.end()) {
            nextShown.set(p, shown.value(p));
        }
    }
    shown = std::move(nextShown);
    if (!transitions.empty()) r.transitioning.emplace_back(&e);
}

}  // namespace

bool affectsLayout(StyleProperty p) {
    return static_cast<int>(p) <= static_cast<int>(StyleProperty::BorderBottomWidth) || p == StyleProperty::FontSize ||
           p == StyleProperty::WhiteSpace || p == StyleProperty::Display;
}

void resolveSubtree(Element& element, StyleResolution& resolution) {
    resolveOne(element, resolution);
    for (auto& child : ElementAccess::children(element)) resolveSubtree(*child, resolution);
}

void resolveDirty(Element& root, StyleResolution& resolution) {
    if (ElementAccess::styleDirty(root)) {
        resolveSubtree(root, resolution);
        return;
    }
    for (auto& child : ElementAccess::children(root)) resolveDirty(*child, resolution);
}

}  // namespace vesk::ui
