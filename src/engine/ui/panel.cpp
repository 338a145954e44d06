/*
 * Runs a panel frame by frame: update moves the clock, runs timed work, resolves styles, advances
 * transitions and lays out until nothing changes or the pass limit is reached; paint draws the
 * documents in sorting order. Two dirty flags tie the steps together, and both are cleared before
 * their work starts, so that a change made meanwhile is seen by a later pass. Handlers may destroy
 * elements, so lists hold handles that are tested again after outside code has run.
 */
#include "engine/ui/panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/ui/element_access.h"
#include "engine/ui/events/picking.h"
#include "engine/ui/events/pointer_state.h"
#include "engine/ui/layout/flex_layout.h"
#include "engine/ui/paint/paint_tree.h"

namespace vesk::ui {

namespace {

constexpr int kMaxLayoutPasses = 8;  ///< geometry handlers that keep changing the layout stop here
constexpr double kMsPerSecond = 1000.0;

template <class T>
void pruneDead(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

Panel::Panel(PanelSettings settings) : settings_(settings), screen_(settings.referenceSize) {}

// Empties both lists while the panel's other members still exist, pointers first because they hold
// handles to elements in the documents.
Panel::~Panel() {
    pointers_.clear();
    documents_.clear();
}

void Panel::setScreenSize(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    screen_ = pixels;
    // Blending logarithms weighs the two ratios as factors: a screen 4 times the reference width
    // and 1 times its height, at match 0.5, gives a scale of 2, where a plain mean would give 2.5.
    float byWidth = std::log(pixels.x / settings_.referenceSize.x);
    float byHeight = std::log(pixels.y / settings_.referenceSize.y);
    float match = std::clamp(settings_.match, 0.0f, 1.0f);
    scale_ = std::exp(byWidth * (1 - match) + byHeight * match);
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
    bool laidOut = false;
    for (int pass = 0; pass < kMaxLayoutPasses && (layoutDirty_ || styleDirty_); ++pass) {
        // Styles go first because they may mark the layout dirty; if it is still clean afterwards,
        // the loop ends without a layout pass.
        resolveStyles();
        if (!layoutDirty_) break;
        layoutPass();
        laidOut = true;
    }
    if (laidOut) followMouse();
    resolveStyles();
    if (layoutDirty_)
        log::warn("the UI's layout did not settle in {} passes; geometry handlers keep changing it", kMaxLayoutPasses);
    // Checked again because layout handlers may have hidden or removed an element holding a
    // pointer.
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
        // Indexed, with the size read again at every turn, since a step may add items and move the
        // vector's storage. Finished items go after the loop, so that indices hold while callbacks
        // run.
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
        // The mark follows membership of timed_, so it is cleared as the element leaves the list.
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

// Resolves a whole subtree at once, whatever the dirty flag says; handlers for changed custom
// styles wait for the next resolveStyles.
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
    // Taken out of the member first, so a handler that queues more leaves it for the next call.
    // This runs even when no style is dirty, since resolveAttached may have queued elements.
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
            // With a start at 1000 ms, a length of 200 and a clock at 1050, t is 0.25. A length of
            // 0 finishes at once, and t below 0 holds the from value until the start comes.
            double t = it->durationMs > 0 ? (nowMs_ - it->startMs) / it->durationMs : 1.0;
            if (affectsLayout(it->property)) layoutDirty_ = true;
            bool done = t >= 1;
            shown.set(it->property, done     ? it->to
                                    : t <= 0 ? it->from
                                             : blend(it->from, it->to, ease(it->easing, static_cast<float>(t))));
            if (propertyInfo(it->property).inherited) passDownInherited(e, it->property, shown.value(it->property));
            if (done) {
                ended.emplace_back(handle, it->property);
                it = list.erase(it);
                continue;
            }
            ++it;
        }
    }
    std::erase_if(transitioning_, [](const Handle<Element>& h) { return ElementAccess::transitions(*h).empty(); });
    // End handlers wait until the lists are no longer being walked, as they may start transitions
    // or destroy elements.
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
        // The told flag makes an element hear its first geometry even when it equals the stored
        // default.
        if (!told || !(last == e.layout())) {
            changes.push_back({Handle<Element>(&e), last, e.layout()});
            last = e.layout();
            told = true;
        }
    };
    for (auto& doc : documents_) collect(doc->root());
    // Called after the walk is over, so a handler can change the tree; an element destroyed by an
    // earlier handler is passed over.
    for (auto& c : changes)
        if (c.element) guarded("geometry handler", [&] { c.element->geometryChanged(c.before, c.after); });
}

void Panel::checkCaptures() {
    // Ids are gathered first so that cancelPointer does not run while the map is being walked.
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
    // Later documents are painted over earlier ones, which puts the highest sorting order on top.
    for (const auto& doc : documents_) paintTree(doc->root(), painter, whole, images_);
}

}  // namespace vesk::ui
