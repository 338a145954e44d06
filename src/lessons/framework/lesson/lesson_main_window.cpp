/*
 * Carries the learner's input from the driving screen to the car, the input shadow, the camera and
 * the current lesson, and passes the lesson's display calls back to the screen. `Init` has to find
 * the screen's root and install the callbacks first; until then `ui()` yields null and the calls
 * meant for the screen do nothing. `OnShow` and `ReStart` then spread one `UIConfig` over screen,
 * shadow and car, so that the three start from the same pedals and levers. After that the handlers
 * keep the car and the shadow in step. Mirror, seat, indicator and minimap choices are saved to
 * `LocalData` as well, so they outlast the run.
 */
#include "lessons/framework/lesson/lesson_main_window.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/car_horn_sound.h"
#include "foundation/audio/click_audio.h"
#include "foundation/audio/handbreak_sound.h"
#include "foundation/audio/turn_light_sound.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"
#include "lessons/framework/lesson/main_window_display.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

namespace {
// Looks the car up afresh on each call instead of keeping a pointer, so a handler works on the car
// `Context` holds at that moment. Null without a car, which callers have to test.
VehicleController* carController() {
    auto* car = Context::vehicle.get();
    return car ? car->controller() : nullptr;
}
VehicleStateShadow& shadow() {
    return VehicleStateShadow::Instance();
}
void click() {
    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
}
}  // namespace

LessonMainWindow::LessonMainWindow(LessonUIManager& manager, LessonScreen* screen)
    : LessonWindow(WindowType::MainWindow, manager), manager_(manager), screen_(screen) {}

// Judges by the root handle, not by the raw `screen_` pointer: a screen given to the constructor
// does not count until `Init` has found its root, and after `Release` the result is null again. Go
// through this method rather than `screen_` for anything drawn.
LessonScreen* LessonMainWindow::ui() const {
    return screenRoot_ ? screen_ : nullptr;
}

// Made on the first request and kept. The display refers back to this window, so it must not be
// used after the window is gone.
LessonDisplay& LessonMainWindow::display() {
    if (!display_) display_ = std::make_unique<MainWindowDisplay>(*this);
    return *display_;
}

// Asks the manager each time, so a change of lesson is seen by the next handler. The result can be
// null.
Lesson* LessonMainWindow::lesson() const {
    return manager_.currentLesson();
}

// A screen given to the constructor is used as it is; otherwise the document is built here. If
// what was built is not a `LessonScreen`, the cast gives null, no callbacks are installed and
// `ui()` stays null.
void LessonMainWindow::Init() {
    if (!screen_) screen_ = dynamic_cast<LessonScreen*>(buildDocument());
    if (screen_ && screen_->Root()) {
        // Has to be set before the camera callbacks further down, which reach the screen through
        // `ui()` and would be skipped without it.
        screenRoot_ = Handle<ui::Element>(screen_->Root());
        setRoot(screen_->Root());
        // The callbacks hold a bare pointer to this window, so the screen may call them only while
        // the window lives.
        auto& c = screen_->callbacks();
        c.buttonCallback = [this](ElementType e, EventType t) { OnButtonClicked(e, t); };
        c.gearChangeCallback = [this](GearEnum g) { OnGearChanged(g); };
        c.lightStateChangeCallback = [this](TurnLightState s) { OnLightStateChanged(s); };
        c.modeChangeCallback = [this](LessonMode m) { OnModeChanged(m); };
        c.steerWheelCallback = [this](EventType t, float v) { OnSteerWheelChanged(t, v); };
        c.clutchChangeCallback = [this](float v) { OnClutchChanged(v); };
        c.handBreakPolled = [this](bool p) { OnHandBreakChanged(p); };
        c.rearMirrorModifyCallback = [this](bool l, ModifyBtns b) { rearMirrorModify(l, b); };
        c.seatModifyCallback = [this](ModifyBtns b) { seatModify(b); };
        c.showIndicatorCallback = [this](bool v) { showIndicator(v); };
        c.showMinimapCallback = [this](bool v) { showMinimap(v); };
        c.routeChangeCallback = [this](int i) { OnRouteChanged(i); };
        c.breakChangeCallback = [this](float v) { OnBreakChanged(v); };
        c.eduPlaySpeedChangeCalback = [this](float s) { onEduPlaySpeedChanged(s); };
    }
    // The camera is taken once, from the lesson that is current now; later handlers use this
    // handle and do not ask the lesson again. Without a camera the move and zoom callbacks are
    // left unset.
    if (auto* current = lesson()) cameraController_ = current->cameraController;
    if (auto* s = ui(); s && cameraController_) {
        // The two callbacks copy the handle rather than capture the window, and test it on each
        // call, as the camera may be gone by the time the learner drags.
        Handle<VehicleCameraController> camera = cameraController_;
        s->callbacks().moveCallback = [camera](Vec3 d) {
            if (camera) camera->Move(d);
        };
        s->callbacks().zoomCallback = [camera](float a) {
            if (camera) camera->Zoom(a);
        };
    }
    Window::Init();
}

