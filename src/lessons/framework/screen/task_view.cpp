/*
 * Drives the pick of a task from a popup list to the current-task box. TaskView owns both:
 * ShowTasks fills AllTasks with one TaskItem each, and an accepted entry comes back up through the
 * AcceptCallback chain to taskAcceptCallback. That method starts the popup's fade, sends a copy of
 * the entry flying, hands the task to CurTask and tells the caller. The stages are tied together
 * by delays, not by completion events, so the timing constants have to be changed together.
 */
#include "lessons/framework/screen/task_view.h"

#include <cmath>

#include "engine/core/log.h"
#include "lessons/framework/popups/popup_style.h"

namespace vesk::ui {

namespace {
constexpr std::string_view kTaskPrefix = "任务：";
constexpr std::string_view kTitle = "任务选择";
constexpr std::string_view kAccept = "选取";
constexpr double kSpinDegreesPerMs = 0.36;  // a turn a second
// Each step turns 0.36 * 30 = 10.8 degrees.
constexpr double kSpinStepMs = 30;

void hide(Element& e) {
    e.setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::None)));
}
// Clears the inline value instead of setting a display mode, which leaves the choice to the style
// sheet again.
void unhide(Element& e) {
    e.clearStyle(StyleProperty::Display);
}
void place(Element& e, Vec2 offset, float scale) {
    e.setStyle(StyleProperty::Translate, LengthPair{Length::px(offset.x), Length::px(offset.y)});
    e.setStyle(StyleProperty::Scale, StyleValue(Vec2{scale, scale}));
}
}  // namespace

// --- An entry ---

TaskItem::TaskItem(int id, std::string desc, std::string detail, int delay, bool anim)
    : PopupViewBase(true, true, anim, "TaskItem"), id_(id), desc_(std::move(desc)), detail_(std::move(detail)) {
    showDelay = delay;
    addClass(RootUSS);
    content().addClass(ContentUSS);
    label_ = &content().make<Label>(std::string(kTaskPrefix) + desc_);
    label_->setName("Text");
    label_->addClass(LabelUSS);
    auto& accept = content().make<CommonButton>(std::string(kAccept));
    accept.setName("Accept");
    accept.clickCallback = [this] {
        // Runs a copy, so a handler that replaces or clears AcceptCallback doesn't destroy the
        // function while it is running.
        auto callback = AcceptCallback;
        if (callback) callback(id_);
    };
}

void TaskItem::SetData(int id, std::string desc, int delay, bool anim) {
    id_ = id;
    desc_ = std::move(desc);
    showDelay = delay;
    animShow = anim;
    label_->setText(std::string(kTaskPrefix) + desc_);
}

void TaskItem::MoveTo(Vec2 worldPos, double moveMs, double standbyMs, double fadeoutMs) {
    Element& c = content();
    // Measured once, before the animation writes any translation; the offset is relative to this
    // starting place. With the content at x 100, 200 wide, and a target at x 500, the shift is 500
    // - 100 - 100 = 300.
    auto bound = c.worldBound();
    // From where the content stands to where its middle meets the target.
    Vec2 to{worldPos.x - bound.x - bound.width / 2, worldPos.y - bound.y - bound.height / 2};
    // Shift and scale share one eased t: at t = 0.5 the content is halfway there and its scale is
    // 1 - 0.5 * 0.5 = 0.75.
    animate<float>(
        0, 1, moveMs, [&c, to](const float& t) { place(c, to * t, static_cast<float>(1 - (1 - kMoveScale) * t)); },
        TimingFunction::OutCubic);
    // Counted from the call, so the fade starts once the flight and the standby have both run out:
    // 500 + 10 = 510 ms with TaskView's values.
    schedule(
        [this, fadeoutMs] {
            auto fade = animate<float>(
                1, 0, fadeoutMs, [this](const float& v) { setStyle(StyleProperty::Opacity, v); },
                TimingFunction::Linear);
            // The entry removes itself from the tree, so callers that keep a reference past this
            // point need a Handle.
            if (fade) fade->onCompleted([this] { destroy(); });
        },
        moveMs + standbyMs);
}

// --- The list ---

