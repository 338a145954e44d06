/*
 * Keeps the tree of elements and turns changes to it into work for the panel. Setters store the
 * new value and mark style or layout dirty, on the element and on its panel if it has one.
 * Attaching and detaching go through setPanel, which moves a whole subtree at once, resolves its
 * styles and then tells the handlers. Destroyed elements leave the tree immediately but stay alive
 * in a bin until deleteDestroyed runs, so code still running on them keeps a valid object.
 * Geometry is computed on request from the last layout and the shown style.
 */
#include "engine/ui/element.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/ui/document.h"
#include "engine/ui/panel.h"
#include "engine/ui/style/style_resolver.h"

namespace vesk::ui {

namespace {

// Owns what destroy took out of a tree or off a panel, until deleteDestroyed runs.
struct Bin {
    std::vector<std::unique_ptr<Element>> elements;
    std::vector<std::unique_ptr<Document>> documents;
};
Bin& bin() {
    static Bin b;
    return b;
}

/// Calls a signal of the app's; an exception ends that call only, and is reported.
void told(const Signal<>& signal, const char* where) {
    try {
        signal();
    } catch (...) {
        reportUnhandled(std::current_exception(), where);
    }
}

}  // namespace

void binDocument(std::unique_ptr<Document> document) {
    bin().documents.push_back(std::move(document));
}

void deleteDestroyed() {
    // Destructors may destroy more; go on until the bin stays empty.
    while (!bin().elements.empty() || !bin().documents.empty()) {
        // Both lists are moved out first, because a destructor that destroys something pushes into
        // the bin while these are being cleared.
        auto elements = std::move(bin().elements);
        auto documents = std::move(bin().documents);
        // A moved-from vector is valid but not guaranteed empty; the loop condition relies on it
        // being so.
        bin().elements.clear();
        bin().documents.clear();
        elements.clear();
        documents.clear();
    }
}

Element::Element(std::string typeName) : typeName_(std::move(typeName)) {}

Element::~Element() {
    // Children go first, while their parent is still whole.
    children_.clear();
}

void Element::setName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    markStyleDirty();
}

bool Element::hasClass(std::string_view c) const {
    return std::ranges::find(classes_, c) != classes_.end();
}

void Element::addClass(std::string_view c) {
    if (c.empty() || hasClass(c)) return;
    classes_.emplace_back(c);
    markStyleDirty();
}

void Element::removeClass(std::string_view c) {
    auto it = std::ranges::find(classes_, c);
    if (it == classes_.end()) return;
    classes_.erase(it);
    markStyleDirty();
}

void Element::enableClass(std::string_view c, bool on) {
    on ? addClass(c) : removeClass(c);
}

void Element::setPseudoState(PseudoState s, bool on) {
    // Sets or clears only the bits of s: states 0101 with s 0100 turned off become 0001, and the
    // other states stay.
    auto next = static_cast<PseudoState>(on ? static_cast<int>(states_) | static_cast<int>(s)
                                            : static_cast<int>(states_) & ~static_cast<int>(s));
    if (next == states_) return;
    // Stored before the check below, so the state is right for a later restyle even when this
    // change causes none. An element outside any document is always marked dirty.
    states_ = next;
    // Hover and press change often and reach up to the root; restyle only when a sheet looks at them.
    if (auto* doc = document(); doc && !has(doc->usedStates(), s)) return;
    markStyleDirty();
}

bool Element::enabledInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (has(e->states_, PseudoState::Disabled)) return false;
    return true;
}

Element& Element::add(std::unique_ptr<Element> child) {
    return insert(children_.size(), std::move(child));
}

Element& Element::insert(std::size_t index, std::unique_ptr<Element> child) {
    // The child must not be null. The reference is taken now because the pointer is moved away
    // below.
    auto& ref = *child;
    if (child->parent_) throw std::logic_error("element already has a parent");
    child->parent_ = this;
    // An index past the end means the end: 9 among 3 children becomes 3.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(child));
    // The child must already be linked to its parent here, since attaching looks up the document
    // through parent_.
    if (panel_) ref.setPanel(panel_);
    markLayoutDirty();
    return ref;
}

