/*
 * Builds the pause menu over a lesson: a list of setting groups on the left, a scrolling page with
 * their controls, and a bottom row to quit, restart or change mode. Setting changes go straight to
 * `LocalData`, the car or the host screen, while menu choices leave as an `Element` through
 * `clickCallback`. The list's highlight has two drivers: a click in the list, which also scrolls
 * the page, and a touch on the page, followed by `Update`. `Init` records the highlight's resting
 * place before selecting the first group, and `SetModeChapter` supplies what the third button is
 * derived from.
 */
#include "lessons/framework/popups/paused_view.h"

#include <cmath>

#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson_utils.h"
#include "lessons/framework/popups/popup_style.h"
#include "lessons/framework/popups/view_display.h"
#include "vehicle/car/trajectory.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

LeftSideItem::LeftSideItem() : ElementBase(true, false, "LeftSideItem") {
    addClass(RootUSS);
    label_ = &make<ui::Label>();
    label_->addClass(LabelUSS);
    // The caption takes no pointer events, so a tap on the text targets the item itself.
    label_->setPickingMode(ui::PickingMode::Ignore);
    click_ = on(ui::PointerEventType::Click, [this](ui::PointerEvent& e) { OnClicked(e); });
}
void LeftSideItem::Text(std::string text) {
    label_->setText(std::move(text));
}
std::string_view LeftSideItem::text() const {
    return label_->text();
}
void LeftSideItem::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback);
}

// The icon, the bottom strip and the caption all ignore picking, so the button as a whole is the
// target of a press and carries the pressed look.
VehicleSettingButton::VehicleSettingButton() : ElementBase(true, true, "VehicleSettingButton") {
    addClass(RootUSS);
    icon_ = &make<ui::Element>();
    icon_->setName("Icon");
    icon_->addClass(IconUSS);
    icon_->setPickingMode(ui::PickingMode::Ignore);
    auto& bottom = make<ui::Element>();
    bottom.setName("Bottom");
    bottom.addClass(BottomUSS);
    bottom.setPickingMode(ui::PickingMode::Ignore);
    label_ = &bottom.make<ui::Label>();
    label_->setName("Label");
    label_->addClass(LabelUSS);
    label_->setPickingMode(ui::PickingMode::Ignore);
}

void VehicleSettingButton::SetIcon(Icon icon) {
    switch (icon) {
        case Icon::Seat: icon_->addClass(IconSeatUSS); break;
        case Icon::RearMirror: icon_->addClass(IconRearMirrorUSS); break;
        case Icon::Minimap: icon_->addClass(IconMinimapUSS); break;
        case Icon::SteeringWheel: icon_->addClass(IconSteeringWheelUSS); break;
    }
}

void VehicleSettingButton::SetText(std::string text) {
    label_->setText(std::move(text));
}
std::string_view VehicleSettingButton::text() const {
    return label_->text();
}
void VehicleSettingButton::OnPointerDown(ui::PointerEvent&) {
    addClass(PressedUSS);
}
void VehicleSettingButton::OnPointerUp(ui::PointerEvent&) {
    removeClass(PressedUSS);
}
// A cancelled press gets no ordinary release, so the pressed look has to be removed here as well
// or it would stay on.
void VehicleSettingButton::OnPointerCancel(ui::PointerEvent&) {
    removeClass(PressedUSS);
}
void VehicleSettingButton::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback);
}

namespace {

// The third button carries its target as an integer. These constants let `onThirdButton` check
// that integer in a switch before it is cast back to an `Element`.
constexpr int kStartEducationMeta = static_cast<int>(PausedView::Element::StartEducation);
constexpr int kStartExerciseMeta = static_cast<int>(PausedView::Element::StartExercise);
constexpr int kStartExamMeta = static_cast<int>(PausedView::Element::StartExam);

// Marks the chapters whose exercise leads back to the demonstration in `RefreshUI`, where the
// others go on to an exam.
bool isPractice(Chapter c) {
    return c == Chapter::BasicPractice || c == Chapter::AdvancedPractice;
}

/// The guide-line setting exists for these chapters only.
bool hasTrajectorySetting(Chapter c) {
    switch (c) {
        case Chapter::BasicPractice:
        case Chapter::K2:
        case Chapter::K3:
        case Chapter::AdvancedPractice:
        case Chapter::B2K2:
        case Chapter::B2K3: return true;
        default: return false;
    }
}

// Keeps the listed events from travelling past `e` to the elements around it. The subscriptions
// are added to `into` and last as long as that collection holds them.
void stopAll(ui::Element& e, std::initializer_list<ui::PointerEventType> types, Connections& into) {
    for (auto type : types) into += e.on(type, [](ui::PointerEvent& ev) { ev.stopPropagation(); });
}

}  // namespace

