/*
 * Gives the toolkit's passes direct, writable access to an element's private state. Each accessor
 * returns a reference to the member itself, not a copy, so a write takes effect at once and
 * nothing else happens with it. A pass that changes a style or a box through here must therefore
 * set the matching dirty flag itself.
 */
#pragma once
/// The toolkit's own passes (style, layout, paint) reach an element's state through this; nothing else should.

#include "engine/ui/element.h"

namespace vesk::ui {

struct ElementAccess {
    static LayoutBoxes& boxes(Element& e) { return e.boxes_; }
    static std::vector<MeasuredSize>& measured(Element& e) { return e.measured_; }
    static std::vector<std::unique_ptr<Element>>& children(Element& e) { return e.children_; }
    static ComputedStyle& target(Element& e) { return e.target_; }
    static ComputedStyle& shown(Element& e) { return e.shown_; }
    static std::vector<Declaration>& inlineStyle(Element& e) { return e.inline_; }
    static std::vector<Transition>& transitions(Element& e) { return e.transitions_; }
    static std::uint64_t& inherits(Element& e) { return e.inherits_; }
    static bool& resolvedOnce(Element& e) { return e.resolvedOnce_; }
    static bool& styleDirty(Element& e) { return e.styleDirty_; }
    static bool& layoutDirty(Element& e) { return e.layoutDirty_; }
    static render::Rect& lastGeometry(Element& e) { return e.lastGeometry_; }
    static bool& geometryToldOnce(Element& e) { return e.geometryToldOnce_; }
    // The enum values are the indices, type first and phase second: Down while bubbling is
    // handlers_[0][1]. Reordering either enum moves the slots, and Count only marks the end of the
    // types.
    static Signal<PointerEvent&>& handlers(Element& e, PointerEventType t, Phase p) {
        return e.handlers_[static_cast<std::size_t>(t)][static_cast<std::size_t>(p)];
    }
    static std::vector<std::unique_ptr<ScheduledItem>>& scheduled(Element& e) { return e.scheduled_; }
    static std::vector<std::unique_ptr<ValueAnimation>>& animations(Element& e) { return e.animations_; }
    static bool& timedTracked(Element& e) { return e.timedTracked_; }
};

}  // namespace vesk::ui