AllTasks::AllTasks() : PopupViewBase(true, true, true, "AllTasks") {
    addClass(RootUSS);
    content().addClass(ContentUSS);
    auto& title = content().make<Label>(std::string(kTitle));
    title.setName("Title");
    title.addClass(TitleUSS);
    scrollView_ = &content().make<ScrollView>();
    scrollView_->setName("ScrollView");
    scrollView_->addClass(ScrollViewUSS);
    // The popup itself has to be pickable to hear taps beside the entries, which OnClicked
    // answers.
    setPickingMode(PickingMode::Position);
}

// Two types share a name here: vesk::TaskItem is the data record, the unqualified TaskItem is the
// list entry.
void AllTasks::Show(const std::vector<vesk::TaskItem>& tasks) {
    PopupViewBase::Show();
    // Removes the entries of the previous show; items_ holds plain pointers to them and is
    // therefore emptied before new ones are added.
    scrollView_->content().clear();
    tasks_ = tasks;
    items_.clear();
    accepting_ = true;
    int delay = 0;
    for (const auto& task : tasks_) {
        // Staggers the entrances: the first entry waits 25 ms, the second 50, the third 75.
        delay += kEntryDelayMs;
        auto& item = scrollView_->content().make<TaskItem>(task.id, task.task, task.desc, delay, true);
        item.AcceptCallback = [this](int i) { onAccepted(i); };
        item.Show();
        items_.push_back(&item);
    }
}

void AllTasks::Reset() {
    PopupViewBase::Reset();
    // Undoes the Ignore that an accepted pick leaves behind; without this the next show would not
    // hear taps.
    setPickingMode(PickingMode::Position);
    items_.clear();
}

void AllTasks::onAccepted(int i) {
    log::info("Accept index {}", i);
    // One pick a show: the entries keep taking presses while the popup fades, so the popup ignores them itself.
    if (!accepting_ || i < 0 || static_cast<std::size_t>(i) >= items_.size()) return;
    accepting_ = false;
    setPickingMode(PickingMode::Ignore);
    auto callback = AcceptCallback;
    if (callback) callback(i, *items_[static_cast<std::size_t>(i)]);
}

void AllTasks::OnClicked(PointerEvent&) {
    // A tap beside the entries shakes the list sideways and picks nothing.
    Element& c = content();
    const float strength = kShakeStrength;
    animate<float>(
        0, 1, kShakeMs,
        [&c, strength](const float& t) {
            // Twelve swings in 600 ms make 50 ms each, so the first 10 px peak comes at 12.5 ms.
            // The last frame is forced to 0 because a float sine of whole turns need not be
            // exactly zero, which would leave the list slightly off its place.
            float x = t >= 1 ? 0 : strength * std::sin(2 * kPi * kShakeVibrations * t);
            c.setStyle(StyleProperty::Translate, LengthPair{Length::px(x), Length::px(0)});
        },
        TimingFunction::Linear);
}

// --- The current-task box ---

CurTask::CurTask() : ElementBase(true, false, "CurTask") {
    addClass(RootUSS);
    setPickingMode(PickingMode::Ignore);
    item_ = &make<Element>();
    item_->setName("Task");
    item_->addClass(ItemUSS);
    item_->setPickingMode(PickingMode::Ignore);
    label_ = &item_->make<Label>();
    label_->setName("label");
    label_->addClass(DescUSS);
    spinner_ = &item_->make<Element>();
    spinner_->setName("RunningCircle");
    spinner_->addClass(SpinnerUSS);
    hide(*spinner_);
    // Hidden by opacity rather than Display, so the box keeps its layout and GetNewItemPos can
    // give a flight target before the box is visible.
    item_->setStyle(StyleProperty::Opacity, 0.0f);
}

