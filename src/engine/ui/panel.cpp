#include "engine/ui/panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/ui/element_access.h"
#include "engine/ui/layout/flex_layout.h"
#include "engine/ui/paint/painter.h"

namespace vesk::ui {

namespace {

constexpr int kMaxLayoutPasses = 8;  ///< geometry handlers that keep changing the layout stop here
constexpr double kMsPerSecond = 1000.0;

/// Runs a callback of the app's; an exception ends that callback only, and is reported.
template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (...) {
        reportUnhandled(std::current_exception(), where);
    }
}

template <class T>
void pruneDead(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

render::Rect intersect(render::Rect a, render::Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

render::Rect boundOf(const glm::mat3& m, render::Rect r) {
    Vec2 lo(kInfinity), hi(-kInfinity);
    for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.right(), r.y), Vec2(r.right(), r.bottom()), Vec2(r.x, r.bottom())}) {
        Vec2 p(m * glm::vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// The padding box, inside the borders, in the element's own coordinates.
render::Rect paddingBox(const Element& e) {
    const auto& b = e.boxes();
    return {b.border[0], b.border[1], std::max(0.0f, b.rect.width - b.border[0] - b.border[2]),
            std::max(0.0f, b.rect.height - b.border[1] - b.border[3])};
}

bool inside(const Element& e, Vec2 panelPoint) {
    Vec2 local = e.worldToLocal(panelPoint);
    const auto& r = e.boxes().rect;
    return local.x >= 0 && local.y >= 0 && local.x < r.width && local.y < r.height;
}

Element* pickIn(Element& e, Vec2 point) {
    const auto& s = e.style();
    if (s.display() == Display::None) return nullptr;
    if (s.keyword<Overflow>(StyleProperty::Overflow) == Overflow::Hidden && !inside(e, point)) return nullptr;
    auto& children = ElementAccess::children(e);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* hit = pickIn(**it, point)) return hit;
    if (e.pickingMode() == PickingMode::Position && s.visibility() == Visibility::Visible && inside(e, point))
        return &e;
    return nullptr;
}

void paintElement(const Element& e, Painter& painter, const glm::mat3& parentMatrix, float parentOpacity,
                  render::Rect clip, ImageSource* images) {
    const auto& s = e.style();
    if (s.display() == Display::None) return;
    float opacity = parentOpacity * std::clamp(s.opacity(), 0.0f, 1.0f);
    if (opacity <= 0) return;
    glm::mat3 m = parentMatrix * e.localMatrix();
    painter.setTransform(m);
    painter.setClip(clip);
    painter.setOpacity(opacity);
    const auto& b = e.boxes();
    render::Rect box{0, 0, b.rect.width, b.rect.height};
    if (s.visibility() == Visibility::Visible) {
        CornerRadii radii;
        for (std::size_t i = 0; i < 4; ++i) {
            auto p =
                static_cast<StyleProperty>(static_cast<int>(StyleProperty::BorderTopLeftRadius) + static_cast<int>(i));
            radii[i] = s.length(p).resolve(std::min(box.width, box.height)).value_or(0);
        }
        painter.fillRoundedRect(box, radii, s.colour(StyleProperty::BackgroundColor));
        const auto& imagePath = s.url(StyleProperty::BackgroundImage);
        if (!imagePath.empty() && images) {
            if (auto texture = images->texture(imagePath)) {
                render::Rect drawn, uv;
                fitImage(s.keyword<BackgroundSize>(StyleProperty::BackgroundSize),
                         {static_cast<float>(texture.width), static_cast<float>(texture.height)}, paddingBox(e), drawn,
                         uv);
                painter.image(drawn, texture, uv, s.colour(StyleProperty::ImageTint));
            }
        }
        painter.strokeRoundedRect(box, radii, {b.border[0], b.border[1], b.border[2], b.border[3]},
                                  s.colour(StyleProperty::BorderColor));
        e.paintContent(painter);
    }
    render::Rect childClip = clip;
    if (s.keyword<Overflow>(StyleProperty::Overflow) == Overflow::Hidden)
        childClip = intersect(clip, boundOf(m, paddingBox(e)));
    for (std::size_t i = 0; i < e.childCount(); ++i) paintElement(e.child(i), painter, m, opacity, childClip, images);
}

}  // namespace

/// One pointer's state between its events.
struct Panel::Pointer {
    Vec2 position;
    bool pressed = false;
    bool mouse = false;
    bool inWindow = true;
    int button = 0;
    Handle<Element> capture;
    Handle<Element> downTarget;
    Handle<Element> over;  ///< the element under it at its last event
    Vec2 downPosition;
    bool clickAllowed = false;
};

Panel::Panel(PanelSettings settings) : settings_(settings), screen_(settings.referenceSize) {}

Panel::~Panel() {
    pointers_.clear();
    documents_.clear();
}

void Panel::setScreenSize(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    screen_ = pixels;
    float byWidth = std::log(pixels.x / settings_.referenceSize.x);
    float byHeight = std::log(pixels.y / settings_.referenceSize.y);
    scale_ = std::exp(byWidth * (1 - settings_.match) + byHeight * settings_.match);
    layoutDirty_ = true;
}

Document& Panel::addDocument(std::unique_ptr<Document> document) {
    auto& ref = *document;
    if (ref.panel_) throw std::logic_error("document is already on a panel");
    ref.panel_ = this;
    documents_.push_back(std::move(document));
    sortDocuments();
    ref.root_->setPanel(this);
    layoutDirty_ = true;
    return ref;
}

Document& Panel::createDocument(std::string name, int sortingOrder) {
    return addDocument(std::make_unique<Document>(std::move(name), sortingOrder));
}

Document* Panel::findDocument(std::string_view name) const {
    for (const auto& d : documents_)
        if (d->name() == name) return d.get();
    return nullptr;
}

void Panel::sortDocuments() {
    // Insertion sort: equal orders keep the order in which they came.
    for (std::size_t i = 1; i < documents_.size(); ++i)
        for (std::size_t j = i; j > 0 && documents_[j - 1]->sortingOrder() > documents_[j]->sortingOrder(); --j)
            std::swap(documents_[j - 1], documents_[j]);
}

// Frames.

void Panel::update(double deltaSeconds) {
    nowMs_ += std::max(0.0, deltaSeconds) * kMsPerSecond;
    runTimedWork();
    resolveStyles();
    advanceTransitions();
    checkCaptures();
    for (int pass = 0; pass < kMaxLayoutPasses && (layoutDirty_ || styleDirty_); ++pass) {
        resolveStyles();
        if (!layoutDirty_) break;
        layoutPass();
    }
    resolveStyles();
    checkCaptures();
}

void Panel::endFrame() {
    deleteDestroyed();
}

void Panel::runTimedWork() {
    // Items may schedule more or destroy elements while they run; work on a snapshot.
    auto elements = timed_;
    for (auto& handle : elements) {
        Element* e = handle.get();
        if (!e || e->panel() != this) continue;
        auto& scheduled = ElementAccess::scheduled(*e);
        for (std::size_t i = 0; i < scheduled.size(); ++i) {
            ScheduledItem* item = scheduled[i].get();
            Handle<Element> alive(e);
            guarded("scheduled step", [&] { item->step(nowMs_); });
            if (!alive || e->panel() != this) break;
        }
        if (!handle || e->panel() != this) continue;
        std::erase_if(scheduled, [](const auto& item) { return item->done(); });
        auto& animations = ElementAccess::animations(*e);
        for (std::size_t i = 0; i < animations.size(); ++i) {
            ValueAnimation* animation = animations[i].get();
            guarded("value animation", [&] { animation->step(nowMs_); });
            if (!handle || e->panel() != this) break;
        }
        if (!handle || e->panel() != this) continue;
        std::erase_if(animations, [](const auto& a) { return !a->running(); });
    }
    std::erase_if(timed_, [this](const Handle<Element>& h) {
        Element* e = h.get();
        if (!e) return true;
        bool keep =
            e->panel() == this && (!ElementAccess::scheduled(*e).empty() || !ElementAccess::animations(*e).empty());
        if (!keep) ElementAccess::timedTracked(*e) = false;
        return !keep;
    });
}

void Panel::takeResolution(StyleResolution& resolution) {
    if (resolution.layoutChanged) layoutDirty_ = true;
    for (auto& e : resolution.transitioning)
        if (std::ranges::find(transitioning_, e) == transitioning_.end()) transitioning_.push_back(e);
    for (auto& e : resolution.customChanged) customChanged_.push_back(e);
}

void Panel::resolveAttached(Element& element) {
    StyleResolution resolution{nowMs_, true, {}, {}, false};
    resolveSubtree(element, resolution);
    takeResolution(resolution);
}

void Panel::resolveStyles() {
    if (styleDirty_) {
        styleDirty_ = false;
        StyleResolution resolution{nowMs_, true, {}, {}, false};
        for (auto& doc : documents_) resolveDirty(doc->root(), resolution);
        takeResolution(resolution);
    }
    auto told = std::move(customChanged_);
    customChanged_.clear();
    for (auto& e : told)
        if (e) guarded("custom style handler", [&] { e->customStyleResolved(); });
}

void Panel::advanceTransitions() {
    pruneDead(transitioning_);
    std::vector<std::pair<Handle<Element>, StyleProperty>> ended;
    for (auto& handle : transitioning_) {
        auto& e = *handle;
        auto& list = ElementAccess::transitions(e);
        auto& shown = ElementAccess::shown(e);
        for (auto it = list.begin(); it != list.end();) {
            double t = it->durationMs > 0 ? (nowMs_ - it->startMs) / it->durationMs : 1.0;
            if (affectsLayout(it->property)) layoutDirty_ = true;
            if (t >= 1) {
                shown.set(it->property, it->to);
                ended.emplace_back(handle, it->property);
                it = list.erase(it);
                continue;
            }
            shown.set(it->property,
                      t <= 0 ? it->from : blend(it->from, it->to, ease(it->easing, static_cast<float>(t))));
            ++it;
        }
    }
    std::erase_if(transitioning_, [](const Handle<Element>& h) { return ElementAccess::transitions(*h).empty(); });
    for (auto& [e, property] : ended)
        if (e) guarded("transition end handler", [&] { e->transitionEnded(property); });
}

void Panel::layoutPass() {
    layoutDirty_ = false;
    for (auto& doc : documents_) layoutTree(doc->root(), size());
    // Children hear before their parents; elements not displayed hear nothing and keep their last boxes.
    struct Change {
        Handle<Element> element;
        render::Rect before, after;
    };
    std::vector<Change> changes;
    std::function<void(Element&)> collect = [&](Element& e) {
        if (e.style().display() == Display::None) return;
        for (auto& child : ElementAccess::children(e)) collect(*child);
        auto& last = ElementAccess::lastGeometry(e);
        bool& told = ElementAccess::geometryToldOnce(e);
        if (!told || !(last == e.layout())) {
            changes.push_back({Handle<Element>(&e), last, e.layout()});
            last = e.layout();
            told = true;
        }
    };
    for (auto& doc : documents_) collect(doc->root());
    for (auto& c : changes)
        if (c.element) guarded("geometry handler", [&] { c.element->geometryChanged(c.before, c.after); });
}

void Panel::checkCaptures() {
    std::vector<int> lost;
    for (auto& [id, p] : pointers_) {
        Element* e = p->capture.get();
        if (e && (e->panel() != this || !e->visibleInHierarchy())) lost.push_back(id);
    }
    for (int id : lost) cancelPointer(id);
}

void Panel::paint(render::UiDrawList& list) const {
    render::Rect whole{0, 0, size().x, size().y};
    Painter painter(list, images_, text_, whole);
    for (const auto& doc : documents_) paintElement(doc->root(), painter, glm::mat3(1), 1, whole, images_);
}

// Pointers.

Element* Panel::pick(Vec2 panelPoint) const {
    for (auto it = documents_.rbegin(); it != documents_.rend(); ++it)
        if (auto* hit = pickIn((*it)->root(), panelPoint)) return hit;
    return nullptr;
}

void Panel::capturePointer(int pointerId, Element& element) {
    auto& p = pointers_[pointerId];
    if (!p) p = std::make_unique<Pointer>();
    p->capture = Handle<Element>(&element);
}

void Panel::releasePointer(int pointerId, const Element* element) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    if (!element || it->second->capture.get() == element) it->second->capture.reset();
}