std::unique_ptr<Element> Element::removeFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::ranges::find_if(siblings, [&](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the slot is erased, or the erase would delete this element.
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent_->markLayoutDirty();
    // Cut before the panel is left, so detach handlers of a removed child find no document through
    // it, while panel() still answers.
    parent_ = nullptr;
    if (panel_) setPanel(nullptr);
    return self;
}

void Element::destroy() {
    if (destroyed_) return;
    // Set before anything else runs, so a detach handler that destroys this element again returns
    // at once.
    destroyed_ = true;
    // The work may be running now; it is stopped here and deleted with the element.
    for (auto& item : scheduled_) item->stop();
    for (auto& animation : animations_) animation->stop();
    transitions_.clear();
    if (parent_) {
        bin().elements.push_back(removeFromParent());
    } else if (ownerDocument_) {
        ownerDocument_->destroy();
    } else {
        log::warn("an element without a parent was destroyed; its owner deletes it");
    }
}

void Element::clear() {
    while (!children_.empty()) children_.back()->destroy();
}

std::optional<std::size_t> Element::indexInParent() const {
    if (!parent_) return std::nullopt;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return std::nullopt;
}

bool Element::contains(const Element& other) const {
    for (const Element* e = &other; e; e = e->parent_)
        if (e == this) return true;
    return false;
}

// Only a root knows its document, so this climbs to the top. A subtree that hangs under no
// document's root gives null.
Document* Element::document() const {
    const Element* e = this;
    while (e->parent_) e = e->parent_;
    return e->ownerDocument_;
}

Element* Element::findFirst(const std::function<bool(const Element&)>& test) const {
    for (const auto& c : children_) {
        if (test(*c)) return c.get();
        // The child's whole subtree comes before its next sibling, so a deep match under the first
        // child wins over the second child itself.
        if (auto* found = c->findFirst(test)) return found;
    }
    return nullptr;
}

Element* Element::find(std::string_view name) const {
    return findFirst([&](const Element& e) { return e.name_ == name; });
}

Element* Element::findByTypeName(std::string_view typeName) const {
    return findFirst([&](const Element& e) { return e.typeName_ == typeName; });
}

// visit must not add or remove children in this subtree, since the loops are iterating over those
// lists. Callers that run handlers collect the elements first.
void Element::forEachDescendant(const std::function<void(Element&)>& visit) const {
    for (const auto& c : children_) {
        visit(*c);
        c->forEachDescendant(visit);
    }
}

// Inline style.

void Element::setStyle(std::string_view property, std::string_view value) {
    auto text = std::string(property) + ":" + std::string(value);
    // Parsing finishes before the first declaration is stored, so text that makes it throw leaves
    // the inline style as it was.
    for (auto& d : parseDeclarations(text, "inline style of " + (name_.empty() ? typeName_ : name_), 1)) {
        std::erase_if(inline_, [&](const Declaration& old) {
            // Custom properties all share the value Count, so they are told apart by their names;
            // otherwise setting one would erase the rest.
            return old.property == d.property && (d.property != StyleProperty::Count || old.custom == d.custom);
        });
        inline_.push_back(std::move(d));
    }
    markStyleDirty();
}

void Element::setStyle(StyleProperty p, StyleValue value) {
    // The initial value serves as the model for the kind: a float is refused where the initial
    // value holds a Length. Count is refused because it marks a custom property, which only the
    // text form can name.
    if (p == StyleProperty::Count || value.index() != initialValue(p).index())
        throw StyleError(fmt::format("inline style of {}: a value of the wrong kind for \"{}\"",
                                     name_.empty() ? typeName_ : name_,
                                     p == StyleProperty::Count ? "?" : propertyInfo(p).name));
    // Controls set their pose every frame; the same value again restyles nothing.
    auto held = std::ranges::find_if(inline_, [&](const Declaration& old) { return old.property == p; });
    if (held != inline_.end() && held->typed && *held->typed == value) return;
    std::erase_if(inline_, [&](const Declaration& old) { return old.property == p; });
    inline_.push_back({p, {}, {}, 0, value});
    if (poseOnly(p)) {
        // A new pose of a styled element without a transition of it: inline wins over every rule, so it is the
        // value, and nothing else of the style can change.
        target_.set(p, value);
        shown_.set(p, std::move(value));
        return;
    }
    markStyleDirty();
}

bool Element::poseOnly(StyleProperty p) const {
    if (p != StyleProperty::Rotate && p != StyleProperty::Translate && p != StyleProperty::Scale) return false;
    // While a restyle is pending, the transition lists read below may be out of date, so the
    // resolver has to decide.
    if (!resolvedOnce_ || styleDirty_) return false;
    if (std::ranges::any_of(transitions_, [&](const Transition& t) { return t.property == p; })) return false;
    // As the resolver reads the lists: the last entry that names the property, its duration repeating the list.
    const auto& properties = target_.list(StyleProperty::TransitionProperty);
    const auto& durations = target_.times(StyleProperty::TransitionDuration);
    // The last matching entry decides. With properties {all, rotate} and durations {0, 300},
    // Rotate matches at k = 1 and gets 300, so the answer is false; Translate matches only at k =
    // 0, gets 0 and may be set directly. The modulo repeats a shorter duration list.
    for (std::size_t k = properties.size(); k-- > 0;)
        if (properties[k] == static_cast<int>(p) || properties[k] == kAllProperties)
            return durations.empty() || durations[k % durations.size()] <= 0;
    return true;
}
void Element::setStyle(StyleProperty p, Length value) {
    setStyle(p, StyleValue(value));
}
void Element::setStyle(StyleProperty p, float value) {
    setStyle(p, StyleValue(value));
}
void Element::setStyle(StyleProperty p, Colour value) {
    setStyle(p, StyleValue(value));
}

std::optional<StyleValue> Element::inlineStyle(StyleProperty p) const {
    for (const auto& d : inline_) {
        if (d.property != p) continue;
        // Values set by type are returned as they are; values set as text are parsed on each call.
        if (d.typed) return d.typed;
        return parseValue(p, d.value);
    }
    return std::nullopt;
}

void Element::clearStyle(StyleProperty p) {
    if (std::erase_if(inline_, [&](const Declaration& d) { return d.property == p; })) markStyleDirty();
}

void Element::clearInlineStyle() {
    if (inline_.empty()) return;
    inline_.clear();
    markStyleDirty();
}

void Element::addStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (!sheet || std::ranges::find(sheets_, sheet) != sheets_.end()) return;
    // Without a document the states are noted later, in attachedToPanel. If they were not noted,
    // setPseudoState would skip restyles that this sheet needs.
    if (auto* doc = document()) doc->noteStates(sheet->usedStates());
    sheets_.push_back(std::move(sheet));
    markStyleDirty();
}

