/*
 * Fills a list of step rows from a table and slides the whole panel in and out. Data, names and
 * marks may arrive before the elements are initialised: they are stored first and written to the
 * labels and marks by `Init`. Surplus rows move to a pool that `PullItem` empties before it asks
 * `itemTemplate` for a new one. `leaving_` ties `Show` and `Hide` together, so either can tell a
 * panel that is sliding out from one at rest.
 */
#include "lessons/framework/steps/k3_steps_view.h"

#include "engine/animation/ease.h"
#include "engine/core/log.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

// --- K3StepItemView ---

K3StepItemView::K3StepItemView() : ElementBase(true, false, "K3StepItemView") {}

void K3StepItemView::Init() {
    ElementBase::Init();
    idle_ = Handle<ui::Element>(find("Idle"));
    right_ = Handle<ui::Element>(find("Right"));
    wrong_ = Handle<ui::Element>(find("Wrong"));
    label_ = Handle<ui::Label>(dynamic_cast<ui::Label*>(find("Label")));
    // Name and status set before this point were only stored; both are written out now that the
    // elements are known.
    SetStepName(stepName_);
    applyStatus();
}

void K3StepItemView::SetStepName(std::string name) {
    stepName_ = std::move(name);
    if (!IsInited() || stepName_.empty()) return;
    if (auto* l = label_.get()) l->setText(stepName_);
}

void K3StepItemView::SetStepStatus(int status) {
    status_ = status;
    if (IsInited()) applyStatus();
}

void K3StepItemView::Reset() {
    SetStepStatus(Idle);
    stepName_ = "Idle";
}

void K3StepItemView::applyStatus() {
    auto mark = [](const Handle<ui::Element>& e, bool shown) {
        if (auto* m = e.get()) controls::show(*m, shown);
    };
    mark(idle_, status_ == Idle);
    mark(right_, status_ == Right);
    mark(wrong_, status_ == Wrong);
}

// --- K3StepsView ---

K3StepsView::K3StepsView() : GradientElement("K3StepsView") {}

void K3StepsView::Init() {
    ElementBase::Init();
    lessonNameLabel_ = Handle<ui::Label>(dynamic_cast<ui::Label*>(find("Label")));
    itemContainer_ = Handle<ui::Element>(find("ItemContainer"));
    // The layout may already hold one row, which is taken as the first; a table of five steps then
    // needs four more.
    if (auto* container = itemContainer_.get())
        if (auto* first = container->find("Item"))
            if (auto* row = dynamic_cast<K3StepItemView*>(first->find("Root")))
                curItems_.push_back(Handle<K3StepItemView>(row));
    if (hasData_) applyData();
}

void K3StepsView::SetData(std::string lessonName, K3StepTable data) {
    lessonName_ = std::move(lessonName);
    data_ = std::move(data);
    hasData_ = true;
    Show();
    if (IsInited()) applyData();
}

std::unique_ptr<ui::Element> K3StepsView::PullItem() {
    if (!itemsCache_.empty()) {
        auto item = std::move(itemsCache_.back());
        itemsCache_.pop_back();
        return item;
    }
    auto item = itemTemplate ? itemTemplate() : nullptr;
    if (!item) log::error("templateItem is null.");
    return item;
}

void K3StepsView::PushItem(std::unique_ptr<ui::Element> item) {
    if (item) itemsCache_.push_back(std::move(item));
}

// Matches the number of rows to the table, then rewrites each of them. Going from three rows to
// five steps pulls two; going from five to two returns three to the pool.
void K3StepsView::applyData() {
    if (auto* label = lessonNameLabel_.get()) label->setText(lessonName_);
    auto* container = itemContainer_.get();
    if (!container) return;
    const std::size_t n = data_.size();
    while (curItems_.size() < n) {
        auto wrapper = PullItem();
        // Without a row the count cannot grow, so the loop has to end here; the size check further
        // down then leaves the existing rows unwritten.
        if (!wrapper) break;
        auto* row = dynamic_cast<K3StepItemView*>(wrapper->find("Root"));
        if (!row) break;
        curItems_.push_back(Handle<K3StepItemView>(row));
        container->add(std::move(wrapper));
    }
    while (curItems_.size() > n) {
        auto* row = curItems_.back().get();
        curItems_.pop_back();
        // The row's parent is pooled, not the row itself, because a pulled element is searched for
        // its "Root" again.
        if (row && row->parent()) PushItem(row->parent()->removeFromParent());
    }
    if (curItems_.size() != n) return;
    for (std::size_t i = 0; i < n; ++i) {
        auto* row = curItems_[i].get();
        if (!row) continue;
        row->SetStep(data_[i].first);
        row->SetStepName(data_[i].second);
        row->SetStepStatus(K3StepItemView::Idle);
    }
}

void K3StepsView::Show() {
    if (controls::shown(*this) && !leaving_) return;
    // Only a hidden panel is put at the offset first; one still sliding out keeps its present
    // position.
    if (!leaving_) {
        controls::show(*this, true);
        controls::setTranslate(*this, {0, kSlideOffset});
    }
    // A slide-out under way turns round where it is, so an item that starts just after the last keeps its list.
    leaving_ = false;
    slideTo(0, animation::Ease::OutCirc, nullptr);
}

void K3StepsView::Hide(bool) {
    if (!controls::shown(*this) || leaving_) return;
    leaving_ = true;
    slideTo(kSlideOffset, animation::Ease::InCirc, [this] {
        leaving_ = false;
        controls::show(*this, false);
    });
}

void K3StepsView::slideTo(float y, animation::Ease ease, std::function<void()> done) {
    if (auto* a = slide_.get()) a->stop();
    // The start is read after the old slide is stopped, so a turn begins without a jump. Turned at
    // -60 towards 0, an eased value of 0.5 gives -60 + 60 * 0.5 = -30.
    const Vec2 from = controls::translateOf(*this);
    slide_ = animate<float>(
        0, 1, kSlideMs,
        [this, from, y, ease](const float& t) {
            controls::setTranslate(*this, {from.x, from.y + (y - from.y) * animation::ease(ease, t)});
        },
        ui::TimingFunction::Linear);
    // Linear timing above leaves the curve to `ease` in the callback; otherwise the motion would
    // be eased twice.
    if (auto* a = slide_.get(); a && done) a->onCompleted(std::move(done));
}

void K3StepsView::SetItemStatus(K3ExamSteps step, bool succeed) {
    for (auto& item : curItems_) {
        auto* row = item.get();
        if (!row || row->step() != step) continue;
        row->SetStepStatus(succeed ? K3StepItemView::Right : K3StepItemView::Wrong);
        // Stops at the first match, so a step listed twice has only its upper row marked.
        return;
    }
}

void K3StepsView::ReStart() {
    for (auto& item : curItems_)
        if (auto* row = item.get()) row->SetStepStatus(K3StepItemView::Idle);
}

}  // namespace vesk
