#pragma once
/// The light-usage screen: the picture of the 3D stalk, the light panel, the header, the mode panels, the tutorial's
/// callouts and the car chooser. It owns the learner's light combination and turns each operation of the controls
/// into a change of it, of the scene's lamps and stalk (through `ISceneController`), of the telltales and of the turn
/// arrows' blinking, and it turns drags across the stalk's rings into ring turns by asking the scene what lies under
/// the finger. Mode changes, question moves and exam buttons go to the controller as `Element` events.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "foundation/data/light_simulation_data.h"
#include "foundation/ui/element_base.h"
#include "lightsim/light_state.h"

namespace vesk {
class EmergencyLight;
}
namespace vesk::scene {
class SceneObject;
}
namespace vesk::ui {
class FadableBackgroundView;
class StyleSheet;
}  // namespace vesk::ui

namespace vesk::lightsim {

using data::LightSimulation::BoGanType;
using data::LightSimulation::LightSimulationData;

class LightKnobView;
class LightLiftingView;
class InstrumentPanelView;
class TurnLightIconView;
class LightSimulationTopHeader;
class LightSimulationExerciseView;
class LightSimulationSimulationView;
class LightSimulationExamView;
class LightSimulationGuiderView;
class CarTypeSelectView;

/// What the screen and its blinker ask of the scene.
class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual void EnableSceneNearLight(bool enable) = 0;
    virtual void EnableSceneFarLight(bool enable) = 0;
    virtual void EnableSceneFogLight(bool enable) = 0;
    virtual void EnableSceneWidthLight(bool enable) = 0;
    virtual void LiftingUp() = 0;
    virtual void LiftingDown() = 0;
    virtual void LiftingForward() = 0;
    virtual void LiftingBackward() = 0;
    virtual void LiftingForbackCenter() = 0;
    virtual void LiftingReset() = 0;
    /// The stalk's object under a point of the stalk camera's picture (pixels, origin bottom left), or null.
    virtual scene::SceneObject* Hit(Vec2 pos) = 0;
    virtual int RotateNearLight(int direction) = 0;
    virtual int RotateWuDeng(int direction) = 0;
    virtual void PlayTurnLightAudio() = 0;
    virtual void PlaySoundEffectAudio() = 0;
    // Points of the stalk's marks in the stalk camera's picture (pixels, origin bottom left).
    virtual Vec2 LightClosePosition() = 0;
    virtual Vec2 WithLightPosition() = 0;
    virtual Vec2 NearLightPosition() = 0;
    virtual Vec2 FogPosition() = 0;
    virtual Vec2 FrontFogPosition() = 0;
    virtual Vec2 BackFogPosition() = 0;
    virtual Vec2 CloseFogPosition() = 0;
};

/// Blinks the two turn arrows: lit 0.7 s, dark 0.3 s, one tick a cycle, whether one side blinks or both.
class TurnLightManager {
public:
    enum class UpdateState : std::int32_t { Idle = 0, ToLight = 1, Lighted = 2, ToInterval = 3, Interval = 4 };
    enum class LightState : std::int32_t { Disabled = 0, ToEnable = 1, Enabled = 2, ToDisable = 3 };
    static constexpr std::string_view LeftIconUSS = "TurnLightIcon_Left";
    static constexpr std::string_view RightIconUSS = "TurnLightIcon_Right";
    static constexpr std::string_view EnabledUSS = "TurnLightIcon_Enabled";
    static constexpr float LightedDuration = 0.7f;  ///< s
    static constexpr float LightedInterval = 0.3f;  ///< s

    TurnLightManager(ui::Element& root, ISceneController& sceneController);
    void EnableLeft(bool enable) { enable_(leftLightState_, enable); }
    void EnableRight(bool enable) { enable_(rightLightState_, enable); }
    /// Each frame: the blinkers, and a press of Back since the last frame.
    void Update(float deltaTime);
    void Reset();

    UpdateState updateState() const { return updateState_; }
    LightState leftLightState() const { return leftLightState_; }
    LightState rightLightState() const { return rightLightState_; }
    TurnLightIconView* left() const { return left_.get(); }
    TurnLightIconView* right() const { return right_.get(); }

private:
    static void enable_(LightState& side, bool enable);
    void light(bool leftSide);
    void darken();

    Handle<ui::Element> root_;
    ISceneController* sceneController_;
    Handle<TurnLightIconView> left_, right_;
    float elapsedTime_ = 0;
    UpdateState updateState_ = UpdateState::Idle;
    LightState leftLightState_ = LightState::Disabled;
    LightState rightLightState_ = LightState::Disabled;
};

class LightSimulationUI : public ui::ElementBase {
public:
    enum class Element : std::int32_t {
        Return = 0,
        Tutorial = 1,
        Exercise = 2,
        Simulation = 3,
        Exam = 4,
        SimulationConfirm = 5,
        SimulationStart = 6,
        ExamStart = 7,
        PreQuestion = 8,
        NextQuestion = 9,
        RepeatQuestion = 10,
        QuestionSetSelect = 11,
        RestartExam = 12,
        NextExamQuestionSet = 13,
        CarType = 14
    };
    static constexpr std::string_view RootUSS = "LightSimulation";
    static constexpr std::string_view BackgroundUSS = "LightSimulation_BG";
    static constexpr std::string_view BoGanUSS = "LightSimulation_BoGan";
    static constexpr std::string_view InstrumentPanelUSS = "LightSimulation_InstrumentPanel";
    static constexpr std::string_view LightKnobUSS = "LightSimulation_Knob";
    static constexpr std::string_view LightLiftingUSS = "LightSimulation_Lifting";
    static constexpr std::string_view EmergencyLightUSS = "LightSimulation_EmergencyLight";
    /// Where the per-car style sheets are.
    static constexpr std::string_view CarStyleSheetFolder = "ui/lightsim/";
    static constexpr float SmallDrag = 1e-5f;