// Serves the first show as well as the return from the scene viewer. The minimap comes first
// because `showMinimap` writes its flag into the lesson's `UIConfig`, which is handed to the
// screen a few lines later.
void LessonMainWindow::OnShow(const std::any& parameters) {
    Window::OnShow(parameters);
    if (Context::selectedChapter == Chapter::K3 && LocalData::Instance().K3MinimapVisible()) showMinimap(true);
    RefreshUI();
    auto* current = lesson();
    // Shares the lesson's object and does not copy it: a gear that `OnGearChanged` stores in the
    // lesson's config is seen through `uiConfig_` too.
    uiConfig_ = current ? current->uiConfig : nullptr;
    if (auto* s = ui()) s->SetUIConfig(uiConfig_);
    shadow().ProcessUIConfig(uiConfig_.get());
    if (auto* car = carController()) {
        // The configured brake counts with the automatic gearbox alone. With `carBreak` at 1, an
        // automatic starts with the brake at 1 and a manual car at 0; without a config it is 0 for
        // both.
        car->breaking(Context::VehicleGear() == GearType::Auto && uiConfig_ ? uiConfig_->carBreak : 0.0f);
        // The car takes the configured handbrake and clutch too, not the screen alone.
        if (uiConfig_) {
            car->handBreak = uiConfig_->handBreakPolled ? 1.0f : 0.0f;
            car->clutch(uiConfig_->clutch);
        }
    }
    // Set by `openSceneViewer`, and `Invalid` when there is nothing to restore. It is cleared
    // after use, so a later show does not pull the learner back to an old camera.
    if (previousCameraType_ != CameraType::Invalid) {
        if (auto* camera = cameraController_.get()) camera->SwitchTo(previousCameraType_);
        previousCameraType_ = CameraType::Invalid;
    }
}

// Starts the window again with the given config, which may be null and then means a released
// brake. The shadow is restarted before it takes the config, so that the config has the last word.
void LessonMainWindow::ReStart(const std::shared_ptr<UIConfig>& config) {
    Window::ReStart(config);
    shadow().ReStart();
    if (auto* car = carController()) car->breaking(config ? config->carBreak : 0.0f);
    uiConfig_ = config;
    shadow().ProcessUIConfig(uiConfig_.get());
    if (auto* s = ui()) {
        s->ReStart();
        // A fresh run starts without the last run's attention text or finish button.
        s->HideAttentionText();
        s->HideBasicPracticeFinishBtn();
        RefreshUI();
        // Comes after the screen's restart and the mode refresh, in the same order as in `OnShow`,
        // so the configured state is laid over a fresh screen.
        s->SetUIConfig(config);
    }
}