void Element::removeStyleSheet(const StyleSheet& sheet) {
    // The states the sheet selected on stay noted in the document, which costs at most a needless
    // restyle.
    if (std::erase_if(sheets_, [&](const auto& s) { return s.get() == &sheet; })) markStyleDirty();
}

std::optional<Colour> Element::customColour(std::string_view name) const {
    auto* v = customProperty(name);
    return v ? parseColour(*v) : std::nullopt;
}

std::optional<float> Element::customNumber(std::string_view name) const {
    auto* v = customProperty(name);
    if (!v) return std::nullopt;
    auto l = parseLength(*v);
    // Only a length in Px counts as a number; any other unit gives nullopt, as unreadable text
    // does.
    if (!l || l->unit != LengthUnit::Px) return std::nullopt;
    return l->value;
}

void Element::markStyleDirty() {
    styleDirty_ = true;
    if (panel_) panel_->styleDirty_ = true;
}

void Element::markLayoutDirty() {
    layoutDirty_ = true;
    if (panel_) panel_->layoutDirty_ = true;
}

// Geometry.

render::Rect Element::contentRect() const {
    const auto& b = boxes_;
    float left = b.padding[0] + b.border[0], top = b.padding[1] + b.border[1];
    // With width 100, padding 10 and border 2 on both sides, left is 12 and the width 100 - 12 -
    // 10 - 2 = 76. A box smaller than its padding and border gives 0, not a negative size.
    return {left, top, std::max(0.0f, b.rect.width - left - b.padding[2] - b.border[2]),
            std::max(0.0f, b.rect.height - top - b.padding[3] - b.border[3])};
}

