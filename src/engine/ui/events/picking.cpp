/*
 * Finds the element under a point by walking the tree depth first, children in reverse order and
 * before their parent, so the topmost match wins.
 */
#include "engine/ui/events/picking.h"

#include "engine/ui/element_access.h"

namespace vesk::ui {

namespace {

bool inside(const Element& e, Vec2 panelPoint) {
    Vec2 local = e.worldToLocal(panelPoint);
    const auto& r = e.boxes().rect;
    // Right and bottom edges are excluded, so of two boxes that touch, only one takes the shared
    // edge.
    return local.x >= 0 && local.y >= 0 && local.x < r.width && local.y < r.height;
}

Element* pickIn(Element& e, Vec2 point) {
    const auto& s = e.style();
    if (s.display() == Display::None) return nullptr;
    // Without clipping, children outside this box can still be hit.
    if (s.keyword<Overflow>(StyleProperty::Overflow) == Overflow::Hidden && !inside(e, point)) return nullptr;
    auto& children = ElementAccess::children(e);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* hit = pickIn(**it, point)) return hit;
    // Visibility and picking mode rule out this element alone; its children were already tried.
    if (e.pickingMode() == PickingMode::Position && s.visibility() == Visibility::Visible && inside(e, point))
        return &e;
    return nullptr;
}

}  // namespace

Element* pickTree(Element& root, Vec2 panelPoint) {
    return pickIn(root, panelPoint);
}

}  // namespace vesk::ui