PausedView::PausedView(PausedViewHost* mainUI) : ElementBase(true, false, "PausedView"), lessonMainUI_(mainUI) {
    addClass(RootUSS);
    addLessonPopupStyle(*this);
    build();
}

void PausedView::build() {
    // A tap beside the menu resumes; presses and drags never reach the driving screen below.
    connections_ += on(ui::PointerEventType::Click, [this](ui::PointerEvent& e) { OnClicked(e); });
    stopAll(*this, {ui::PointerEventType::Down, ui::PointerEventType::Move}, connections_);

    auto& content = make<ui::Element>();
    content.setName("Content");
    content.addClass(ContentUSS);
    // The menu body stops its own clicks too. Without this, a tap on a caption or a gap inside the
    // menu would reach the view's click handler and resume the lesson.
    stopAll(content,
            {ui::PointerEventType::Down, ui::PointerEventType::Up, ui::PointerEventType::Move,
             ui::PointerEventType::Cancel, ui::PointerEventType::Click},
            connections_);

    auto& left = content.make<ui::Element>();
    left.setName("LeftSideContainer");
    left.addClass(LeftSideContainerUSS);
    hightLight_ = &left.make<ui::Element>();
    hightLight_->setName("HightLight");
    hightLight_->addClass(LeftHighlightUSS);
    // The highlight slides along the items and must not take the taps meant for them.
    hightLight_->setPickingMode(ui::PickingMode::Ignore);
    auto sideItem = [&](const char* text, PrivateElement group) {
        auto& item = left.make<LeftSideItem>();
        item.Text(text);
        item.clickCallback = [this, group] { selectGroup(group); };
        return &item;
    };
    vehicleSettingItem_ = sideItem("车辆设置", PrivateElement::LeftSideVehicleSetting);
    auxiliarySettingItem_ = sideItem("辅助设置", PrivateElement::LeftSideAudSetting);
    audioSettingItem_ = sideItem("声音设置", PrivateElement::LeftSideAudioSetting);

    auto& main = content.make<ui::Element>();
    main.setName("MainContainer");
    main.addClass(MainContainerUSS);
    scrollView_ = &main.make<ui::ScrollView>();
    scrollView_->setName("ScrollView");
    scrollView_->addClass(ScrollViewUSS);
    // Seen before the rows' own controls can stop them.
    connections_ += scrollView_->on(
        ui::PointerEventType::Down, [this](ui::PointerEvent&) { isScrollViewTouched_ = true; }, ui::Phase::TrickleDown);
    // Leaving the page or a cancelled touch ends the touch just as lifting does; otherwise the
    // flag would stay set and `Update` would go on following the page with no finger on it.
    for (auto type : {ui::PointerEventType::Up, ui::PointerEventType::Leave, ui::PointerEventType::Cancel})
        connections_ +=
            scrollView_->on(type, [this](ui::PointerEvent&) { isScrollViewTouched_ = false; }, ui::Phase::TrickleDown);

    // The blocks are added in the order vehicle, auxiliary, audio. `Update` relies on this order
    // from top to bottom when it looks for the current group, so a new group needs its place in
    // both.
    vehicleSettingBlock_ = &makeBlock("VehicleSetting", "车辆设置");
    buildVehicleGroup(*vehicleSettingBlock_);
    auxiliarySettingBlock_ = &makeBlock("AuxiliarySetting", "辅助设置");
    buildAuxiliaryGroup(*auxiliarySettingBlock_);
    audioSettingBlock_ = &makeBlock("AudioSetting", "声音设置");
    buildAudioGroup(*audioSettingBlock_);

    bottomContainer_ = &main.make<ui::Element>();
    bottomContainer_->setName("BottomContainer");
    bottomContainer_->addClass(BottomContainerUSS);
    auto bottomButton = [&](const char* text, ui::Attitude attitude) {
        auto& b = bottomContainer_->make<ui::AttitudeButton2>();
        b.addClass(BottomBtnUSS);
        b.SetText(text);
        b.SetAttitude(attitude);
        return &b;
    };
    quit_ = bottomButton("退出", ui::Attitude::Positive);
    quit_->setName("QuitBtn");
    quit_->clickCallback = [this](int) { OnClick(Element::Quit); };
    restart_ = bottomButton("重新开始", ui::Attitude::Negative);
    restart_->setName("RestartBtn");
    restart_->clickCallback = [this](int) { OnClick(Element::Restart); };
    // Starts without a caption: `RefreshUI` fills in text, target and visibility once the mode is
    // known. As the target changes, the click passes on the button's number instead of a fixed
    // `Element`.
    beginExerExam_ = bottomButton("", ui::Attitude::Negative);
    beginExerExam_->setName("ThirdBtn");
    beginExerExam_->clickCallback = [this](int meta) { onThirdButton(meta); };

    auto& close = content.make<ui::Element>();
    close.setName("CloseBtn");
    close.addClass(CloseBtnUSS);
    connections_ += close.on(ui::PointerEventType::Click, [this](ui::PointerEvent& e) {
        // The tap ends here and gives the same Resume as a tap beside the menu. The menu body
        // would also stop it before the view could ask to resume a second time.
        e.stopPropagation();
        OnClick(Element::Resume);
    });
}