void LessonMainWindow::Update() {
    Window::Update();
    auto* s = ui();
    if (!s) return;
    auto* camera = cameraController_.get();
    // Worked out on every update: the button shows while the in-car view is turned more than
    // `kAutoBackAngle` to either side, and goes by itself once the angle is back within the limit,
    // the view changes or the camera is missing.
    s->ShowCameraAutoBackBtn(camera && camera->GetCameraType() == CameraType::InVehicle &&
                             std::abs(camera->InVehicleRotation()) > kAutoBackAngle);
    s->Update();
}

// The screen is released before the pointer and the root are cleared, since `ui()` needs both to
// find it. Afterwards late display calls do nothing, and another `Init` would build a new document
// because `screen_` is null.
void LessonMainWindow::Release() {
    LessonWindow::Release();
    if (auto* s = ui()) s->Release();
    screen_ = nullptr;
    screenRoot_.reset();
}

// The mode comes from the lesson but chapter and lesson type from `Context`, so both have to be up
// to date before this is called.
void LessonMainWindow::RefreshUI() {
    auto* s = ui();
    auto* current = lesson();
    if (s && current) s->SetModeChapter(current->mode, Context::selectedChapter, Context::selectedLesson.lesson);
}

// --- Display operations ---

void LessonMainWindow::ShowEduBeginTip(bool show) {
    if (auto* s = ui()) s->ShowEduBeginTip(show);
}
void LessonMainWindow::HideEducationText() {
    if (auto* s = ui()) s->HideEducationText();
}
void LessonMainWindow::ShowEduFinishView() {
    if (auto* s = ui()) s->ShowEduFinishView();
}
// Changes the screen alone. `uiConfig_`, the shadow and the car keep what they had, unlike in
// `OnShow` and `ReStart`.
void LessonMainWindow::SetUIConfig(std::shared_ptr<UIConfig> config) {
    if (auto* s = ui()) s->SetUIConfig(std::move(config));
}
void LessonMainWindow::SetEducationText(const std::string& text) {
    if (auto* s = ui()) s->SetEducationText(text);
}
void LessonMainWindow::SetEducationTextAlpha(float alpha) {
    if (auto* s = ui()) s->SetEducationTextAlpha(alpha);
}
void LessonMainWindow::SetSteeringWheelRotation(float degrees) {
    if (auto* s = ui()) s->SetSteeringWheelRotation(degrees);
}
void LessonMainWindow::SetUILightState(int state) {
    auto* s = ui();
    if (!s) return;
    // The values 1 and -1 each stand for a lit side, and whatever else comes in counts as off: a
    // state of 2 is shown as 0 and stops the sound. Lamp and sound are both decided by this one
    // value so that they cannot disagree.
    int shown = state == 1 || state == -1 ? state : 0;
    s->SetTurnLight(shown);
    if (shown != 0) {
        if (auto* sound = TurnLightSound::Instance()) sound->Play(true);
    } else {
        TurnLightSound::NonNullStop();
    }
}
void LessonMainWindow::SetRPGValue(float value) {
    if (auto* s = ui()) s->SetRPGValue(value);
}
void LessonMainWindow::SetSpeedValue(float value) {
    if (auto* s = ui()) s->SetSpeedValue(value);
}
void LessonMainWindow::ShowGuideOn(ElementType element, int data) {
    if (auto* s = ui()) s->ShowGuideOn(element, data);
}
void LessonMainWindow::SetPressed(ElementType element, bool animate) {
    if (auto* s = ui()) s->SetPressed(element, animate);
}
void LessonMainWindow::SetHandBreak(bool pulled) {
    if (auto* s = ui()) s->SetHandBreak(pulled);
}
void LessonMainWindow::SetGear(int gearNum, bool animate) {
    auto* s = ui();
    if (!s) return;
    GearEnum gear = CarUtils::GetGear(gearNum);
    // `Count` marks a number that has no lever position; it is ignored and the lever stays where
    // it was.
    if (gear != GearEnum::Count) s->SetGear(gear, animate);
}
// Needs no screen, as it only makes a sound. The horn button passes true instead and ends its
// sound with `Stop` when the finger lifts.
void LessonMainWindow::SetHorn() {
    if (auto* horn = CarHornSound::Instance()) horn->Play(false);
}
void LessonMainWindow::SetClutch(float value) {
    if (auto* s = ui()) s->SetClutch(value);
}
void LessonMainWindow::SetBreak(float value) {
    if (auto* s = ui()) s->SetBreak(value);
}
void LessonMainWindow::ShowAndSetAttentionText(const std::string& text, ui::Colour colour) {
    if (auto* s = ui()) s->ShowAndSetAttentionText(text, colour);
}
void LessonMainWindow::HideAttentionText() {
    if (auto* s = ui()) s->HideAttentionText();
}
void LessonMainWindow::ShowBasicPracticeFinishBtn() {
    if (auto* s = ui()) s->ShowBasicPracticeFinishBtn();
}
void LessonMainWindow::HideBasicPracticeFinishBtn() {
    if (auto* s = ui()) s->HideBasicPracticeFinishBtn();
}
void LessonMainWindow::SetCountDown(int seconds) {
    if (auto* s = ui()) s->SetCountDown(seconds);
}
void LessonMainWindow::HideCountDown() {
    if (auto* s = ui()) s->HideCountDown();
}
void LessonMainWindow::SetScore(int score) {
    if (auto* s = ui()) s->SetScore(score);
}
void LessonMainWindow::ShowRouteSelect() {
    if (auto* s = ui()) s->ShowRouteSelect();
}

