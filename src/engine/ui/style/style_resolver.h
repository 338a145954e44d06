#pragma once
/// The cascade: which rules of a document's sheets match an element, in what order they apply, how custom
/// properties fill var() references, and which changes start transitions.

#include <vector>

#include "engine/ui/element.h"

namespace vesk::ui {

struct StyleResolution {
    double nowMs = 0;
    bool transitions = true;                     ///< false for an element's very first style
    std::vector<Handle<Element>> customChanged;  ///< to hear customStyleResolved
    std::vector<Handle<Element>> transitioning;  ///< elements that started a transition
    bool layoutChanged = false;
};

/// Resolves `element` and its subtree against its document's sheets, as its parent's style stands.
void resolveSubtree(Element& element, StyleResolution& resolution);

/// Resolves every subtree marked out of date below `root` (root included).
void resolveDirty(Element& root, StyleResolution& resolution);

/// Gives the shown value of an inherited property to the descendants that inherit it, as it transitions.
void passDownInherited(Element& element, StyleProperty p, const StyleValue& value);

/// Whether a change of this property moves boxes (and so needs layout).
bool affectsLayout(StyleProperty p);

}  // namespace vesk::ui