// The title is the block's first child and the rows are added after it, so scrolling to the
// block's top brings the heading into view with its controls.
ui::Element& PausedView::makeBlock(const char* name, const std::string& title) {
    auto& block = scrollView_->content().make<ui::Element>();
    block.setName(name);
    block.addClass(SettingBlockUSS);
    auto& t = block.make<ui::Label>(title);
    t.setName("Title");
    t.addClass(SettingBlockTitleUSS);
    return block;
}

// Returns the toggle without state or callback. Callers set the stored state first and attach the
// callback afterwards, so filling in the menu cannot be taken for a change by the learner.
ui::ToggleButton2& PausedView::makeToggleItem(ui::Element& row, const std::string& caption, const char* toggleName) {
    auto& item = row.make<ui::Element>();
    item.setName("Item");
    item.addClass(ItemUSS);
    auto& title = item.make<ui::Label>(caption);
    title.addClass(ItemTitleUSS);
    auto& toggle = item.make<ui::ToggleButton2>();
    toggle.setName(toggleName);
    toggle.addClass(ItemToggleUSS);
    return toggle;
}

void PausedView::buildVehicleGroup(ui::Element& block) {
    auto& row = block.make<ui::Element>();
    row.setName("Row");
    row.addClass(RowUSS);
    auto button = [&](VehicleSettingButton::Icon icon, const char* text, std::function<void()> click) {
        auto& b = row.make<VehicleSettingButton>();
        b.SetIcon(icon);
        b.SetText(text);
        b.clickCallback = std::move(click);
    };
    // The seat, mirror and steering-wheel buttons start their tool through the host and then ask
    // to resume. The minimap button only reports its element and leaves the work to the receiver
    // of `clickCallback`. The host is checked at each click because `Release` clears it.
    button(VehicleSettingButton::Icon::Seat, "调节座椅", [this] {
        if (lessonMainUI_) lessonMainUI_->ShowSeatModify(true);
        OnClick(Element::Resume);
    });
    button(VehicleSettingButton::Icon::RearMirror, "调节后视镜", [this] {
        if (lessonMainUI_) lessonMainUI_->ShowRearMirrorModify(true);
        OnClick(Element::Resume);
    });
    button(VehicleSettingButton::Icon::Minimap, "调节小地图", [this] { OnClick(Element::ModifyMinimap); });
    button(VehicleSettingButton::Icon::SteeringWheel, "调节方向盘", [this] {
        if (lessonMainUI_) lessonMainUI_->StartMoveSteeringWheel();
        OnClick(Element::Resume);
    });
}