void LessonMainWindow::SetRearMirrorScaled(bool left, bool scaled) {
    if (auto* s = ui()) s->SetRearMirrorScaled(left, scaled);
}
void LessonMainWindow::SetHeadlightVisible(bool visible) {
    if (auto* s = ui()) s->SetHeadlightVisible(visible);
}
void LessonMainWindow::SetHeadlightLit(bool on) {
    if (auto* s = ui()) s->SetHeadlightLit(on);
}
// Without a screen the callback is dropped and will not be called, so a caller must not count on
// an answer. The same goes for `ShowTasks`.
void LessonMainWindow::ShowModeSelectView(const ModeSelectAttitude& attitudes,
                                          std::function<void(LessonMode)> callback) {
    if (auto* s = ui()) s->ShowModeSelectView(attitudes, std::move(callback));
}
void LessonMainWindow::ShowTasks(const std::vector<TaskItem>& tasks, std::function<void(int)> callback) {
    if (auto* s = ui()) s->ShowAllTask(tasks, std::move(callback));
}
void LessonMainWindow::HideTasks() {
    if (auto* s = ui()) s->HideTasks();
}
void LessonMainWindow::ShowTopView() {
    if (auto* s = ui()) s->ShowTopView();
}
void LessonMainWindow::HideTopView() {
    if (auto* s = ui()) s->HideTopView();
}
// The screen takes the picture by reference, so a null texture is turned away here and the screen
// is left as it is.
void LessonMainWindow::UpdateTopViewTexture(render::RenderTarget* texture) {
    if (auto* s = ui(); s && texture) s->UpdateTopViewTexture(*texture);
}
void LessonMainWindow::ShowSideCamera(render::RenderTarget* texture) {
    if (auto* s = ui(); s && texture) s->ShowSideCamera(*texture);
}
void LessonMainWindow::HideSideCamera() {
    if (auto* s = ui()) s->HideSideCamera();
}

// --- Handlers ---