Vec2 CurTask::GetNewItemPos() const {
    auto r = item_->worldBound();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void CurTask::SetTask(int id, const std::string& desc, bool fadein, double fadeinMs, double delayMs) {
    id_ = id;
    label_->setText(desc);
    unhide(*spinner_);
    // The spinner turns while the task is being driven.
    auto* spinner = spinner_;
    // The timer is created once and reused by later tasks; a second one would double the turning
    // speed.
    if (!spin_)
        spin_ = schedule(
            [spinner] {
                // The angle lives in the inline style, read as 0 before the first step. std::get
                // needs the float alternative, which is what the write below stores. The wrap
                // keeps it under 360: 356.4 + 10.8 = 367.2 becomes 7.2.
                float now = spinner->inlineStyle(StyleProperty::Rotate)
                                ? std::get<float>(*spinner->inlineStyle(StyleProperty::Rotate))
                                : 0.0f;
                spinner->setStyle(StyleProperty::Rotate,
                                  std::fmod(now + static_cast<float>(kSpinDegreesPerMs * kSpinStepMs), 360.0f));
            },
            kSpinStepMs, kSpinStepMs);
    if (!fadein) {
        item_->setStyle(StyleProperty::Opacity, 1.0f);
        return;
    }
    // The text is already new here, so the box goes transparent at once and stays so through the
    // delay.
    item_->setStyle(StyleProperty::Opacity, 0.0f);
    auto* item = item_;
    schedule(
        [this, item, fadeinMs] {
            animate<float>(
                0, 1, fadeinMs, [item](const float& v) { item->setStyle(StyleProperty::Opacity, v); },
                TimingFunction::Linear);
        },
        delayMs);
}

void CurTask::Reset() {
    // Only the opacity changes; the id, text and spinner timer stay until the next SetTask.
    item_->setStyle(StyleProperty::Opacity, 0.0f);
}

// --- The view ---

TaskView::TaskView() : ElementBase(true, false, "TaskView") {
    setPickingMode(PickingMode::Ignore);
    addLessonPopupStyle(*this, kStyle);
    addClass(RootUSS);
    curTask_ = &make<CurTask>();
    curTask_->setName("TaskList");
}

void TaskView::ShowTasks(const std::vector<vesk::TaskItem>& tasks, std::function<void(int)> callback) {
    acceptCallback = std::move(callback);
    // The popup is built on first use and kept. Its callback goes through this view, so a new
    // acceptCallback takes effect without rewiring.
    if (!allTasks_) {
        allTasks_ = &make<AllTasks>();
        allTasks_->setName("PopupTasks");
        allTasks_->AcceptCallback = [this](int i, TaskItem& item) { taskAcceptCallback(i, item); };
    }
    // Has to come before Show: AllTasks::Reset empties items_, and with no items a pick would be
    // ignored.
    Reset();
    allTasks_->Show(tasks);
}

void TaskView::Reset() {
    if (allTasks_) allTasks_->Reset();
    curTask_->Reset();
}

// Timeline from the pick: the popup fades from 0 to 250 ms, the copy flies from 150 to 650 and
// waits until 660. Then the copy fades out while the box fades in, both until 860, because
// kBoxDelayMs (510) equals kFlyMs plus kStandbyMs.
void TaskView::taskAcceptCallback(int i, TaskItem& item) {
    // A copy of the entry over it, which flies into the box.
    auto at = item.worldBound();
    auto origin = worldBound();
    auto& clone = make<TaskItem>(item.ID(), item.Desc(), item.Detail(), 0, false);
    clone.setPickingMode(PickingMode::Ignore);
    clone.setStyle(StyleProperty::Position, StyleValue(static_cast<int>(PositionType::Absolute)));
    // World position minus the view's own origin gives the offset inside the view: an entry at 340
    // in a view starting at 40 gets left 300.
    clone.setStyle(StyleProperty::Left, Length::px(at.x - origin.x));
    clone.setStyle(StyleProperty::Top, Length::px(at.y - origin.y));
    clone.setStyle(StyleProperty::Width, Length::px(at.width));
    clone.Show();
    allTasks_->FadeOut(kFadeOutMs);
    // The flight starts later, when the copy may be gone, hence the Handle. Id and detail are
    // copied out because another ShowTasks can remove the entry in the meantime.
    Handle<TaskItem> flying(&clone);
    int id = item.ID();
    std::string detail = item.Detail();
    schedule(
        [this, flying, id, detail] {
            if (auto* c = flying.get()) c->MoveTo(curTask_->GetNewItemPos(), kFlyMs, kStandbyMs, kCloneFadeMs);
            curTask_->SetTask(id, detail, true, kBoxFadeInMs, kBoxDelayMs);
        },
        kFlyAfterMs);
    // The caller hears of the pick at once, before the flight starts.
    auto callback = acceptCallback;
    if (callback) callback(i);
}

}  // namespace vesk::ui