void PausedView::buildAuxiliaryGroup(ui::Element& block) {
    auto& settings = LocalData::Instance();
    auto row = [&] {
        auto& r = block.make<ui::Element>();
        r.setName("Row");
        r.addClass(Row2USS);
        return &r;
    };
    auto* first = row();
    auto& wheelReturn = makeToggleItem(*first, "方向盘自动回正", "SteeringWheelToggle");
    wheelReturn.setOpened(settings.SteeringWheelAutoReturn());
    wheelReturn.stateChangeCallback = [](bool on) { LocalData::Instance().SetSteeringWheelAutoReturn(on); };
    auto& lightReturn = makeToggleItem(*first, "转向灯自动回正", "SteeringLightToggle");
    lightReturn.setOpened(settings.TurnLightAutoReturn());
    lightReturn.stateChangeCallback = [](bool on) { LocalData::Instance().SetTurnLightAutoReturn(on); };

    auto* second = row();
    auto& circles = makeToggleItem(*second, "显示方向盘圈数", "SteeringWheelCircles");
    // This state belongs to the host and not to `LocalData`; without a host the toggle shows
    // closed and a change has no effect.
    circles.setOpened(lessonMainUI_ && lessonMainUI_->GetSteeringRouteShow());
    circles.stateChangeCallback = [this](bool on) {
        if (lessonMainUI_) lessonMainUI_->SetSteeringRouteShow(on);
    };
    auto& trajectory = makeToggleItem(*second, "显示轨迹线", "Trajectory");
    Chapter chapter = Context::selectedChapter;
    // The stored value is read only for chapters that have the setting; for others the toggle
    // shows closed. The chapter comes from `Context` because the menu is built in the constructor,
    // before `SetModeChapter` can fill `chapter_`.
    trajectory.setOpened(hasTrajectorySetting(chapter) && TrajectoryLines::readSetting(chapter));
    if (Context::vehicle.get())
        trajectory.stateChangeCallback = [](bool on) {
            // The car is looked up again at each change, since the one present when the menu was
            // built may be gone by then.
            if (auto* car = Context::vehicle.get()) car->ShowTrajectory(on);
        };
}

void PausedView::buildAudioGroup(ui::Element& block) {
    auto& settings = LocalData::Instance();
    // One row of the audio group: its captions and element names, the state to show at first, and
    // where changes go. The table lets every sound channel share the building loop below.
    struct Sound {
        const char* caption;
        const char* toggleName;
        const char* sliderName;
        bool opened;
        float volume;
        std::function<void(bool)> setOpened;
        std::function<void(float)> setVolume;
    };
    // Finds the controller at the time of use and gives null when there is no car, so the
    // callbacks hold no pointer to a car that may disappear.
    auto engine = [] {
        auto* car = Context::vehicle.get();
        return car ? car->controller() : nullptr;
    };
    Sound sounds[] = {
        {"车辆音效", "ToggleForVehicleAudio", "SliderForVehicleAudio", settings.VehicleSoundFXOpened(),
         settings.VehicleSoundFXVolume(),
         [engine](bool on) {
             LocalData::Instance().SetVehicleSoundFXOpened(on);
             // The controller starts the loop again when it runs and the setting allows.
             if (auto* c = engine(); c && !on) c->audioSource().pause();
         },
         [engine](float v) {
             LocalData::Instance().SetVehicleSoundFXVolume(v);
             // The new volume is also put on the car's own audio source, so it does not have to
             // wait for the setting to be read again. The other two channels only store theirs.
             if (auto* c = engine()) c->audioSource().setVolume(v);
         }},
        {"界面音效", "ToggleForUIAudio", "SliderForUIAudio", settings.YinxiaoOpened(), settings.YinxiaoVolume(),
         [](bool on) { LocalData::Instance().SetYinxiaoOpened(on); },
         [](float v) { LocalData::Instance().SetYinxiaoVolume(v); }},
        {"语音播报", "ToggleForBoBao", "SliderForBoBao", settings.BobaoOpened(), settings.BobaoVolume(),
         [](bool on) { LocalData::Instance().SetBobaoOpened(on); },
         [](float v) { LocalData::Instance().SetBobaoVolume(v); }},
    };
    for (auto& sound : sounds) {
        auto& row = block.make<ui::Element>();
        row.setName("Row");
        row.addClass(Row2USS);
        auto& toggle = makeToggleItem(row, sound.caption, sound.toggleName);
        toggle.setOpened(sound.opened);
        toggle.stateChangeCallback = sound.setOpened;
        auto& slider = row.make<ui::SettingSlider>();
        slider.setName(sound.sliderName);
        slider.addClass(ItemSliderUSS);
        slider.setRange(0, 1);
        // Shown without a notification and before `setVolume` is connected, so opening the menu
        // does not write the stored volume back.
        slider.SetValueWithoutNotify(sound.volume);
        connections_ += slider.valueChanged.connect(sound.setVolume);
    }
}