void LessonMainWindow::OnButtonClicked(ElementType element, EventType event) {
    // Fetched once for the whole switch. Any of them can be null, so each case tests the one it
    // uses.
    auto* car = carController();
    auto* vehicle = Context::vehicle.get();
    auto* current = lesson();
    auto* camera = cameraController_.get();
    switch (element) {
        // The button is all or nothing: 1 on press, 0 on release. The shadow is told even when
        // there is no car, and other events are only logged.
        case ElementType::Throttle:
            if (event == EventType::PointerDown || event == EventType::PointerUp) {
                bool down = event == EventType::PointerDown;
                if (car) car->gas(down ? 1.0f : 0.0f);
                shadow().SetThrottlePressed(down);
            } else {
                log::error("Not supported.");
            }
            break;
        // Full brake or none, as for the throttle; values in between arrive through
        // `OnBreakChanged`.
        case ElementType::Break:
            if (event == EventType::PointerDown || event == EventType::PointerUp) {
                bool down = event == EventType::PointerDown;
                if (car) car->breaking(down ? 1.0f : 0.0f);
                shadow().SetBreakPressed(down);
            } else {
                log::error("Not supported.");
            }
            break;
        case ElementType::Horn:
            if (event == EventType::PointerDown) {
                if (auto* horn = CarHornSound::Instance()) horn->Play(true);
                shadow().SetHornPressed(true);
            } else if (event == EventType::PointerUp) {
                if (auto* horn = CarHornSound::Instance()) horn->Stop();
            }
            break;
        // -1 looks left and 1 looks right. The event type is not examined here, so the screen
        // should report one event per touch or the look is made twice. This also holds for the
        // cases from `SwitchCamera` on.
        case ElementType::LookLeft:
            if (vehicle) vehicle->LookLeftRight(-1);
            shadow().LookLeft();
            break;
        case ElementType::LookRight:
            if (vehicle) vehicle->LookLeftRight(1);
            shadow().LookRight();
            break;
        // The lesson stands still for as long as the finger is held on the mirror.
        case ElementType::RealviewMirror:
            if (!current) break;
            if (event == EventType::PointerDown) current->Pause();
            if (event == EventType::PointerUp) current->Resume();
            break;
        case ElementType::SwitchCamera:
            if (camera) camera->SwitchCamera();
            break;
        case ElementType::Pause:
            if (current) current->Pause();
            click();
            break;
        case ElementType::Resume:
            if (current) current->Resume();
            click();
            break;
        case ElementType::Quit:
            if (current) current->Exit();
            click();
            break;
        case ElementType::Restart:
            click();
            if (current) current->ReStart();
            break;
        // The three switch buttons go straight to the lesson, without the checks of
        // `OnModeChanged` for the mode already running or a lesson without a demonstration.
        case ElementType::SwitchToExam:
            click();
            if (current) current->SwitchToExam();
            break;
        case ElementType::SwitchToExercise:
            click();
            if (current) current->SwitchToExercise();
            break;
        case ElementType::SwitchToEducation:
            click();
            if (current) current->SwitchToEducation();
            break;
        case ElementType::CancelSwitch:
            if (current) current->Resume();
            break;
        case ElementType::EduStartTip:
            if (current) current->OnEduTipClicked();
            break;
        case ElementType::BasicPracticeFinishBtn:
            if (current) current->ForceFinish();
            click();
            break;
        // Goes through the shadow alone; nothing is set on the car from here.
        case ElementType::HeadLight:
            shadow().ToggleHeadlight();
            click();
            break;
        case ElementType::AutoBack:
            if (camera) camera->AutoBack();
            break;
        case ElementType::ChangeLane: ShowRouteSelect(); break;
        case ElementType::SceneViewing: openSceneViewer(); break;
        default: break;
    }
    // Reached for every element, also those the switch ignores, so the log shows each button
    // event.
    log::info("OnButtonClicked: {}, {}", enumName(element), enumName(event));
}

void LessonMainWindow::openSceneViewer() {
    auto* camera = cameraController_.get();
    // Remembered before leaving, for `OnShow` to restore. Without a camera it becomes `Invalid`
    // and `OnShow` leaves the view alone.
    previousCameraType_ = camera ? camera->GetCameraType() : CameraType::Invalid;
    auto* current = lesson();
    if (current) {
        current->DisableTopAndRearCamera();
        current->Pause();
    }
    auto* s = ui();
    // The screen's own config is preferred because `SetUIConfig` may have given it a different one
    // from `uiConfig_`, which serves only when there is no screen.
    manager_.SwitchTo(WindowType::SceneViewing, s ? s->uiConfig() : uiConfig_);
}

