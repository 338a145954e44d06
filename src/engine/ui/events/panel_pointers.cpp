// The panel's half that turns the input feed into element events: pointers, capture, clicks, hover, keys and text.

#include <algorithm>

#include "engine/ui/element_access.h"
#include "engine/ui/events/picking.h"
#include "engine/ui/events/pointer_state.h"

namespace vesk::ui {

// Documents are tried from last to first, so where two overlap the later one takes the point. Null
// means that no document has a pickable element there.
Element* Panel::pick(Vec2 panelPoint) const {
    for (auto it = documents_.rbegin(); it != documents_.rend(); ++it)
        if (auto* hit = pickTree((*it)->root(), panelPoint)) return hit;
    return nullptr;
}

// Works for a pointer without a record yet by making one. A new capture replaces the former one
// without telling its holder.
void Panel::capturePointer(int pointerId, Element& element) {
    auto& p = pointers_[pointerId];
    if (!p) p = std::make_unique<Pointer>();
    p->capture = Handle<Element>(&element);
}

// With an element given, the capture is dropped only if that element holds it, so a former holder
// cannot release a capture that has since passed to another. Null releases whoever holds it.
void Panel::releasePointer(int pointerId, const Element* element) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    if (!element || it->second->capture.get() == element) it->second->capture.reset();
}

Element* Panel::capturingElement(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second->capture.get();
}

// Only the click is given up: the pointer stays pressed and any capture stays, so Move and Up are
// still delivered.
void Panel::cancelClick(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    it->second->clickAllowed = false;
    // What was pressed no longer is: it loses its pressed look while the gesture goes on elsewhere.
    it->second->downTarget.reset();
    updateStates();
}

// Ends a gesture early. Cancel goes to the capturing element, else to the one pressed; a pointer
// that only hovers has neither and sends nothing.
void Panel::cancelPointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = *it->second;
    Element* target = p.capture ? p.capture.get() : (p.pressed ? p.downTarget.get() : nullptr);
    // The record is cleared before the event goes out, so handlers see the gesture as over, and a
    // nested cancel of the same pointer finds no target and does not send Cancel again.
    p.capture.reset();
    p.pressed = false;
    p.clickAllowed = false;
    p.downTarget.reset();
    if (target) sendTo(*target, PointerEventType::Cancel, p, pointerId, {});
    // Looked up afresh because the handlers may have erased the record. A finger's record ends
    // here; the mouse keeps its own, since it goes on hovering.
    it = pointers_.find(pointerId);
    if (it != pointers_.end() && !it->second->mouse) pointers_.erase(it);
}

void Panel::cancelAllPointers() {
    // The ids are copied first because cancelPointer erases from pointers_, which would break a
    // loop over it. An id that an earlier Cancel handler has already removed is simply not found.
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) cancelPointer(id);
}

void Panel::setFocus(Element* element) {
    Element* old = focus_.get();
    if (old == element) return;
    // Stored before the states and the callback, so code that they run already sees the new focus.
    // Setting the element that has it already returns above, so focusChanged hears only real
    // changes; null clears the focus.
    focus_ = Handle<Element>(element);
    if (old) old->setPseudoState(PseudoState::Focus, false);
    if (element) element->setPseudoState(PseudoState::Focus, true);
    guarded("focus handler", [&] { focusChanged(element); });
}

// Removes this one element from every pointer's record; its descendants are not visited. A capture
// ends in a Cancel, while a press that began here only loses its click, so the gesture may go on
// for others.
void Panel::elementDetaching(Element& element) {
    std::vector<int> cancelled;
    for (auto& [id, p] : pointers_) {
        if (p->capture.get() == &element) cancelled.push_back(id);
        if (p->downTarget.get() == &element) p->clickAllowed = false;
        if (p->over.get() == &element) p->over.reset();
    }
    for (int id : cancelled) cancelPointer(id);
    if (focus_.get() == &element) setFocus(nullptr);
    element.setPseudoState(PseudoState::Hover | PseudoState::Active, false);
}

void Panel::dispatch(PointerEvent& event, Element& target) {
    // The route is fixed before any handler runs, target first and root last, so handlers may
    // rearrange the tree without changing who hears this event. Handles are kept instead of raw
    // pointers so that an element destroyed on the way reads as null and is skipped.
    std::vector<Handle<Element>> path;
    for (Element* e = &target; e; e = e->parent()) path.emplace_back(e);
    event.target = &target;
    // A disabled element hears only that a gesture ended.
    bool always = event.type == PointerEventType::Cancel || event.type == PointerEventType::Leave;
    auto run = [&](Element* e, Phase phase) {
        // False means "carry on": a missing or disabled element is passed over, and the event
        // still reaches the others on the path. This is asked just before each call, so a handler
        // that disables an element silences it for the rest of this event.
        if (!e || (!always && !e->enabledInHierarchy())) return false;
        event.currentTarget = e;
        event.phase = phase;
        ElementAccess::handlers(*e, event.type, phase)(event);
        return event.propagationStopped();
    };
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!run(it->get(), Phase::TrickleDown)) continue;
        // Stopped: the same element's other handlers still run, which at the target include its bubbling ones.
        if (it->get() == &target) run(&target, Phase::BubbleUp);
        return;
    }
    // The path starts at the target, so reading it forwards is the way up: for button, row, root
    // the trickle ran root, row, button, and this runs button, row, root.
    for (auto& h : path)
        if (run(h.get(), Phase::BubbleUp)) return;
}