// All three values are stored before the refresh, because the third button depends on their
// combination.
void PausedView::SetModeChapter(LessonMode lessonMode, Chapter chapter, LessonType lesson) {
    lessonMode_ = lessonMode;
    chapter_ = chapter;
    lesson_ = lesson;
    RefreshUI();
}

// Chooses what the third button offers next: a demonstration leads to the exercise, an exercise to
// the exam, and an exam back to the demonstration. In K2, for example, Exercise gives a visible
// StartExam button, while Exam gives StartEducation, shown only if the lesson has a demonstration.
void PausedView::RefreshUI() {
    if (!beginExerExam_) return;
    bool hasEdu = LessonUtils::IsHaveEdu(lesson_);
    Element reported = Element::StartEducation;
    std::string caption;
    // The starting value suits the branches that lead to the demonstration; those that lead to an
    // exercise or an exam set it to true themselves.
    bool visible = hasEdu;
    if (lessonMode_ == LessonMode::Education) {
        reported = Element::StartExercise;
        caption = "开始练习";
        visible = true;
    } else if (isPractice(chapter_)) {
        // Practice chapters are handled before the general exercise branch, which would offer them
        // an exam.
        if (lessonMode_ == LessonMode::Exercise)
            caption = "观看教学";
        else
            log::warn("Unprocessed lesson mode: {}", static_cast<int>(lessonMode_));
    } else if (lessonMode_ == LessonMode::Exercise) {
        reported = Element::StartExam;
        caption = "开始考试";
        visible = true;
    } else if (lessonMode_ == LessonMode::Exam) {
        caption = "观看教学";
    }
    SetThirdButton(reported, caption);
    setDisplayed(*beginExerExam_, visible);
}

// Target and caption are set together, so the text on the button matches the element its click
// reports.
void PausedView::SetThirdButton(Element element, std::string text) {
    if (!beginExerExam_) return;
    beginExerExam_->metaData = static_cast<int>(element);
    beginExerExam_->SetText(std::move(text));
}

// Acts on the whole bottom row, so quit and restart appear along with the third button.
void PausedView::ShowBeginExamBtn() {
    if (bottomContainer_) setDisplayed(*bottomContainer_, true);
}

// Hides quit and restart as well; the close button and a tap beside the menu still resume.
void PausedView::HideBeginExamBtn() {
    if (bottomContainer_) setDisplayed(*bottomContainer_, false);
}

// Only the three start elements get through. Another number, even one that is a valid `Element`
// such as Quit, is logged and not reported.
void PausedView::onThirdButton(int metaData) {
    switch (metaData) {
        case kStartEducationMeta:
        case kStartExerciseMeta:
        case kStartExamMeta: OnClick(static_cast<Element>(metaData)); return;
        default: log::warn("unsupported {}", metaData);
    }
}

void PausedView::OnClick(Element element) {
    invokeSlot(clickCallback, element);
}

// Returns the highlight and the page to the first group; `Init` uses it for the opening state.
void PausedView::Reset() {
    selectGroup(PrivateElement::LeftSideVehicleSetting);
}