void LessonMainWindow::OnGearChanged(GearEnum gear) {
    log::info("OnGearChanged: {}", enumName(gear));
    if (auto* vehicle = Context::vehicle.get()) vehicle->gear(gear);
    shadow().gear(gear);
    // Stored in the lesson's config too, since `OnShow` applies that config again: after a visit
    // to the scene viewer the learner finds the gear chosen last, not the one the run began with.
    if (auto* current = lesson(); current && current->uiConfig) current->uiConfig->gear = gear;
}

void LessonMainWindow::OnHandBreakChanged(bool pulled) {
    log::info("Hand Break pulled {}", pulled);
    if (auto* car = carController()) car->handBreak = pulled ? 1.0f : 0.0f;
    if (auto* sound = HandbreakSound::Instance()) sound->Play(pulled, false);
    shadow().handBreak(pulled);
}

void LessonMainWindow::OnBreakChanged(float value) {
    if (auto* car = carController()) car->breaking(value);
    shadow().breakv(value);
    shadow().SetBreakPressed(true);
}

void LessonMainWindow::OnClutchChanged(float value) {
    if (auto* car = carController()) car->clutch(value);
    shadow().clutch(value);
}

// Records the lever in the shadow and no more. The lamp on the screen and its sound belong to
// `SetUILightState`.
void LessonMainWindow::OnLightStateChanged(TurnLightState state) {
    shadow().lightState(state);
}

void LessonMainWindow::OnSteerWheelChanged(EventType event, float value) {
    // Only a drag carries an angle to apply. Press and release are passed over, so letting go
    // leaves the car and the shadow at the last dragged angle.
    if (event != EventType::Drag) return;
    if (auto* car = carController()) car->steerAngle(value);
    shadow().SetSteerWheel(value);
}

void LessonMainWindow::OnModeChanged(LessonMode mode) {
    auto* current = lesson();
    // Choosing the mode that is already running is ignored, so it does not throw away the run.
    if (!current || mode == current->mode) return;
    switch (mode) {
        case LessonMode::Education:
            // A lesson without a demonstration stays in its present mode.
            if (LessonUtils::IsHaveEdu(current->lesson)) current->SwitchToEducation();
            break;
        case LessonMode::Exercise: current->SwitchToExercise(); break;
        case LessonMode::Exam: current->SwitchToExam(); break;
        default: break;
    }
}

void LessonMainWindow::OnRouteChanged(int index) {
    if (auto* current = lesson()) current->SetRoute(index);
}

void LessonMainWindow::onEduPlaySpeedChanged(float speed) {
    if (auto* current = lesson()) current->SetEduPlaySpeed(speed);
}

// Meant for K2 and B2K2; any other chapter is logged and nothing is saved. The choice is saved
// before the lesson is looked up, so it is kept even when there is no lesson to show it.
void LessonMainWindow::showIndicator(bool visible) {
    auto chapter = Context::selectedChapter;
    if (chapter != Chapter::K2 && chapter != Chapter::B2K2) {
        log::error("Could not reach this.");
        return;
    }
    LocalData::Instance().SetK2IndicatorVisible(visible);
    if (auto* current = lesson()) {
        if (current->uiConfig) current->uiConfig->indicatorVisible = visible;
        current->ShowIndicator(visible);
    }
}

