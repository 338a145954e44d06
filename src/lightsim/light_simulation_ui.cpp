/*
 * Runs the light-usage screen: it builds the car's controls, turns presses and ring drags into
 * changes of one LightState, and passes them to the scene, the instrument panel and the
 * turn-signal blinker. The knob and stalk handlers write LightState first and then call
 * afterOperation, whose callback can read the new state. Mode panels are built on first show and
 * kept while hidden; their events are renamed to the screen's own Element before report sends them
 * out. Init with a scene controller has to come before blinking or ring drags can work, Update
 * drives the blinker and Back, and Release undoes the wiring.
 */
#include "lightsim/light_simulation_ui.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"
#include "engine/ui/style/style_sheet.h"
#include "foundation/loading/loading.h"
#include "foundation/ui/popup_view_base.h"
#include "lightsim/bo_gan.h"
#include "lightsim/light_panel_controls.h"
#include "lightsim/light_simulation_header.h"
#include "lightsim/light_simulation_panels.h"
#include "lightsim/line_guider_view.h"
#include "vehicle/controls/light_buttons.h"

namespace vesk::lightsim {

namespace {
constexpr float kBlackOpacity = 1.0f;
constexpr float kBlackFadeTime = 0.6f;  // s
constexpr float kDegreesPerRadian = 57.29578f;

// Release comes first so that the panel's slots are emptied before it is destroyed. Resetting the
// handle lets the next show call build a fresh panel, and an empty handle makes the whole call
// harmless to repeat.
template <class T>
void destroyPanel(Handle<T>& panel) {
    if (auto* p = panel.get()) {
        p->Release();
        p->destroy();
    }
    panel.reset();
}
}  // namespace

// --- Blinker ---

TurnLightManager::TurnLightManager(ui::Element& root, ISceneController& sceneController)
    : root_(&root), sceneController_(&sceneController) {}

// A request changes only the side's state; Update acts on it at the next fitting phase. A side not
// yet lit goes straight back to Disabled, so a quick on and off gives no flash. A side already
// blinking becomes ToDisable and finishes its lit phase, and enabling it again before then simply
// returns it to Enabled.
void TurnLightManager::enable_(LightState& side, bool enable) {
    if (side == LightState::Disabled || side == LightState::ToEnable)
        side = enable ? LightState::ToEnable : LightState::Disabled;
    else
        side = enable ? LightState::Enabled : LightState::ToDisable;
}

// The icon is made the first time its side lights and reused afterwards.
void TurnLightManager::light(bool leftSide) {
    auto& slot = leftSide ? left_ : right_;
    if (!slot) {
        auto* root = root_.get();
        // The root is held by a handle and may already be gone; then there is nowhere to put an
        // icon.
        if (!root) return;
        auto& icon = root->make<TurnLightIconView>(leftSide ? LeftIconUSS : RightIconUSS, std::string(EnabledUSS));
        icon.setName(leftSide ? "TurnLeft" : "TurnRight");
        slot = Handle<TurnLightIconView>(&icon);
    }
    slot->Enable(true);
}

void TurnLightManager::darken() {
    for (auto* icon : {left_.get(), right_.get()})
        if (icon) icon->Enable(false);
}

// One clock serves both sides, so hazard lights blink in step. A cycle runs ToLight, Lighted,
// ToInterval, Interval and back to ToLight; Idle is left as soon as a side waits to be enabled.
// Example: left is on and the stalk moves to right while the arrow is lit. Left becomes ToDisable
// and right ToEnable; at ToInterval left goes dark and becomes Disabled, and after the interval
// ToLight lights right alone.
void TurnLightManager::Update(float deltaTime) {
    auto lightable = [](LightState s) { return s == LightState::ToEnable || s == LightState::Enabled; };
    switch (updateState_) {
        case UpdateState::Idle: {
            bool lit = false;
            for (bool leftSide : {true, false}) {
                auto& side = leftSide ? leftLightState_ : rightLightState_;
                // Idle is entered only with both sides Disabled, so any side to be lit here is a
                // fresh request. It lights in this same Update, without waiting out an interval
                // first.
                if (side != LightState::ToEnable) continue;
                light(leftSide);
                side = LightState::Enabled;
                lit = true;
            }
            elapsedTime_ = 0;
            if (lit) {
                updateState_ = UpdateState::Lighted;
                // Played once per lighting, also when both arrows come on together.
                if (sceneController_) sceneController_->PlayTurnLightAudio();
            }
            break;
        }
        case UpdateState::ToLight:
            for (bool leftSide : {true, false}) {
                auto& side = leftSide ? leftLightState_ : rightLightState_;
                // A side switched off during the dark interval is ToDisable by now and stays dark;
                // the next ToInterval turns it into Disabled.
                if (!lightable(side)) continue;
                light(leftSide);
                side = LightState::Enabled;
            }
            elapsedTime_ = 0;
            updateState_ = UpdateState::Lighted;
            if (sceneController_) sceneController_->PlayTurnLightAudio();
            break;
        case UpdateState::Lighted:
            elapsedTime_ += deltaTime;
            // The change takes effect in the next Update, and time beyond the limit is not carried
            // over, so a phase is stretched by up to a few frames rather than cut short.
            if (elapsedTime_ >= LightedDuration) updateState_ = UpdateState::ToInterval;
            break;
        case UpdateState::ToInterval:
            darken();
            // Switching off is completed only here, at the end of a lit phase, which keeps a flash
            // from being cut short.
            for (auto* side : {&leftLightState_, &rightLightState_})
                if (*side == LightState::ToDisable) *side = LightState::Disabled;
            // A side that is still ToEnable counts too, so a signal requested during the last
            // flash of the other one keeps the cycle running.
            updateState_ = leftLightState_ != LightState::Disabled || rightLightState_ != LightState::Disabled
                               ? UpdateState::Interval
                               : UpdateState::Idle;
            elapsedTime_ = 0;
            break;
        case UpdateState::Interval:
            elapsedTime_ += deltaTime;
            if (elapsedTime_ >= LightedInterval) updateState_ = UpdateState::ToLight;
            break;
    }
}

// Goes straight to Disabled and darkens at once, without the ToDisable step that lets a flash
// finish.
void TurnLightManager::Reset() {
    darken();
    leftLightState_ = rightLightState_ = LightState::Disabled;
    elapsedTime_ = 0;
}

// --- Screen ---

LightSimulationUI::LightSimulationUI() : ElementBase(true, true, "LightSimulationUI") {
    addClass(RootUSS);
    auto plain = [this](std::string_view name, std::string_view uss) {
        auto& e = make<ui::Element>();
        e.setName(std::string(name));
        e.addClass(uss);
        return &e;
    };
    bg_ = plain("Background", BackgroundUSS);
    // Background and instrument panel are left out of picking so that they take no presses meant
    // for the screen or the controls.
    bg_->setPickingMode(ui::PickingMode::Ignore);
    bogan_ = plain("BoGan", BoGanUSS);
    instrumentPanel_ = &make<InstrumentPanelView>();
    instrumentPanel_->setName("InstrumentPanel");
    instrumentPanel_->addClass(InstrumentPanelUSS);
    instrumentPanel_->setPickingMode(ui::PickingMode::Ignore);
    knob_ = &make<LightKnobView>();
    knob_->setName("KnobView");
    knob_->addClass(LightKnobUSS);
    lifting_ = &make<LightLiftingView>();
    lifting_->setName("LiftingView");
    lifting_->addClass(LightLiftingUSS);
    emergencyLight_ = &make<EmergencyLight>();
    emergencyLight_->setName("EmergencyLight");
    emergencyLight_->addClass(EmergencyLightUSS);
    topHeader_ = &make<LightSimulationTopHeader>();
    lightState_ = std::make_unique<LightState>();
    // Control events are passed on as plain int and cast back in the handler, so the enum values
    // have to match at both ends.
    knob_->clickCallback = [this](LightKnobView::Element e, bool v) { onKnobClicked(static_cast<int>(e), v); };
    lifting_->clickCallback = [this](LightLiftingView::Element e, bool down) {
        onLiftingClicked(static_cast<int>(e), down);
    };
    emergencyLight_->stateChangeCallback = [this](bool lit) { onEmergencyStateChanged(lit); };
    topHeader_->clickCallback = [this](LightSimulationTopHeader::Element e) { onHeaderClicked(static_cast<int>(e)); };
    // Hidden until SetUiData says whether the car has a knob.
    showElement(knob_, false);
}

LightSimulationUI::~LightSimulationUI() = default;

// The controller is kept as a bare pointer and has to live until Release. Before this call the
// controls still update the screen and LightState, but there is no scene and no blinker to follow
// them. A second call replaces the blinker and with it any blinking in progress.
void LightSimulationUI::Init(ISceneController& sceneController) {
    sceneController_ = &sceneController;
    turnLightManager_ = std::make_unique<TurnLightManager>(*this, sceneController);
}

void LightSimulationUI::SetUiData(const LightSimulationData::Item& item) {
    data_ = item;
    // The previous car's sheet is taken off first; left in place, its rules would mix with the new
    // car's.
    if (carSpecifiedStyleSheet_) removeStyleSheet(*carSpecifiedStyleSheet_);
    carSpecifiedStyleSheet_.reset();
    const std::string path = std::string(CarStyleSheetFolder) + item.UssName + ".css";
    // A sheet that cannot be read or parsed is logged and the screen goes on with its general
    // styles; the knob and the header are still set up below.
    try {
        auto& store = assets::AssetStore::main();
        carSpecifiedStyleSheet_ = ui::StyleSheet::parse(store.readText(path), path);
        addStyleSheet(carSpecifiedStyleSheet_);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
    // Passes the address of the held item, not of the argument, which may be gone after this call.
    ShowHeaderCarType(true, &*data_);
    showElement(knob_, item.HaveLightKnob);
}

void LightSimulationUI::SetBoGanRenderTexture(render::TextureRef texture) {
    bogan_->setBackgroundTexture(texture);
}

// Only the exercise can be entered this way; other modes are logged and leave the screen
// unchanged. The panel is shown directly here, with no event sent through clickCallback.
void LightSimulationUI::SetMainStatus(Element e) {
    if (e != Element::Exercise) {
        log::error("Unprocessed Element: {}", static_cast<int>(e));
        return;
    }
    topHeader_->SetSelected(LightSimulationTopHeader::Element::Practice);
    ShowExerciseView(true);
}

void LightSimulationUI::Init() {
    ElementBase::Init();
    // Only notes the key press; Update acts on it later, outside the signal's own call. A press
    // while the screen is hidden stores false and is forgotten.
    if (auto* p = panel()) escape_ = p->escapePressed.connect([this] { backPressed_ = visibleInHierarchy(); });
}

void LightSimulationUI::Update(float deltaTime) {
    // The car chooser's own return leads to the lobby too, so Back needs no case of its own there.
    if (std::exchange(backPressed_, false))
        onHeaderClicked(static_cast<int>(LightSimulationTopHeader::Element::Return));
    if (turnLightManager_) turnLightManager_->Update(deltaTime);
}

void LightSimulationUI::report(Element e, int data) {
    invokeSlot(clickCallback, e, data);
}

// Call it after LightState is written: the callback is where a listener judges the operation, and
// it would otherwise see the previous state. It runs before the sound.
void LightSimulationUI::afterOperation() {
    invokeSlot(lightOperationCallback);
    if (sceneController_) sceneController_->PlaySoundEffectAudio();
}

// Handles the knob's buttons and, through OnPointerUp, the rings on the stalk, so both kinds of
// car end in the same LightState. The width and near lights exclude each other, in the scene as
// well as in the state: choosing one switches the other off. FogLight stands for the
// front-and-back position alone.
void LightSimulationUI::onKnobClicked(int element, bool v) {
    using K = LightKnobView::Element;
    auto* sc = sceneController_;
    auto& s = *lightState_;
    switch (static_cast<K>(element)) {
        case K::OffLight:
            if (sc) {
                sc->EnableSceneNearLight(false);
                sc->EnableSceneWidthLight(false);
            }
            instrumentPanel_->Enable(InstrumentPanelView::Element::FogLight, false);
            // Switching the lights off ends the fog light too, so its lamp on the instrument panel
            // is put out with it.
            s.WidthLight = s.NearLight = s.FogLight = false;
            break;
        case K::WidthLightBtn:
            if (sc) {
                sc->EnableSceneNearLight(false);
                sc->EnableSceneWidthLight(true);
            }
            s.WidthLight = true;
            s.NearLight = false;
            break;
        case K::NearLightBtn:
            if (sc) {
                sc->EnableSceneNearLight(true);
                sc->EnableSceneWidthLight(false);
            }
            s.WidthLight = false;
            s.NearLight = true;
            break;
        // Front fog alone is treated like off: the lamp goes dark and FogLight is false.
        case K::OffWudeng:
        case K::FrontWudeng:
            instrumentPanel_->Enable(InstrumentPanelView::Element::FogLight, false);
            s.FogLight = false;
            break;
        case K::FrontBackWudeng:
            // The knob's switch can turn this on or off, so the value counts here; the other cases
            // do not look at it. A ring drag passes true.
            instrumentPanel_->Enable(InstrumentPanelView::Element::FogLight, v);
            s.FogLight = v;
            log::info("Knob switcher clicked: {}", v);
            break;
        // Anything else gives the click sound but is no light operation, so lightOperationCallback
        // is not called.
        default:
            if (sc) sc->PlaySoundEffectAudio();
            return;
    }
    afterOperation();
}

void LightSimulationUI::onLiftingClicked(int element, bool downEvent) {
    using L = LightLiftingView::Element;
    auto* sc = sceneController_;
    auto& s = *lightState_;
    // While the hazard lights are on, both arrows belong to them and the stalk must not touch the
    // blinker. TurnLeft and TurnRight are still recorded below, so the right side can go on
    // blinking once the hazard lights end.
    auto* blinker = s.Emergency ? nullptr : turnLightManager_.get();
    // Keeps the scene's beam and the lamp on the instrument panel together; LightState is written
    // separately because a flash differs there.
    auto far = [this, sc](bool on) {
        if (sc) sc->EnableSceneFarLight(on);
        instrumentPanel_->Enable(InstrumentPanelView::Element::FarLight, on);
    };
    switch (static_cast<L>(element)) {
        case L::Up:
            if (sc) sc->LiftingUp();
            if (blinker) {
                // Each direction switches the other side off, since the stalk can move from one to
                // the other without passing Center.
                blinker->EnableLeft(false);
                blinker->EnableRight(true);
            }
            s.TurnLeft = false;
            s.TurnRight = true;
            break;
        case L::Down:
            if (sc) sc->LiftingDown();
            if (blinker) {
                blinker->EnableLeft(true);
                blinker->EnableRight(false);
            }
            s.TurnLeft = true;
            s.TurnRight = false;
            break;
        case L::Forward:
            far(true);
            if (sc) sc->LiftingForward();
            s.FarLight = true;
            break;
        case L::Backwrad:
            // Pulling the stalk lights the high beam only while it is held. FarLight stays false
            // throughout, so a flash is not mistaken for high beam left on; each release adds one
            // to NearFarLightSwitchNum. Two pulls therefore give a count of 2.
            if (downEvent) {
                far(true);
                if (sc) sc->LiftingBackward();
                s.FarLight = false;
            } else {
                far(false);
                if (sc) sc->LiftingForbackCenter();
                s.FarLight = false;
                s.NearFarLightSwitchNum += 1;
            }
            break;
        case L::Center:
            // The centre ends the high beam and the turn signal together. The count of flashes is
            // kept.
            far(false);
            if (sc) sc->LiftingReset();
            if (blinker) {
                blinker->EnableLeft(false);
                blinker->EnableRight(false);
            }
            s.FarLight = s.TurnLeft = s.TurnRight = false;
            break;
        default:
            if (sc) sc->PlaySoundEffectAudio();
            return;
    }
    afterOperation();
}

// Switching on asks for both sides; one that blinks already just stays Enabled, and the other
// joins at the next lighting.
void LightSimulationUI::onEmergencyStateChanged(bool isLighted) {
    auto& s = *lightState_;
    s.Emergency = isLighted;
    auto* blinker = turnLightManager_.get();
    if (!blinker) return;
    if (isLighted) {
        blinker->EnableLeft(true);
        blinker->EnableRight(true);
    } else {
        // Hands the arrows back to the stalk. With TurnLeft set, only the right side is switched
        // off and the left blinks on; if the stalk was centred meanwhile, both flags are false and
        // both sides stop.
        if (!s.TurnLeft) blinker->EnableLeft(false);
        if (!s.TurnRight) blinker->EnableRight(false);
    }
}

void LightSimulationUI::onHeaderClicked(int element) {
    using H = LightSimulationTopHeader::Element;
    switch (static_cast<H>(element)) {
        // Return leaves for the lobby at once, while the mode and car items are only reported and
        // leave the change to the listener.
        case H::Return: Loading::ReturnLobby(); break;
        case H::Tutorial: report(Element::Tutorial); break;
        case H::Practice: report(Element::Exercise); break;
        case H::Simulation: report(Element::Simulation); break;
        case H::Exam: report(Element::Exam); break;
        case H::CarType: report(Element::CarType); break;
        default: log::error("Unprocessed element {}", element); break;
    }
}

// --- Ring drags ---

void LightSimulationUI::OnPointerDown(ui::PointerEvent& e) {
    // Starts a new drag and forgets rings touched by an earlier one.
    startPos_ = e.position;
    hitWuDeng_ = hitNearLight_ = false;
}

void LightSimulationUI::OnPointerMove(ui::PointerEvent& e) {
    // Moves count only while the screen itself is pressed, and only with a scene to be asked what
    // lies under the pointer.
    if (!isPressed() || !sceneController_) return;
    const render::Rect r = bogan_->worldBound();
    const Vec2 p = e.position;
    // The right and bottom edges are outside: with x = 100 and width 50, 149.9 is in and 150 is
    // not.
    if (p.x < r.x || p.x >= r.x + r.width || p.y < r.y || p.y >= r.y + r.height) return;
    Vec2 local = bogan_->worldToLocal(p);
    // The panel counts y from the top, the stalk's camera from the bottom. At a height of 300, a
    // point 40 below the top becomes 260.
    local.y = bogan_->layout().height - local.y;
    auto* hit = sceneController_->Hit(local);
    if (!hit) return;
    // Hits add up over the whole drag: a ring crossed at any moment counts, even if the pointer
    // has left it by the time it is released.
    if (hit->name() == BoGan::WuDengName)
        hitWuDeng_ = true;
    else if (hit->name() == BoGan::NearLightName)
        hitNearLight_ = true;
}

void LightSimulationUI::OnPointerUp(ui::PointerEvent& e) {
    if (!hitWuDeng_ && !hitNearLight_) return;
    Vec2 d = e.position - startPos_;
    const float length = glm::length(d);
    // Shorter drags have no usable direction. Setting them to zero also avoids dividing by a
    // length of zero.
    d = length <= SmallDrag ? Vec2(0) : d / length;
    float angle = 0;
    if (d != Vec2(0)) {
        // acos gives 0 to 180 degrees and cannot tell up from down, so the sign comes from y,
        // which grows downward. A drag of (30, -40) has length 50 and direction (0.6, -0.8): 53.1
        // degrees, upward. (30, 40) gives -53.1. The clamp keeps rounding from pushing x past 1,
        // where acos has no result.
        angle = std::acos(std::clamp(d.x, -1.0f, 1.0f)) * kDegreesPerRadian;
        if (d.y > 0) angle = -angle;
    }
    log::info("Dir is: ({}, {}), Angle is: {}", d.x, d.y, angle);
    // An angle of exactly 0 counts as -1, which covers a drag too short to have a direction and
    // one straight to the right. Straight to the left is 180 degrees and gives 1.
    const int direction = angle > 0 ? 1 : -1;
    using K = LightKnobView::Element;
    if (hitWuDeng_ && sceneController_) {
        const int s = sceneController_->RotateWuDeng(direction);
        // The scene answers with the ring's new position, which picks the row below; any other
        // number changes nothing on the screen.
        if (s >= 0 && s <= 2) {
            constexpr K rows[] = {K::OffWudeng, K::FrontWudeng, K::FrontBackWudeng};
            // Goes through the knob's handler so that a stalk car and a knob car share state,
            // callback and sound.
            onKnobClicked(static_cast<int>(rows[s]), true);
        }
    }
    // A drag that crossed both rings turns both, the fog ring first.
    if (hitNearLight_ && sceneController_) {
        const int s = sceneController_->RotateNearLight(direction);
        if (s >= 0 && s <= 2) {
            constexpr K rows[] = {K::OffLight, K::WidthLightBtn, K::NearLightBtn};
            onKnobClicked(static_cast<int>(rows[s]), true);
        }
    }
    hitWuDeng_ = hitNearLight_ = false;
}

// --- Panels ---

void LightSimulationUI::insertBeforeKnob(std::unique_ptr<ui::Element> panel) {
    insert(knob_->indexInParent().value_or(childCount()), std::move(panel));
}

void LightSimulationUI::ShowExerciseView(bool show) {
    // Built on the first show only. Hiding a panel that does not exist builds nothing, because
    // showElement accepts null.
    if (!exerciseView_ && show) {
        auto view = std::make_unique<LightSimulationExerciseView>();
        view->setName("ExerciseView");
        exerciseView_ = Handle<LightSimulationExerciseView>(view.get());
        insertBeforeKnob(std::move(view));
    }
    showElement(exerciseView_.get(), show);
}

void LightSimulationUI::ShowSimulationView(bool show) {
    if (!simulationView_ && show) {
        auto view = std::make_unique<LightSimulationSimulationView>();
        view->setName("SimulationView");
        // Renames the panel's events to the screen's own, so a listener deals with a single enum
        // for all modes.
        view->clickCallback = [this](LightSimulationSimulationView::Element e) {
            using S = LightSimulationSimulationView::Element;
            switch (e) {
                case S::Confirm: report(Element::SimulationConfirm); break;
                case S::PreQuestion: report(Element::PreQuestion); break;
                case S::NextQuestion: report(Element::NextQuestion); break;
                case S::RepeatQuestion: report(Element::RepeatQuestion); break;
            }
        };
        simulationView_ = Handle<LightSimulationSimulationView>(view.get());
        insertBeforeKnob(std::move(view));
    }
    showElement(simulationView_.get(), show);
}

// The count is used only when the panel is built. To change it, call DestroyExamView first and
// show the panel again.
void LightSimulationUI::ShowExamView(bool show, int questionSetCount) {
    if (!examView_ && show) {
        auto view = std::make_unique<LightSimulationExamView>(questionSetCount);
        view->setName("ExamView");
        view->clickCallback = [this](LightSimulationExamView::Element e, int data) {
            using X = LightSimulationExamView::Element;
            switch (e) {
                // The one event here that carries data: the index of the chosen set. The others go
                // out with report's default.
                case X::QuestionSetSelect: report(Element::QuestionSetSelect, data); break;
                case X::RestartExam: report(Element::RestartExam); break;
                case X::NextExamQuestionSet: report(Element::NextExamQuestionSet); break;
            }
        };
        examView_ = Handle<LightSimulationExamView>(view.get());
        insertBeforeKnob(std::move(view));
    }
    showElement(examView_.get(), show);
}

void LightSimulationUI::DestroyExerciseView() {
    destroyPanel(exerciseView_);
}
void LightSimulationUI::DestoySimulationView() {
    destroyPanel(simulationView_);
}
void LightSimulationUI::DestroyExamView() {
    destroyPanel(examView_);
}

// This and the forwarding calls below do nothing while their panel does not exist, so the caller
// need not know which mode is open; a text sent too early is lost.
void LightSimulationUI::SimulationClearQuestionAnswer() {
    if (auto* v = simulationView_.get()) v->ClearQuestionAnswer();
}
void LightSimulationUI::SimulationShowRightBtns(bool show) {
    if (auto* v = simulationView_.get()) v->ShowRightBtns(show);
}
// The flag picks one of the two buttons that can turn gray; repeat has no such state.
void LightSimulationUI::SimulationSetBtnGray(bool isPre, bool gray) {
    using Q = LightSimulationQuestionView::Element;
    if (auto* v = simulationView_.get()) v->GrayBtn(isPre ? Q::PreQuestion : Q::NextQuestion, gray);
}
void LightSimulationUI::SimulationSetQuestion(std::string text) {
    if (auto* v = simulationView_.get()) v->SetQuestion(std::move(text));
}
void LightSimulationUI::SimulationSetAnswer(std::string text) {
    if (auto* v = simulationView_.get()) v->SetAnswer(std::move(text));
}
void LightSimulationUI::SimulationSetCountDown(std::string text) {
    if (auto* v = simulationView_.get()) v->SetCountDown(std::move(text));
}
void LightSimulationUI::ExamClearQuestionAnswer() {
    if (auto* v = examView_.get()) v->ClearQuestionAnswer();
}
void LightSimulationUI::ExamSetQuestion(std::string text) {
    if (auto* v = examView_.get()) v->SetQuestion(std::move(text));
}
void LightSimulationUI::ExamSetAnswer(std::string text) {
    if (auto* v = examView_.get()) v->SetAnswer(std::move(text));
}
void LightSimulationUI::ExamSetCountDown(std::string text) {
    if (auto* v = examView_.get()) v->SetCountDown(std::move(text));
}
void LightSimulationUI::ExamShowScore(bool show) {
    if (auto* v = examView_.get()) v->ShowScore(show);
}
// Also makes the score line visible, since the question panel reveals it when a score is set.
void LightSimulationUI::ExamSetScore(int score) {
    if (auto* v = examView_.get()) v->SetScore(fmt::format("当前的分数为: {}", score));
}
void LightSimulationUI::ShowQuestionRestartBtn(bool show) {
    if (auto* v = examView_.get()) v->ShowQuestionRestartBtn(show);
}
void LightSimulationUI::ShowQuestionRestartAndNextSetBtn(bool show) {
    if (auto* v = examView_.get()) v->ShowQuestionRestartAndNextSetBtn(show);
}
void LightSimulationUI::ShowHeaderQuestionSet(bool show, int setIndex) {
    topHeader_->ShowQuestionSet(show, setIndex);
}
void LightSimulationUI::ShowHeaderCarType(bool show, const LightSimulationData::Item* item) {
    topHeader_->ShowCarType(show, item);
}

void LightSimulationUI::ShowCarTypeSelectView(const LightSimulationData& data, int curSelectedIndex,
                                              std::function<void(int)> selectionCallback) {
    // Removes a chooser that is still open, so there is at most one and its old callback can no
    // longer fire.
    HideCarTypeSelectView();
    auto& view = make<CarTypeSelectView>(data, curSelectedIndex, std::move(selectionCallback));
    // A first visit has no car to go back to: the return button leads back to the lobby.
    view.elementClickCallback = [](CarTypeSelectView::Element) { Loading::ReturnLobby(); };
    carTypeSelectView_ = Handle<CarTypeSelectView>(&view);
}

void LightSimulationUI::HideCarTypeSelectView() {
    destroyPanel(carTypeSelectView_);
}

// --- Tutorial ---

Vec2 LightSimulationUI::stalkPointToPanel(Vec2 cameraPoint) const {
    return bogan_->localToWorld({cameraPoint.x, bogan_->layout().height - cameraPoint.y});
}

// The callouts have to name what the current car really has, so they depend on the data set by
// SetUiData. Knob cars are labelled at the knob's icons, others at points on the stalk that the
// scene reports. The turn, beam and hazard labels are common to both.
void LightSimulationUI::addCallouts(LightSimulationGuiderView& layer) {
    using P = LineGuiderView::Position;
    if (data_ && data_->HaveLightKnob) {
        layer.Add(knob_->offBtnIcon(), P::RightTop, "关闭灯光", 40, 160);
        layer.Add(knob_->widthLightBtnIcon(), P::RightTop, "示宽灯", 30, 130);
        layer.Add(knob_->nearLightBtnIcon(), P::Right, "近光灯", 0, 130);
        layer.Add(knob_->WuDengIcon(), P::RightBottom, "前后雾灯(不可点击)", 30, 300);
        layer.Add(knob_->LightSwitcher(), P::RightBottom, "旋钮(点击打开/关闭雾灯)", 100, 400);
    } else if (auto* sc = sceneController_) {
        layer.Add(stalkPointToPanel(sc->LightClosePosition()), P::LeftTop, "关闭灯光", 50, 120);
        layer.Add(stalkPointToPanel(sc->WithLightPosition()), P::Left, "示宽灯", 30, 120);
        layer.Add(stalkPointToPanel(sc->NearLightPosition()), P::LeftBottom, "近光灯", 50, 120);
        // Without car data the plainest stalk is assumed, which gets no fog callouts.
        const BoGanType type = data_ ? data_->BoGanType : BoGanType::OnlyGan;
        if (type == BoGanType::FarLightWithFrontBackFog) {
            layer.Add(stalkPointToPanel(sc->CloseFogPosition()), P::Left, "关闭雾灯", 30, 120);
            layer.Add(stalkPointToPanel(sc->FrontFogPosition()), P::Left, "前雾灯", 30, 120);
            layer.Add(stalkPointToPanel(sc->BackFogPosition()), P::Left, "后雾灯", 30, 120);
        } else if (type == BoGanType::FarLightWithOneFog) {
            layer.Add(stalkPointToPanel(sc->FogPosition()), P::RightTop, "前后雾灯", 30, 120);
        }
    }
    using L = LightLiftingView::Element;
    layer.Add(lifting_->button(L::Up), P::RightTop, "右转向灯", 30, 120);
    layer.Add(lifting_->button(L::Center), P::RightTop, "复位", 60, 120);
    layer.Add(lifting_->button(L::Backwrad), P::RightTop, "远近光交替", 30, 160);
    layer.Add(lifting_->button(L::Forward), P::LeftTop, "远光灯", 30, 120);
    layer.Add(lifting_->button(L::Down), P::Left, "左转向灯", 30, 120);
    layer.Add(emergencyLight_->icon(), P::LeftTop, "危险警示灯", 30, 160);
}

// Calling it again with the same value changes nothing: a second show returns early, and hiding
// without a layer finds empty handles.
void LightSimulationUI::ShowGuiderView(bool show) {
    if (show) {
        if (guiderView_) return;
        auto black = std::make_unique<ui::FadableBackgroundView>(kBlackOpacity);
        black->setName("BlackGround");
        auto& blackRef = *black;
        // Put directly before the stalk, so the sheet follows the background while the stalk and
        // the controls come after it.
        insert(bogan_->indexInParent().value_or(0), std::move(black));
        blackRef.Show(true, true, kBlackFadeTime);
        blackBackground_ = Handle<ui::FadableBackgroundView>(&blackRef);
        auto layer = std::make_unique<LightSimulationGuiderView>();
        addCallouts(*layer);
        guiderView_ = Handle<LightSimulationGuiderView>(layer.get());
        // The header's index is looked up only now, because inserting the black sheet has shifted
        // it by one. Placed before the header, the callouts leave it last, where its items can
        // still be used.
        insert(topHeader_->indexInParent().value_or(childCount()), std::move(layer));
        return;
    }
    // Layer and sheet are destroyed, not hidden, so the next show builds callouts for the car and
    // layout of that moment.
    if (auto* layer = guiderView_.get()) layer->destroy();
    guiderView_.reset();
    if (auto* black = blackBackground_.get()) black->destroy();
    blackBackground_.reset();
}

// --- Reset and release ---

void LightSimulationUI::Reset() {
    if (lightState_) lightState_->Reset();
    instrumentPanel_->Reset();
    if (turnLightManager_) turnLightManager_->Reset();
    if (emergencyLight_) emergencyLight_->Reset();
    if (lifting_) lifting_->Reset();
    if (knob_) knob_->Reset();
}

// Takes down whatever a mode has put up and resets the controls, but keeps callbacks, car data and
// scene controller, so the screen can be used again without Init.
void LightSimulationUI::SetToBeforeInit() {
    ShowGuiderView(false);
    DestoySimulationView();
    DestroyExerciseView();
    DestroyExamView();
    ShowHeaderCarType(false, nullptr);
    ShowHeaderQuestionSet(false, 0);
    Reset();
}

void LightSimulationUI::Release() {
    // Cut before anything else, so a late key press cannot ask for a return while the screen is
    // being taken apart.
    escape_.disconnect();
    backPressed_ = false;
    // The controls are released before LightState is dropped, because their handlers dereference
    // it.
    if (knob_) knob_->Release();
    if (lifting_) lifting_->Release();
    if (emergencyLight_) emergencyLight_->Release();
    DestroyExerciseView();
    DestoySimulationView();
    DestroyExamView();
    HideCarTypeSelectView();
    clickCallback = nullptr;
    lightOperationCallback = nullptr;
    // The blinker plays its sound through the scene controller, so it goes before that pointer is
    // cleared.
    turnLightManager_.reset();
    if (lightState_) lightState_->Release();
    lightState_.reset();
    data_.reset();
    sceneController_ = nullptr;
    // The stalk view may show a texture rendered by the scene; letting go of it here keeps the
    // screen from referring to it any longer.
    bogan_->setBackgroundTexture({});
}

// Has to run before a layout that names LightSimulationUI is loaded, since the factory finds the
// type by this string.
void registerLightSimulationElements() {
    ui::ElementFactory::main().add<LightSimulationUI>("LightSimulationUI");
}

}  // namespace vesk::lightsim