// Copies what the event needs out of the record before dispatching, so a handler may end the
// pointer, and with it the record, while the event is still travelling.
void Panel::sendTo(Element& target, PointerEventType type, const Pointer& pointer, int pointerId, Vec2 delta) {
    PointerEvent event;
    event.type = type;
    event.pointerId = pointerId;
    event.position = pointer.position;
    event.delta = delta;
    event.timeMs = nowMs_;
    event.mouse = pointer.mouse;
    event.pressed = pointer.pressed;
    event.button = pointer.button;
    dispatch(event, target);
}

void Panel::handlePointer(const PointerInput& input) {
    Vec2 position = toPanel(input.screenPosition);
    auto& slot = pointers_[input.pointerId];
    if (!slot) {
        slot = std::make_unique<Pointer>();
        // A new pointer starts where it is first seen, so its first delta is zero: a finger
        // landing at (40, 60) does not report a jump of (40, 60).
        slot->position = position;
    }
    Pointer* p = slot.get();
    int id = input.pointerId;
    Vec2 delta = position - p->position;
    p->position = position;
    p->mouse = input.mouse;
    p->button = input.button;
    p->inWindow = input.action != PointerAction::Leave;
    // Handlers may end this pointer's record (a cancel); look it up again after each.
    auto pointer = [&]() -> Pointer* {
        auto it = pointers_.find(id);
        return it == pointers_.end() ? nullptr : it->second.get();
    };
    Element* hit = input.action == PointerAction::Leave ? nullptr : pick(position);
    // A capture overrides what lies under the pointer for Down, Move and Up, while hover below
    // keeps following the real hit.
    Element* target = p->capture ? p->capture.get() : hit;

    if (input.action != PointerAction::Down && input.action != PointerAction::Cancel) {
        Element* previous = p->over.get();
        p->over = Handle<Element>(hit);
        if (previous && previous != hit) sendTo(*previous, PointerEventType::Leave, *p, id, delta);
        if (!(p = pointer())) return;
    } else {
        p->over = Handle<Element>(hit);
    }

    switch (input.action) {
        case PointerAction::Down: {
            p->pressed = true;
            p->downTarget = Handle<Element>(target);
            p->downPosition = position;
            p->clickAllowed = target != nullptr && input.button == 0;  // only the primary button clicks
            if (target) sendTo(*target, PointerEventType::Down, *p, id, {});
            break;
        }
        case PointerAction::Move: {
            if (!p->pressed && !p->mouse) break;  // a finger moves only while it touches
            // Measured from where the press began, not along the path, and never granted again
            // within the gesture: with a limit of 10, dragging 12 units away and back gives no
            // click.
            if (p->pressed && glm::length(position - p->downPosition) > settings_.clickMovementLimit)
                p->clickAllowed = false;
            if (target) sendTo(*target, PointerEventType::Move, *p, id, delta);
            break;
        }
        case PointerAction::Up: {
            if (!p->pressed) break;
            p->pressed = false;
            // Checked again because the release may come at a new position with no Move before it.
            if (glm::length(position - p->downPosition) > settings_.clickMovementLimit) p->clickAllowed = false;
            // Both are copied before Up is sent, as its handlers may end the record and the lines
            // below clear it.
            Handle<Element> downTarget = p->downTarget;
            bool click = p->clickAllowed;
            if (target) sendTo(*target, PointerEventType::Up, *p, id, delta);
            if (!(p = pointer())) break;
            // Released only after Up, so the capturing element still receives the end of its
            // gesture.
            p->capture.reset();
            p->downTarget.reset();
            p->clickAllowed = false;
            Element* down = downTarget.get();
            // An Up handler may have destroyed the pressed element or taken it out of this panel;
            // then nothing is clicked.
            if (click && down && down->panel() == this) {
                // The click goes to the innermost element that both the press and the release were on.
                Element* common = pick(position);
                while (common && !common->contains(*down)) common = common->parent();
                // Pressing a button's label and releasing on its icon clicks the button, their
                // nearest shared ancestor. A tree's root, which has no parent, gets no click.
                if (common && common->parent()) sendTo(*common, PointerEventType::Click, *p, id, {});
            }
            if ((p = pointer()) && !p->mouse) pointers_.erase(id);
            break;
        }
        case PointerAction::Cancel: cancelPointer(id); break;
        case PointerAction::Leave: {
            // A pointer that is pressed or captured keeps its record outside the window, so a drag
            // can continue there and still end properly.
            if (!p->pressed && !p->capture) pointers_.erase(id);
            break;
        }
    }
    // A finger that does not touch is gone; only the mouse is remembered between gestures.
    if ((p = pointer()) && !p->mouse && !p->pressed && !p->capture) pointers_.erase(id);
}