// The chapters fall into two groups, each with its own saved setting. For K2 and B2K2 the choice
// is only recorded, while for K3 and B2K3 the map is shown or hidden here as well.
void LessonMainWindow::showMinimap(bool visible) {
    auto chapter = Context::selectedChapter;
    auto* current = lesson();
    switch (chapter) {
        case Chapter::K2:
        case Chapter::B2K2: LocalData::Instance().SetMinimapVisible(visible); break;
        case Chapter::K3:
        case Chapter::B2K3:
            // Showing the map takes a screen, a current world, an object named `MinimapSpline` and
            // its `MinimapSplineInfo`. If one is missing nothing is drawn, yet the choice is still
            // saved below.
            if (auto* s = ui()) {
                if (!visible)
                    s->HideK3Minimap();
                else if (auto* world = scene::World::current())
                    if (auto* object = world->find("MinimapSpline"))
                        if (auto* info = object->getComponent<MinimapSplineInfo>()) {
                            auto* car = Context::vehicle.get();
                            // Without a car the map is still shown, with an empty handle in place
                            // of the car's object.
                            s->ShowK3Minimap(info->splines, *info,
                                             Handle<scene::SceneObject>(car ? &car->object() : nullptr));
                        }
            }
            LocalData::Instance().SetK3MinimapVisible(visible);
            break;
        default: log::error("Not processed."); return;
    }
    // Chapters without a minimap have returned above, so the config's flag changes only together
    // with a saved setting.
    if (current && current->uiConfig) current->uiConfig->minimapVisible = visible;
}

// Moves one axis by a step, or sets both to 0 for `Center`, then keeps each within -1 to 1. With a
// step of 0.1, `Left` takes an x of 0.95 to 1.05, which is cut to 1. Further presses stay at 1, so
// a single `Right` then gives 0.9 at once instead of first working off an overshoot.
Vec2 LessonMainWindow::adjustValue(Vec2 value, ModifyBtns button, float step) {
    switch (button) {
        case ModifyBtns::Left: value.x += step; break;
        case ModifyBtns::Right: value.x -= step; break;
        case ModifyBtns::Top: value.y += step; break;
        case ModifyBtns::Bottom: value.y -= step; break;
        case ModifyBtns::Center: value = Vec2(0); break;
    }
    return glm::clamp(value, Vec2(-1), Vec2(1));
}

// Starts from the saved rotation, not from the car's, so it works without a car too. K2 and B2K2
// each have their own pair of mirrors in the settings; the remaining chapters share a third pair.
void LessonMainWindow::rearMirrorModify(bool left, ModifyBtns button) {
    auto& settings = LocalData::Instance();
    Vec2 value;
    switch (Context::selectedChapter) {
        case Chapter::K2:
            value = adjustValue(left ? settings.K2LeftMirrorRotation() : settings.K2RightMirrorRotation(), button,
                                kMirrorStep);
            // `left` has to choose the same side here as in the read above, or one mirror's
            // rotation would be saved as the other's.
            left ? settings.SetK2LeftMirrorRotation(value) : settings.SetK2RightMirrorRotation(value);
            break;
        case Chapter::B2K2:
            value = adjustValue(left ? settings.B2K2LeftMirrorRotation() : settings.B2K2RightMirrorRotation(), button,
                                kMirrorStep);
            left ? settings.SetB2K2LeftMirrorRotation(value) : settings.SetB2K2RightMirrorRotation(value);
            break;
        default:
            value =
                adjustValue(left ? settings.LeftMirrorRotation() : settings.RightMirrorRotation(), button, kMirrorStep);
            left ? settings.SetLeftMirrorRotation(value) : settings.SetRightMirrorRotation(value);
            break;
    }
    // Hands over the whole rotation rather than the step, so the car's mirror matches the saved
    // value whatever it was before.
    if (auto* vehicle = Context::vehicle.get()) vehicle->SetRearMirror(left, value);
}

// Works like the mirrors but with one saved offset for all chapters and its own step size. Both
// axes keep to the range of -1 to 1 set by `adjustValue`.
void LessonMainWindow::seatModify(ModifyBtns button) {
    auto& settings = LocalData::Instance();
    Vec2 value = adjustValue(settings.SeatOffset(), button, kSeatStep);
    settings.SetSeatOffset(value);
    if (auto* vehicle = Context::vehicle.get()) vehicle->SetSeatOffset(value);
}

}  // namespace vesk
