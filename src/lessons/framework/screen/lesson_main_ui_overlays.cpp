// The driving screen's overlays, made on first use and kept for the lesson: the notice before a demonstration, its
// caption, play speed and finish, the top row with the top view and the count-down, the side view, the attention
// text, the basic-practice finish button, the guide rings, and the adjusters and menus it opens.

#include <memory>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "lessons/framework/popups/rear_mirror_modify_view.h"
#include "lessons/framework/popups/route_select_view.h"
#include "lessons/framework/popups/steering_wheel_dragger.h"
#include "lessons/framework/results/lesson_finish_education.h"
#include "lessons/framework/screen/lesson_main_ui.h"
#include "lessons/framework/views/k3_minimap_view.h"
#include "lessons/framework/views/top_camera.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"
#include "vehicle/input/car_utils.h"

namespace vesk {

namespace {
/// Puts an element last among its siblings, so that it is drawn over them.
void bringToFront(ui::Element& e) {
    auto* parent = e.parent();
    // An element without a parent has no siblings to be put after, and one already last is not
    // taken out and added again for nothing.
    if (!parent || &parent->child(parent->childCount() - 1) == &e) return;
    parent->add(e.removeFromParent());
}

constexpr std::string_view kBasicPracticeFinishText = "完成";
}  // namespace

// Gives the one row that the caption, the top view and the count-down share, and makes it on the
// first call. Whichever of them is needed first creates it, so none relies on another having been
// shown.
ui::AnimatedContainer& LessonMainUI::ensureTopContainer() {
    if (auto* c = topContainer()) return *c;
    auto& c = make<ui::AnimatedContainer>();
    c.setName("TopContainer");
    // The row itself takes no pointer events, so a finger on its empty parts reaches what lies
    // beneath.
    c.setPickingMode(ui::PickingMode::Ignore);
    topContainerInner_ = Handle<ui::Element>(&c);
    return c;
}

void LessonMainUI::watchRowSize(ui::Element& item) {
    // The connection holds a handle to the row, since an item's geometry may still change when the
    // row is gone. Call this after `ensureTopContainer`, which sets the handle copied here.
    Handle<ui::Element> row(topContainerInner_.get());
    rowSizes_ += item.geometryChanged.connect([row](const render::Rect& before, const render::Rect& after) {
        // A new caption or picture size changes the row's width, so the row is centred again.
        if (before.width == after.width && before.height == after.height) return;
        if (auto* r = dynamic_cast<ui::AnimatedContainer*>(row.get())) r->LayoutAllElement(0);
    });
}

// --- Teaching ---

void LessonMainUI::ShowEduBeginTip(bool show) {
    // Hiding a tip that was never shown creates nothing. Once made, the tip is kept and only shown
    // or hidden.
    if (!eduBeginTip_ && show) {
        auto& tip = make<EduBeginTip>();
        tip.setName("EduBeginTip");
        // The tap goes through `OnButtonClicked`, which hides the tip first and then reports
        // EduStartTip.
        tip.clickCallback = [this] { OnButtonClicked(ElementType::EduStartTip, EventType::Click); };
        eduBeginTip_ = Handle<EduBeginTip>(&tip);
    }
    if (auto* tip = eduBeginTip_.get()) {
        if (show) bringToFront(*tip);
        controls::show(*tip, show);
    }
}

void LessonMainUI::ShowEduPlaySpeedBtn(bool show) {
    if (!playSpeedView_ && show) {
        auto& view = make<PlaySpeedView>();
        view.setName("PlaySpeedView");
        view.speedChangeCallback = [this](float speed) { invokeSlot(callbacks_.eduPlaySpeedChangeCalback, speed); };
        playSpeedView_ = Handle<PlaySpeedView>(&view);
    }
    if (auto* view = playSpeedView_.get()) {
        // Bringing this view to the front could put it over the start tip, which is why the tip is
        // raised again at the end.
        bringToFront(*view);
        controls::show(*view, show);
    }
    // The start tip, while up, stays over everything: a tap anywhere starts the demonstration.
    if (auto* tip = eduBeginTip_.get(); tip && controls::shown(*tip)) bringToFront(*tip);
}

void LessonMainUI::ShowEduFinishView() {
    if (!eduFinishView_) {
        auto& popup = make<LessonFinish_Education>();
        popup.setName("LessonFinishEducation");
        // The last value of each button is the meta number that its click hands back.
        // `eduFinishElement` reads it as an index, so 0 must stay Quit, 1 Restart and 2
        // SwitchToExercise.
        std::array<BottomButtonInfo, kBottomButtonCount> buttons;
        buttons[0].Set(true, ui::Attitude::Negative, "退出", 0);
        buttons[1].Set(true, ui::Attitude::Negative, "再次观看", 1);
        buttons[2].Set(true, ui::Attitude::Positive, "开始练习", 2);
        popup.SetInfo(buttons);
        popup.buttonCallback = [this](int meta) {
            // The popup is hidden before the choice is reported, so that it is out of the way when
            // the listener begins a restart or a practice.
            if (auto* p = eduFinishView_.get()) controls::show(*p, false);
            OnButtonClicked(eduFinishElement(meta), EventType::Click);
        };
        eduFinishView_ = Handle<LessonFinish_Education>(&popup);
    }
    bringToFront(*eduFinishView_);
    eduFinishView_->AnimShow();
}

LessonScreen::ElementType LessonMainUI::eduFinishElement(int meta) {
    // The order of this table is the order of the buttons' meta values in `ShowEduFinishView`; a
    // change to one needs the same change to the other.
    constexpr ElementType kByMeta[] = {ElementType::Quit, ElementType::Restart, ElementType::SwitchToExercise};
    // Both ends are checked before the table is read: 1 gives Restart, while -1 or 3 gives
    // Invalid.
    return meta >= 0 && meta < static_cast<int>(std::size(kByMeta)) ? kByMeta[meta] : ElementType::Invalid;
}

void LessonMainUI::SetEducationText(const std::string& text) {
    // Between two lines the narration sends an empty one: the caption goes, rather than leaving its pill behind.
    if (text.find_first_not_of(" \t\n") == std::string::npos) {
        HideEducationText();
        return;
    }
    // Only a line with visible text gets this far, so a narration of blank lines creates neither
    // the caption nor the row.
    if (!educationTextViewInner_) {
        auto& row = ensureTopContainer();
        auto& caption = row.AddNew<EducationTextView>(true);
        caption.setName("EduText");
        educationTextViewInner_ = Handle<EducationTextView>(&caption);
        // The caption's size changes with its text, and watching it keeps the row centred from one
        // line to the next.
        watchRowSize(caption);
    }
    auto* caption = educationTextViewInner_.get();
    controls::show(*caption, true);
    caption->SetText(text);
}

void LessonMainUI::SetEducationTextAlpha(float alpha) {
    // An alpha that arrives before the first caption has no view to go to and is dropped.
    if (auto* caption = educationTextViewInner_.get()) caption->textAlpha(alpha);
}

void LessonMainUI::HideEducationText() {
    // The caption is only hidden and keeps its place in the row for the next line, unlike the top
    // view and the count-down, which are taken out of it.
    if (auto* caption = educationTextViewInner_.get()) controls::show(*caption, false);
}

// --- Pictures ---

void LessonMainUI::SetRearMirrorScaled(bool left, bool scaled) {
    auto* m = rearMirror(left);
    if (!m) return;
    m->SetScaled(scaled);
    // The enlarged left mirror reaches over the score's place.
    if (left && scoreView_) scoreView_->underMirror(scaled);
}

void LessonMainUI::ShowSideCamera(render::RenderTarget& texture) {
    if (!sideCameraView_) {
        auto& view = make<SideView>(&texture);
        view.setName("SideView");
        sideCameraView_ = Handle<SideView>(&view);
    }
    sideCameraView_->Show();
}

void LessonMainUI::HideSideCamera() {
    // The view is kept, so the next `ShowSideCamera` shows the same one again.
    if (auto* view = sideCameraView_.get()) view->Hide();
}

void LessonMainUI::ShowTopView() {
    if (!topView_) {
        // The view starts without a picture, which comes later through `UpdateTopViewTexture`.
        // That call does nothing while there is no top view, so `ShowTopView` has to come first.
        auto& view = ensureTopContainer().AddNew<TopView>(true, nullptr);
        view.setName("TopView");
        watchRowSize(view);
        topView_ = Handle<TopView>(&view);
    }
    topView_->Show();
}

void LessonMainUI::HideTopView() {
    // Takes the view out of the row instead of hiding it. The next `ShowTopView` makes a new one,
    // again without a picture, so the texture has to be handed over once more.
    auto* view = topView_.get();
    if (!view) return;
    // The view is normally removed by its row. Without a row nothing else would remove it, so it
    // is destroyed directly.
    if (auto* row = topContainer())
        row->Remove(*view, true);
    else
        view->destroy();
    // Dropping the handle at once makes a following `ShowTopView` build a new view and not take up
    // the one being removed.
    topView_.reset();
}

void LessonMainUI::UpdateTopViewTexture(render::RenderTarget& texture) {
    // The top row is as tall as the picture of the default shape.
    if (auto* view = topView_.get()) view->UpdateTexture(texture, TopCamera::DefaultHeight);
}

// --- Road minimap ---

void LessonMainUI::ShowK3Minimap(std::vector<animation::Spline> splines, const MinimapSplineInfo& info,
                                 Handle<scene::SceneObject> vehicleTransform) {
    if (!k3Minimap_) {
        auto& map = make<K3MinimapView>(std::move(splines), info, std::move(vehicleTransform));
        map.setName("K3Minimap");
        k3Minimap_ = Handle<K3MinimapView>(&map);
    }
    controls::show(*k3Minimap_, true);
}

void LessonMainUI::HideK3Minimap() {
    if (auto* map = k3Minimap_.get()) controls::show(*map, false);
}

// --- Attention text, finish button, count-down ---

void LessonMainUI::ShowAndSetAttentionText(const std::string& text, ui::Colour colour) {
    // This view comes from the layout and is not made here, so a layout without it shows no
    // attention text.
    auto* view = attentionTextView_.get();
    if (!view) return;
    view->visible(true);
    view->SetTextAndColor(text, colour);
}

void LessonMainUI::HideAttentionText() {
    if (auto* view = attentionTextView_.get()) view->visible(false);
}

void LessonMainUI::ShowBasicPracticeFinishBtn() {
    if (!basicPracticeFinishBtn_) {
        auto& button = make<ui::AttitudeButton2>();
        button.SetAttitude(ui::Attitude::Positive);
        button.SetText(std::string(kBasicPracticeFinishText));
        button.addClass(BasicPracticeFinishUSS);
        button.setName(std::string(BasicPracticeFinishUSS));
        // The click is only reported: `OnButtonClicked` has no reaction of its own for this
        // element, and the button stays up until `HideBasicPracticeFinishBtn` is called.
        button.clickCallback = [this](int) { OnButtonClicked(ElementType::BasicPracticeFinishBtn, EventType::Click); };
        basicPracticeFinishBtn_ = Handle<ui::Element>(&button);
    }
    bringToFront(*basicPracticeFinishBtn_);
    controls::show(*basicPracticeFinishBtn_, true);
}

void LessonMainUI::HideBasicPracticeFinishBtn() {
    if (auto* button = basicPracticeFinishBtn_.get()) controls::show(*button, false);
}

void LessonMainUI::SetCountDown(int seconds) {
    // There is no separate call to show the count-down. The first time set makes the view, and so
    // does the first one after `HideCountDown` has removed it.
    if (!countDownView_) {
        auto& view = ensureTopContainer().AddNew<CountDownView>(true);
        view.setName("CountDown");
        watchRowSize(view);
        countDownView_ = Handle<CountDownView>(&view);
    }
    auto* view = countDownView_.get();
    if (!view->visible()) view->visible(true);
    view->SetTime(seconds);
}

void LessonMainUI::HideCountDown() {
    auto* view = countDownView_.get();
    // A view that is already invisible is left in the row with its handle, and `SetCountDown`
    // makes it visible again.
    if (!view || !view->visible()) return;
    if (auto* row = topContainer())
        row->Remove(*view, true);
    else
        view->destroy();
    countDownView_.reset();
}

// --- Guide rings ---

ui::Element* LessonMainUI::guideTarget(ElementType element, int data) const {
    // Finds the element that a guide ring goes round. The result is null when the layout lacks the
    // part or when `data` names no place on it. `data` counts only for the gear and the turn
    // light.
    switch (element) {
        case ElementType::Throttle: return throttleView_.get();
        case ElementType::Break: return breakView_.get();
        case ElementType::HandBreak: return handBreakView_.get();
        case ElementType::Clutch: return clutchView_.get();
        case ElementType::Gear: {
            auto* g = gearboxView_.get();
            GearEnum gear = CarUtils::GetGear(data);
            // `GearEnum::Count` is no real gear, so it is turned away before the gear box is asked
            // for a position.
            return g && gear != GearEnum::Count ? g->GetGearVE(gear) : nullptr;
        }
        case ElementType::TurnLight: {
            auto* w = steerWheelView_.get();
            auto* stalk = w ? w->turnLight() : nullptr;
            if (!stalk) return nullptr;
            // For the stalk, 1 is right, -1 left and 0 off. Any other number gives no target,
            // rather than a ring on the wrong position.
            if (data == 1) return stalk->turnRight();
            if (data == -1) return stalk->turnLeft();
            if (data == 0) return stalk->turnOff();
            return nullptr;
        }
        case ElementType::SteerWheel: {
            auto* w = steerWheelView_.get();
            // The ring for the steering wheel goes round the horn button, not round the whole
            // wheel.
            return w ? w->soundBtn() : nullptr;
        }
        case ElementType::LookLeft: return lookLeft_.get();
        case ElementType::LookRight: return lookRight_.get();
        default: log::error("Unprocessed element {}", enumName(element)); return nullptr;
    }
}

void LessonMainUI::ShowGuideOn(ElementType element, int data) {
    auto* target = guideTarget(element, data);
    // The guide is made on first use and takes this screen as its host. A null target is still
    // passed on to `ShowOn`, so that it hears of a request without a place.
    if (!cachedGuide_) cachedGuide_ = std::make_unique<CachedGuide>(*this);
    cachedGuide_->ShowOn(target);
}

// --- Menus and adjusters ---

RearMirrorModifyView* LessonMainUI::rearMirrorModify() const {
    // The handle is kept as a plain element, so the type is recovered here. Before the pad is
    // first made the cast gives null, and callers have to check for that. The two getters below
    // work the same way.
    return dynamic_cast<RearMirrorModifyView*>(rearMirrorModify_.get());
}
SeatModifyView* LessonMainUI::seatModify() const {
    return dynamic_cast<SeatModifyView*>(seatModify_.get());
}
RouteSelectView* LessonMainUI::routeSelect() const {
    return dynamic_cast<RouteSelectView*>(routeSelect_.get());
}

void LessonMainUI::ShowPauseUI() {
    if (!pausedView_) {
        auto& menu = make<PausedView>(this);
        menu.setName("PausedView");
        menu.clickCallback = [this](PausedView::Element item) { OnPauseUIClicked(item); };
        menu.SetModeChapter(lessonMode_, chapter_, lesson_);
        controls::show(menu, false);
        pausedView_ = Handle<PausedView>(&menu);
    }
    auto& menu = *pausedView_;
    controls::show(menu, true);
    // The menu is kept between pauses, so it is refreshed at each opening and not only when it is
    // made.
    menu.RefreshUI();
    bringToFront(menu);
}

void LessonMainUI::OnPauseUIClicked(PausedView::Element item) {
    using E = PausedView::Element;
    struct Report {
        // Pairs a menu item with the element reported for it.
        E item;
        ElementType sent;
        bool hidesMenu;  ///< the menu stays while the lesson exits
    };
    // Quit is the one entry that leaves the menu up. A new menu item needs a row here, or it ends
    // as Invalid below.
    constexpr Report kReports[] = {
        {E::Resume, ElementType::Resume, true},
        {E::Quit, ElementType::Quit, false},
        {E::Restart, ElementType::Restart, true},
        {E::StartEducation, ElementType::SwitchToEducation, true},
        {E::StartExercise, ElementType::SwitchToExercise, true},
        {E::StartExam, ElementType::SwitchToExam, true},
    };
    const Report* report = nullptr;
    for (const auto& r : kReports)
        if (r.item == item) report = &r;
    // An item without a row is logged and still reported, as Invalid, so the listener is not left
    // without an answer. The menu stays open.
    if (!report) {
        log::error("Unprocessed element {}", enumName(item));
        invokeSlot(callbacks_.buttonCallback, ElementType::Invalid, EventType::Click);
        return;
    }
    if (auto* menu = pausedView_.get(); menu && report->hidesMenu) controls::show(*menu, false);
    // The choice goes straight to `buttonCallback`. Through `OnButtonClicked`, SwitchToExam would
    // also open the switch panel, although the learner has already chosen in the menu.
    invokeSlot(callbacks_.buttonCallback, report->sent, EventType::Click);
}

void LessonMainUI::ShowRouteSelect() {
    if (!routeSelect_) {
        auto& picker = make<RouteSelectView>();
        picker.setName("RouteSelect");
        routeSelect_ = Handle<ui::Element>(&picker);
    }
    auto* picker = routeSelect();
    picker->itemSelectCallback = [this](int index) {
        invokeSlot(callbacks_.routeChangeCallback, index);
        // The choice is written back to the route data that `fillAndShow` hands to the picker, so
        // the next opening starts from the route chosen last.
        if (uiConfig_ && uiConfig_->routeSelectData) uiConfig_->routeSelectData->curSelection = index;
    };
    bringToFront(*picker);
    // `fillAndShow` may run later, after the picker's first layout, so it holds a handle and gives
    // up if the picker is gone by then.
    Handle<RouteSelectView> held(picker);
    auto fillAndShow = [this, held] {
        auto* p = held.get();
        if (!p) return;
        // The routes are set before the picker is shown, so it does not appear with an earlier
        // choice. Without route data in the configuration it is shown as it is.
        if (uiConfig_ && uiConfig_->routeSelectData) p->Set(uiConfig_->routeSelectData);
        p->Show(true);
    };
    // A picker made just now builds its grid at its first layout.
    if (picker->IsInited())
        fillAndShow();
    else
        picker->AddActionAfterInit(fillAndShow);
}

void LessonMainUI::ShowModeSelectView(const ModeSelectAttitude& attitudes, std::function<void(LessonMode)> callback) {
    if (!modeSelectView_) {
        auto& popup = make<ModeSelectView>(false);
        popup.setName("ModeSelect");
        modeSelectView_ = Handle<ModeSelectView>(&popup);
    }
    auto& popup = *modeSelectView_;
    // The popup is reused, so the attitudes and the callback are replaced at each call. A choice
    // therefore reaches the latest caller and not the one that first opened it.
    popup.SetAttitude(attitudes);
    popup.SetCallback(std::move(callback));
    bringToFront(popup);
    controls::show(popup, true);
}

void LessonMainUI::ShowAllTask(const std::vector<TaskItem>& tasks, std::function<void(int)> callback) {
    if (!taskView_) {
        auto& view = make<ui::TaskView>();
        view.setName("TaskView");
        taskView_ = Handle<ui::TaskView>(&view);
    }
    auto& view = *taskView_;
    bringToFront(view);
    controls::show(view, true);
    // The list and its callback are handed over at each call, since the view is kept from the last
    // time and would otherwise hold the earlier tasks.
    view.ShowTasks(tasks, std::move(callback));
}

void LessonMainUI::HideTasks() {
    if (auto* view = taskView_.get()) controls::show(*view, false);
}

void LessonMainUI::ShowRearMirrorModify(bool show) {
    if (!show) {
        if (auto* pad = rearMirrorModify_.get()) controls::show(*pad, false);
        // Closing is reported as the release of the mirror button and opening as its press, so a
        // listener can tell how long the adjuster is up. A plain click on that button is reported
        // as Click.
        OnButtonClicked(ElementType::RealviewMirror, EventType::PointerUp);
        return;
    }
    if (!rearMirrorModify_) {
        auto& pad = make<RearMirrorModifyView>();
        pad.setName("RearMirrorModify");
        // The pad's own close button takes the same way as a call from outside, so the release is
        // reported in both cases.
        pad.closeCallback = [this] { ShowRearMirrorModify(false); };
        pad.clickCallback = [this](bool left, ModifyBtns button) {
            invokeSlot(callbacks_.rearMirrorModifyCallback, left, button);
        };
        pad.modifySteeringWheelPosCallback = [this] {
            StartMoveSteeringWheel();
            if (auto* p = rearMirrorModify_.get()) controls::show(*p, false);
        };
        rearMirrorModify_ = Handle<ui::Element>(&pad);
    }
    auto& pad = *rearMirrorModify_;
    // The pad is raised first and the mirrors after it. In the other order the pad would cover
    // them.
    bringToFront(pad);
    // The mirror pictures stay over the pads, so that the learner sees what each step does.
    for (auto* m : {rearMirrorLeft_.get(), rearMirrorRight_.get()})
        if (m) bringToFront(*m);
    controls::show(pad, true);
    OnButtonClicked(ElementType::RealviewMirror, EventType::PointerDown);
}

void LessonMainUI::ShowSeatModify(bool show) {
    if (!show) {
        // The getter gives null while no pad has been made, so hiding one that was never opened
        // does nothing.
        if (auto* pad = seatModify()) pad->Show(false);
        return;
    }
    if (!seatModify_) {
        auto& pad = make<SeatModifyView>();
        pad.setName("SeatModify");
        pad.clickCallback = [this](ModifyBtns button) { invokeSlot(callbacks_.seatModifyCallback, button); };
        seatModify_ = Handle<ui::Element>(&pad);
    }
    auto* pad = seatModify();
    bringToFront(*pad);
    pad->Show(true);
}

void LessonMainUI::StartMoveSteeringWheel() {
    auto* wheel = steerWheelView_.get();
    if (!wheel) return;
    // The dragger holds on to this screen and the wheel, so it is made only when there is a wheel.
    // A dragger left from an earlier move is replaced here.
    dragger_ = std::make_unique<SteeringWheelDragger>(*this, *wheel);
    // The callback is set before `Start`, so that the end of the move cannot be missed.
    dragger_->closeCallback = [this] { EndMoveSteeringWheel(); };
    dragger_->Start();
}

void LessonMainUI::EndMoveSteeringWheel() {
    // The wheel's offset is saved once, when the move ends, and not at each step. `dragger_` is
    // left in place: this runs inside the dragger's own `closeCallback`, and resetting it here
    // would destroy that function while it is still running.
    if (auto* wheel = steerWheelView_.get()) LocalData::Instance().SetSteeringWheelPos(controls::translateOf(*wheel));
}

}  // namespace vesk