glm::mat3 Element::worldMatrix() const {
    // Multiplies up to the root on every call and caches nothing, so take the matrix once when
    // mapping several points.
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::mat3 Element::localMatrix() const {
    const auto& s = shown_;
    Vec2 size{boxes_.rect.width, boxes_.rect.height};
    auto origin = s.pair(StyleProperty::TransformOrigin);
    auto translate = s.pair(StyleProperty::Translate);
    // Lengths are resolved against the element's own border box; one that resolves to nothing
    // counts as 0.
    Vec2 o{origin.x.resolve(size.x).value_or(0), origin.y.resolve(size.y).value_or(0)};
    Vec2 t{translate.x.resolve(size.x).value_or(0), translate.y.resolve(size.y).value_or(0)};
    float angle = s.number(StyleProperty::Rotate) * kDegToRad;
    Vec2 sc = s.scale();
    float c = std::cos(angle), sn = std::sin(angle);
    // position * translate * rotate * scale about the origin; y points down, so a positive angle turns clockwise
    glm::mat3 m(1);
    m[0] = glm::vec3(c * sc.x, sn * sc.x, 0);
    m[1] = glm::vec3(-sn * sc.y, c * sc.y, 0);
    // Keeps the origin in place under rotation and scale. A 100 by 50 box at (10, 20) with origin
    // (50, 25) and scale 2 gets (10, 20) + (50, 25) - (100, 50) = (-40, -5), so the origin still
    // lands on (60, 45).
    Vec2 offset = Vec2(boxes_.rect.x, boxes_.rect.y) + o + t - Vec2(m * glm::vec3(o, 0));
    m[2] = glm::vec3(offset, 1);
    return m;
}

Vec2 Element::localToWorld(Vec2 local) const {
    return Vec2(worldMatrix() * glm::vec3(local, 1));
}

Vec2 Element::worldToLocal(Vec2 world) const {
    return Vec2(glm::inverse(worldMatrix()) * glm::vec3(world, 1));
}

render::Rect Element::worldBound() const {
    auto m = worldMatrix();
    Vec2 lo(kInfinity), hi(-kInfinity);
    // All four corners are needed, since rotation can make any of them the extreme: a 100 by 50
    // box turned by 90 degrees has a bound 50 wide and 100 high.
    for (Vec2 corner : {Vec2(0, 0), Vec2(boxes_.rect.width, 0), Vec2(boxes_.rect.width, boxes_.rect.height),
                        Vec2(0, boxes_.rect.height)}) {
        Vec2 p(m * glm::vec3(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Element::displayedInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (e->shown_.display() == Display::None) return false;
    return true;
}

bool Element::visibleInHierarchy() const {
    // Display is checked through all ancestors, but visibility is read from this element's own
    // shown style alone.
    return displayedInHierarchy() && shown_.visibility() == Visibility::Visible;
}

// Events.

Connection Element::on(PointerEventType type, PointerHandler handler, Phase phase) {
    // A handler that throws is reported; the event goes on to the others.
    return handlers_[static_cast<std::size_t>(type)][static_cast<std::size_t>(phase)].connect(
        [handler = std::move(handler)](PointerEvent& event) {
            try {
                handler(event);
            } catch (...) {
                reportUnhandled(std::current_exception(), "pointer handler");
            }
        });
}

void Element::capturePointer(int pointerId) {
    if (panel_) panel_->capturePointer(pointerId, *this);
}

void Element::releasePointer(int pointerId) {
    if (panel_) panel_->releasePointer(pointerId, this);
}

bool Element::hasPointerCapture(int pointerId) const {
    return panel_ && panel_->capturingElement(pointerId) == this;
}

void Element::focus() {
    if (panel_) panel_->setFocus(this);
}

void Element::blur() {
    // Checked first, so that blurring an element without focus does not take the focus from
    // another one.
    if (panel_ && focused()) panel_->setFocus(nullptr);
}

bool Element::focused() const {
    return panel_ && panel_->focusedElement() == this;
}

Vec2 PointerEvent::localPosition() const {
    // With no current target the position stays in panel units.
    return currentTarget ? currentTarget->worldToLocal(position) : position;
}

// Timed work.

Handle<ScheduledItem> Element::schedule(std::function<void()> work, double delayMs, double intervalMs) {
    auto item = std::make_unique<ScheduledItem>(std::move(work), delayMs, intervalMs);
    Handle<ScheduledItem> handle(item.get());
    if (panel_) {
        // On a panel the delay counts from now: 100 ms scheduled at 5000 is due at 5100. Off a
        // panel it starts counting in attachedToPanel.
        item->start(panel_->timeMs());
        // The flag keeps the element from being tracked twice when it gets several items or
        // animations.
        if (!timedTracked_) {
            timedTracked_ = true;
            panel_->track(*this);
        }
    }
    scheduled_.push_back(std::move(item));
    return handle;
}

Handle<ValueAnimation> Element::startAnimation(double durationMs, TimingFunction easing,
                                               std::function<void(float)> step) {
    auto animation = std::make_unique<ValueAnimation>(durationMs, easing, std::move(step));
    Handle<ValueAnimation> handle(animation.get());
    if (panel_) {
        // Fixes the start time now, so the time until the first step already counts towards the
        // duration.
        animation->start(panel_->timeMs());
        if (!timedTracked_) {
            timedTracked_ = true;
            panel_->track(*this);
        }
    }
    animations_.push_back(std::move(animation));
    return handle;
}

// Hooks for subclasses.

std::optional<Vec2> Element::measureContent(float) const {
    return std::nullopt;
}

void Element::paintContent(Painter&) const {}

bool Element::setAttribute(std::string_view name, std::string_view value) {
    if (name == "name") {
        setName(std::string(value));
    } else if (name == "class") {
        // Adds to the classes the element already has; none are removed.
        for (const auto& c : splitValue(value)) addClass(c);
    } else if (name == "style") {
        auto text = std::string(value);
        // Each declaration goes through setStyle, so a later one for the same property replaces an
        // earlier one.
        for (auto& d : parseDeclarations(text, "style attribute", 1)) {
            if (d.property == StyleProperty::Count)
                setStyle(d.custom, d.value);
            else
                setStyle(propertyInfo(d.property).name, d.value);
        }
    } else if (name == "picking-mode") {
        if (value == "ignore" || value == "Ignore")
            picking_ = PickingMode::Ignore;
        else if (value == "position" || value == "Position")
            picking_ = PickingMode::Position;
        else
            throw StyleError(fmt::format("picking-mode must be position or ignore, not \"{}\"", value));
    } else if (name == "enabled") {
        // Anything but exactly "false" enables the element, an empty value included.
        setEnabled(value != "false");
    } else {
        return false;
    }
    return true;
}

// Panel membership.

void Element::setPanel(Panel* panel) {
    if (panel == panel_) return;
    // Runs while panel_ still points to the old panel, which has to be told and which detach
    // handlers may ask for.
    if (panel_) detachingFromPanel();
    // Collected up front because the handlers called below may change the tree.
    std::vector<Element*> subtree{this};
    forEachDescendant([&](Element& e) { subtree.push_back(&e); });
    // The whole subtree gets the new pointer before any hook runs, so none sees a half-attached
    // tree.
    for (auto* e : subtree) e->panel_ = panel;
    if (panel) {
        for (auto* e : subtree) e->attachedToPanel();
        // Styles now, so that a class added before the next frame starts a transition from them, and one added
        // while detached starts from the style the element left with.
        panel->resolveAttached(*this);
        markLayoutDirty();
        // Told last, when styles are resolved. A handler may destroy an element of the list,
        // because the bin keeps it alive and the pointers stay valid.
        for (auto* e : subtree) told(e->attached, "attach handler");
    }
}

void Element::attachedToPanel() {
    if (auto* doc = document())
        for (const auto& sheet : sheets_) doc->noteStates(sheet->usedStates());
    // Does nothing for items that were started before, so time spent off the panel counts. One due
    // at 3000 that comes back at 4000 runs at its next step.
    for (auto& item : scheduled_) item->start(panel_->timeMs());
    for (auto& animation : animations_) animation->start(panel_->timeMs());
    if ((!scheduled_.empty() || !animations_.empty()) && !timedTracked_) {
        timedTracked_ = true;
        panel_->track(*this);
    }
}

void Element::detachingFromPanel() {
    std::vector<Element*> subtree{this};
    forEachDescendant([&](Element& e) { subtree.push_back(&e); });
    // The panel hears of the whole subtree before the first detach handler runs.
    for (auto* e : subtree) panel_->elementDetaching(*e);
    for (auto* e : subtree) told(e->detached, "detach handler");
}

}  // namespace vesk::ui