// Begins with the vehicle group and replaces it for the other two, so a value without a branch
// also selects the vehicle group. The highlight and the page are then moved to the same group.
void PausedView::selectGroup(PrivateElement group) {
    ui::Element* item = vehicleSettingItem_;
    ui::Element* block = vehicleSettingBlock_;
    if (group == PrivateElement::LeftSideAudSetting) {
        item = auxiliarySettingItem_;
        block = auxiliarySettingBlock_;
    } else if (group == PrivateElement::LeftSideAudioSetting) {
        item = audioSettingItem_;
        block = audioSettingBlock_;
    }
    if (!item || !block || !scrollView_) return;
    moveHighlightTo(*item);
    // The group's top at the page's top, as far as the page scrolls.
    scrollView_->setScrollOffset(block->layout().y);
}

void PausedView::moveHighlightTo(ui::Element& item) {
    // Asking for the item already highlighted does nothing. `Update` depends on this: it may call
    // here repeatedly without restarting the slide.
    if (!hightLight_ || preHighlightEle_.get() == &item) return;
    if (auto* previous = preHighlightEle_.get()) previous->removeClass(LeftSideItem::SelectedUSS);
    item.addClass(LeftSideItem::SelectedUSS);
    preHighlightEle_ = Handle<ui::Element>(&item);
    // A slide still under way is stopped before the offset is read below, so the new one starts
    // from where the highlight stands.
    if (auto* a = hightlightAnim_.get()) a->stop();
    float h = hightLight_->layout().height;
    render::Rect box = item.layout();
    float c = box.y + box.height / 2;
    // The offset that puts the highlight's centre on the item's centre. With a resting top of 10,
    // a highlight height of 40 and an item at 100 with height 60, the centre is 130 and the target
    // 130 - 10 - 20 = 100.
    float target = c - hightLightOriY_ - h / 2;
    float from = controls::translateOf(*hightLight_).y;
    float current = hightLight_->layout().y + h / 2 + from;
    // The time grows with the distance, so long and short moves run at the same average speed.
    // Continuing the example from an offset of 0, the current centre is 10 + 20 + 0 = 30, the
    // distance 100, and the time 100 times `kHighlightMsPerUnit`.
    double ms = roundHalfEven(kHighlightMsPerUnit * std::abs(c - current));
    auto* light = hightLight_;
    hightlightAnim_ =
        animate<float>(from, target, ms, [light](const float& y) { controls::setTranslate(*light, {0, y}); });
}

void PausedView::Update() {
    // Follows the page only while it is touched. After a click in the list, a group near the end
    // may be unable to scroll up to the top, and following the position then could move the
    // highlight off the item just chosen.
    if (!isScrollViewTouched_ || !scrollView_ || !isDisplayed(*this)) return;
    float viewTop = scrollView_->worldBound().y;
    auto topOf = [viewTop](const ui::Element* block) { return block->worldBound().y - viewTop; };
    ui::Element* item = vehicleSettingItem_;
    // Checked from the bottom group upwards, so the last group whose top has passed the limit
    // wins. When both auxiliary and audio have passed it, audio is current; when neither has, the
    // vehicle group is.
    if (audioSettingBlock_ && topOf(audioSettingBlock_) < kCurrentGroupTop)
        item = audioSettingItem_;
    else if (auxiliarySettingBlock_ && topOf(auxiliarySettingBlock_) < kCurrentGroupTop)
        item = auxiliarySettingItem_;
    if (item) moveHighlightTo(*item);
}

void PausedView::Init() {
    ElementBase::Init();
    // Taken before `Reset` makes the first move, because `moveHighlightTo` subtracts this resting
    // top to get its offset.
    if (hightLight_) hightLightOriY_ = hightLight_->layout().y;
    Reset();
}

void PausedView::Release() {
    // Callback and host are dropped so that a late event has nobody to report to, which is why the
    // setting buttons test the host. Clearing `connections_` then ends the pointer and slider
    // subscriptions gathered while building.
    clickCallback = nullptr;
    lessonMainUI_ = nullptr;
    connections_.clear();
    for (auto* b : {quit_, restart_, beginExerExam_})
        if (b) b->Release();
}

// Clicks inside the menu body are stopped before they get here, so this is a tap beside it.
void PausedView::OnClicked(ui::PointerEvent&) {
    OnClick(Element::Resume);
}

}  // namespace vesk
