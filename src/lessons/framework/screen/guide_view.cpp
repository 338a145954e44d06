/*
 * Plays a pointing ring over a control and recycles finished rings. A request goes from the pool
 * to an idle or new ring, waits there until the ring is initialised, then runs a press step and a
 * grow-and-fade step. When the fade completes, the ring's callback hands it back to the pool,
 * which resets it and keeps it for the next request. Rings and pool refer to each other through
 * handles, so either may go first.
 */
#include "lessons/framework/screen/guide_view.h"

#include "engine/core/log.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

using ui::StyleProperty;

namespace {
// Only the space reserved up front, not a limit: finished() adds rings beyond it.
constexpr std::size_t kPoolCapacity = 2;
}

GuideView::GuideView() : ElementBase(true, false, "GuideView") {
    addClass(RootUSS);
    setStyle("position", "absolute");
    setPickingMode(ui::PickingMode::Ignore);
    controls::show(*this, false);
}

// Plays the request that ShowOn() put aside. The handle is empty if the target went away
// meanwhile, and then nothing is played.
void GuideView::Init() {
    ElementBase::Init();
    if (auto* ve = itemToShowOn_.get()) show(*ve);
    itemToShowOn_.reset();
}

void GuideView::ShowOn(ui::Element* ve) {
    if (!ve) {
        log::info("ve is null.");
        return;
    }
    if (IsInited()) {
        show(*ve);
        return;
    }
    // One target is held at a time, so a later call before Init() replaces the earlier one.
    itemToShowOn_ = Handle<ui::Element>(ve);
    // A ring shown for none lays itself out first, unseen.
    setStyle(StyleProperty::Opacity, 0.0f);
    controls::show(*this, true);
}

// Centres the ring using its own laid-out size, which is why it has to wait for Init(). A target
// centred at (400, 300) in the parent's space and a ring 100 by 100 give left 350 and top 250. The
// ring then shrinks to 0.8 in 150 ms and grows to 3 in another 600 ms, 750 ms in all.
void GuideView::show(ui::Element& ve) {
    stopAnimations();
    controls::show(*this, true);
    setStyle(StyleProperty::Opacity, 1.0f);
    auto* p = parent();
    if (!p) return;
    auto bound = ve.worldBound();
    Vec2 centre = p->worldToLocal(Vec2{bound.x + bound.width / 2, bound.y + bound.height / 2});
    auto size = layout();
    setStyle(StyleProperty::Left, ui::Length::px(centre.x - size.width / 2));
    setStyle(StyleProperty::Top, ui::Length::px(centre.y - size.height / 2));
    controls::setScale(*this, 1);
    Handle<GuideView> self(this);
    // Uses the handle unchecked, so the ring must be alive at the call: the first call is made
    // from the ring itself, the second after a null check.
    auto scaleTo = [self](float from, float to, double ms, ui::TimingFunction easing) {
        return self->animate<float>(
            from, to, ms,
            [self](const float& s) {
                if (auto* v = self.get()) controls::setScale(*v, s);
            },
            easing);
    };
    scaleAnim_ = scaleTo(1, kPressedScale, kPressMs, ui::TimingFunction::Linear);
    grow_ = schedule(
        [self, scaleTo] {
            auto* v = self.get();
            if (!v) return;
            v->stopAnimations();
            // Starts from the scale actually reached, so the ring does not jump if the press step
            // ended a little off 0.8.
            v->scaleAnim_ = scaleTo(controls::scaleOf(*v), kGrownScale, kGrowMs, ui::TimingFunction::OutCubic);
            v->opacityAnim_ = v->animate<float>(
                1, 0, kGrowMs,
                [self](const float& o) {
                    if (auto* g = self.get()) g->setStyle(StyleProperty::Opacity, o);
                },
                ui::TimingFunction::OutCubic);
            if (auto* a = v->opacityAnim_.get())
                a->onCompleted([self] {
                    if (auto* g = self.get()) invokeSlot(g->showFinishCallback, *g);
                });
        },
        kPressMs);
}

// Leaves the scheduled grow step alone; Hide() and Release() stop grow_ themselves, or it would
// start new animations afterwards.
void GuideView::stopAnimations() {
    for (auto* a : {scaleAnim_.get(), opacityAnim_.get()})
        if (a) a->stop();
    scaleAnim_.reset();
    opacityAnim_.reset();
}

void GuideView::Hide() {
    stopAnimations();
    if (auto* g = grow_.get()) g->stop();
    controls::show(*this, false);
}

// Undoes the end state of a run, scale 3 and opacity 0. The finish callback stays set, and a
// reused ring depends on it to get back to the pool.
void GuideView::Reset() {
    setStyle(StyleProperty::Opacity, 1.0f);
    controls::setScale(*this, 1);
    controls::show(*this, false);
}

void GuideView::Release() {
    showFinishCallback = nullptr;
    itemToShowOn_.reset();
    stopAnimations();
    if (auto* g = grow_.get()) g->stop();
}

CachedGuide::CachedGuide(ui::Element& parent) : parent_(&parent) {
    guideViews_.reserve(kPoolCapacity);
}

// Takes idle rings from the front, dropping handles whose ring is gone, until a live one turns up.
// With none left it makes a new ring, so a call never cuts short one that is still playing.
void CachedGuide::ShowOn(ui::Element* ve) {
    if (!ve) return;
    GuideView* view = nullptr;
    while (!view && !guideViews_.empty()) {
        view = guideViews_.front().get();
        guideViews_.erase(guideViews_.begin());
    }
    if (!view) {
        auto* parent = parent_.get();
        if (!parent) return;
        view = &parent->make<GuideView>();
        Handle<CachedGuide> pool(this);
        view->showFinishCallback = [pool](GuideView& v) {
            if (auto* p = pool.get()) p->finished(v);
        };
    }
    view->ShowOn(ve);
}

void CachedGuide::finished(GuideView& view) {
    view.Reset();
    guideViews_.emplace_back(&view);
}

// Goes over the idle rings only; one that is playing has already been taken off the list.
void CachedGuide::Release() {
    for (auto& v : guideViews_)
        if (auto* g = v.get()) g->Release();
    guideViews_.clear();
    parent_.reset();
}

}  // namespace vesk