Element* Panel::capturingElement(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second->capture.get();
}

void Panel::cancelClick(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    it->second->clickAllowed = false;
    // What was pressed no longer is: it loses its pressed look while the gesture goes on elsewhere.
    it->second->downTarget.reset();
    updateStates();
}

void Panel::cancelPointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = *it->second;
    Element* target = p.capture ? p.capture.get() : (p.pressed ? p.downTarget.get() : nullptr);
    bool wasPressed = p.pressed;
    p.capture.reset();
    p.pressed = false;
    p.clickAllowed = false;
    p.downTarget.reset();
    if (target && (wasPressed || target)) sendTo(*target, PointerEventType::Cancel, p, pointerId, {});
    it = pointers_.find(pointerId);
    if (it != pointers_.end() && !it->second->mouse) pointers_.erase(it);
}

void Panel::cancelAllPointers() {
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) cancelPointer(id);
}

void Panel::setFocus(Element* element) {
    Element* old = focus_.get();
    if (old == element) return;
    focus_ = Handle<Element>(element);
    if (old) old->setPseudoState(PseudoState::Focus, false);
    if (element) element->setPseudoState(PseudoState::Focus, true);
}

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
    std::vector<Handle<Element>> path;
    for (Element* e = &target; e; e = e->parent()) path.emplace_back(e);
    event.target = &target;
    auto run = [&](Element* e, Phase phase) {
        if (!e) return false;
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
    for (auto& h : path)
        if (run(h.get(), Phase::BubbleUp)) return;
}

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
            p->clickAllowed = target != nullptr;
            if (target) sendTo(*target, PointerEventType::Down, *p, id, {});
            break;
        }
        case PointerAction::Move: {
            if (!p->pressed && !p->mouse) break;  // a finger moves only while it touches
            if (p->pressed && glm::length(position - p->downPosition) > settings_.clickMovementLimit)
                p->clickAllowed = false;
            if (target) sendTo(*target, PointerEventType::Move, *p, id, delta);
            break;
        }
        case PointerAction::Up: {
            if (!p->pressed) break;
            p->pressed = false;
            if (glm::length(position - p->downPosition) > settings_.clickMovementLimit) p->clickAllowed = false;
            Handle<Element> downTarget = p->downTarget;
            bool click = p->clickAllowed;
            if (target) sendTo(*target, PointerEventType::Up, *p, id, delta);
            if (!(p = pointer())) break;
            p->capture.reset();
            p->downTarget.reset();
            p->clickAllowed = false;
            Element* down = downTarget.get();
            if (click && down && down->panel() == this) {
                Element* now = pick(position);
                if (now && down->contains(*now)) sendTo(*down, PointerEventType::Click, *p, id, {});
            }
            if ((p = pointer()) && !p->mouse) pointers_.erase(id);
            break;
        }
        case PointerAction::Cancel: cancelPointer(id); break;
        case PointerAction::Leave: {
            if (!p->pressed && !p->capture) pointers_.erase(id);
            break;
        }
    }
}

void Panel::handle(const InputEvent& event) {
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, PointerInput>) {
                handlePointer(e);
                updateStates();
            } else if constexpr (std::is_same_v<T, KeyInput>) {
                if (e.key == "Escape") {
                    if (e.down && !e.repeat && !escapeHeld_) {
                        escapeHeld_ = true;
                        guarded("escape handler", [&] { escapePressed(); });
                    } else if (!e.down) {
                        escapeHeld_ = false;
                    }
                }
                if (e.down) {
                    guarded("key handler", [&] { keyDown(e); });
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
                    escapeHeld_ = false;
                    cancelAllPointers();
                    updateStates();
                }
            }
        },
        event);
}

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