void Panel::handle(const InputEvent& event) {
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, PointerInput>) {
                handlePointer(e);
                updateStates();
            } else if constexpr (std::is_same_v<T, KeyInput>) {
                if (e.key == "Escape" || e.key == "AC Back") {  // the phone's Back arrives as AC Back
                    // Fires once per press: repeats are ignored, and the flag, which both keys
                    // share, blocks another call until a key-up. The key still goes on to keyDown
                    // below, repeats included.
                    if (e.down && !e.repeat && !escapeHeld_) {
                        escapeHeld_ = true;
                        guarded("escape handler", [&] { escapePressed(); });
                    } else if (!e.down) {
                        escapeHeld_ = false;
                    }
                }
                if (e.down) {
                    guarded("key handler", [&] { keyDown(e); });
                    // The focus is read after the panel's own keyDown, so if that moved the focus,
                    // the newly focused element gets this same key. Key-ups go to the panel alone.
                    if (auto* f = focus_.get()) guarded("key handler", [&] { f->keyDown(e); });
                } else {
                    guarded("key handler", [&] { keyUp(e); });
                }
            } else if constexpr (std::is_same_v<T, TextInput>) {
                if (auto* f = focus_.get()) guarded("text handler", [&] { f->textInput(e); });
            } else if constexpr (std::is_same_v<T, CompositionInput>) {
                if (auto* f = focus_.get()) guarded("text handler", [&] { f->composition(e); });
            } else if constexpr (std::is_same_v<T, WheelInput>) {
                Vec2 position = toPanel(e.screenPosition);
                // The wheel goes to whatever is under it, regardless of captures, and leaves no
                // trace in the pointer records. Its delta stays in lines and is not converted to
                // panel units.
                if (auto* hit = pick(position)) {
                    PointerEvent wheel;
                    wheel.type = PointerEventType::Wheel;
                    wheel.pointerId = kMousePointer;
                    wheel.position = position;
                    wheel.delta = e.delta;
                    wheel.timeMs = nowMs_;
                    wheel.mouse = true;
                    dispatch(wheel, *hit);
                }
            } else if constexpr (std::is_same_v<T, FocusInput>) {
                if (!e.focused) {
                    // The key-up may go to another window; a flag left set would swallow the next
                    // Escape.
                    escapeHeld_ = false;
                    cancelAllPointers();
                    updateStates();
                }
            }
        },
        event);
}

void Panel::followMouse() {
    // What lies under a resting mouse changes when the boxes move: it hovers the new element and leaves the old.
    auto it = pointers_.find(kMousePointer);
    if (it == pointers_.end() || !it->second->inWindow) return;
    Pointer& p = *it->second;
    Element* hit = pick(p.position);
    Element* previous = p.over.get();
    if (hit == previous) return;
    // Recorded before Leave is sent, so handlers find the new state. The record may be gone
    // afterwards, so p is not used again; updateStates reads the map anew.
    p.over = Handle<Element>(hit);
    if (previous) sendTo(*previous, PointerEventType::Leave, p, kMousePointer, {});
    updateStates();
}

// Rebuilds both sets from all pointers instead of tracking changes, so when two fingers rest on
// one element and one lifts, it keeps its states for the other. Ancestors are included: a hovered
// label makes its button hovered too.
void Panel::updateStates() {
    // Hover: under a mouse in the window, or under a finger that touches; active: where a press began.
    std::vector<Element*> hovered, active;
    for (auto& [id, p] : pointers_) {
        if (p->mouse ? p->inWindow : p->pressed)
            for (Element* e = p->over.get(); e; e = e->parent()) hovered.push_back(e);
        if (p->pressed)
            for (Element* e = p->downTarget.get(); e; e = e->parent()) active.push_back(e);
    }
    auto apply = [](std::vector<Handle<Element>>& was, const std::vector<Element*>& now, PseudoState state) {
        // Only elements absent from the new set are switched off, so one that stays hovered does
        // not flicker off and on. Handles whose element has been destroyed are skipped.
        for (auto& h : was)
            if (h && std::ranges::find(now, h.get()) == now.end()) h->setPseudoState(state, false);
        was.clear();
        for (Element* e : now) {
            e->setPseudoState(state, true);
            was.emplace_back(e);
        }
    };
    apply(hovered_, hovered, PseudoState::Hover);
    apply(active_, active, PseudoState::Active);
}

}  // namespace vesk::ui