    LightSimulationUI();
    ~LightSimulationUI() override;

    void Init(ISceneController& sceneController);
    /// At the first layout: Back leads to the lobby as the header's return does, whatever panel is up.
    void Init() override;
    void SetUiData(const LightSimulationData::Item& data);
    void SetBoGanRenderTexture(render::TextureRef texture);
    void SetMainStatus(Element e);
    void Update(float deltaTime);
    void Reset();
    void SetToBeforeInit();
    void Release() override;

    void ShowGuiderView(bool show);
    void ShowExerciseView(bool show);
    void ShowSimulationView(bool show);
    void ShowExamView(bool show, int questionSetCount);
    void DestroyExerciseView();
    void DestoySimulationView();
    void DestroyExamView();

    void SimulationClearQuestionAnswer();
    void SimulationShowRightBtns(bool show);
    void SimulationSetBtnGray(bool isPre, bool gray);
    void SimulationSetQuestion(std::string text);
    void SimulationSetAnswer(std::string text);
    void SimulationSetCountDown(std::string text);
    void ExamClearQuestionAnswer();
    void ExamSetQuestion(std::string text);
    void ExamSetAnswer(std::string text);
    void ExamSetCountDown(std::string text);
    void ExamShowScore(bool show);
    void ExamSetScore(int score);
    void ShowQuestionRestartBtn(bool show);
    void ShowQuestionRestartAndNextSetBtn(bool show);
    void ShowHeaderQuestionSet(bool show, int setIndex);
    void ShowHeaderCarType(bool show, const LightSimulationData::Item* item);
    void ShowCarTypeSelectView(const LightSimulationData& data, int curSelectedIndex,
                               std::function<void(int)> selectionCallback);
    void HideCarTypeSelectView();

    /// The learner's lamps; none after `Release`.
    LightState* lightState() const { return lightState_.get(); }
    LightKnobView* knob() const { return knob_; }
    LightLiftingView* lifting() const { return lifting_; }
    InstrumentPanelView* instrumentPanel() const { return instrumentPanel_; }
    EmergencyLight* emergencyLight() const { return emergencyLight_; }
    LightSimulationTopHeader* topHeader() const { return topHeader_; }
    ui::Element* bogan() const { return bogan_; }
    TurnLightManager* turnLightManager() const { return turnLightManager_.get(); }
    LightSimulationExerciseView* exerciseView() const { return exerciseView_.get(); }
    LightSimulationSimulationView* simulationView() const { return simulationView_.get(); }
    LightSimulationExamView* examView() const { return examView_.get(); }
    LightSimulationGuiderView* guiderView() const { return guiderView_.get(); }
    CarTypeSelectView* carTypeSelectView() const { return carTypeSelectView_.get(); }
    const std::optional<LightSimulationData::Item>& data() const { return data_; }

    std::function<void()> lightOperationCallback;
    std::function<void(Element, int)> clickCallback;

protected:
    void OnPointerDown(ui::PointerEvent& e) override;
    void OnPointerMove(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;

private:
    void onKnobClicked(int element, bool v);
    void onLiftingClicked(int element, bool downEvent);
    void onEmergencyStateChanged(bool isLighted);
    void onHeaderClicked(int element);
    void report(Element e, int data = 0);
    void afterOperation();
    void insertBeforeKnob(std::unique_ptr<ui::Element> panel);
    Vec2 stalkPointToPanel(Vec2 cameraPoint) const;
    void addCallouts(LightSimulationGuiderView& layer);

    ui::Element* bg_ = nullptr;
    ui::Element* bogan_ = nullptr;
    LightKnobView* knob_ = nullptr;
    LightLiftingView* lifting_ = nullptr;
    InstrumentPanelView* instrumentPanel_ = nullptr;
    EmergencyLight* emergencyLight_ = nullptr;
    LightSimulationTopHeader* topHeader_ = nullptr;
    std::unique_ptr<TurnLightManager> turnLightManager_;
    Handle<LightSimulationGuiderView> guiderView_;
    Handle<ui::FadableBackgroundView> blackBackground_;
    Handle<CarTypeSelectView> carTypeSelectView_;
    Handle<LightSimulationExerciseView> exerciseView_;
    Handle<LightSimulationSimulationView> simulationView_;
    Handle<LightSimulationExamView> examView_;
    std::optional<LightSimulationData::Item> data_;
    std::shared_ptr<const ui::StyleSheet> carSpecifiedStyleSheet_;
    std::unique_ptr<LightState> lightState_;
    ISceneController* sceneController_ = nullptr;
    Vec2 startPos_{0};
    bool hitWuDeng_ = false;
    bool hitNearLight_ = false;
    Connection escape_;
    bool backPressed_ = false;
};

/// Registers the screen's element types with the layout factory.
void registerLightSimulationElements();

}  // namespace vesk::lightsim
