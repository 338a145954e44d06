#pragma once
/// The night-lighting drill: the controller of the light-usage scene. It finds the screen in the scene's document,
/// loads the car list, lets the learner choose a car, builds that car's stalk and shows it through its own camera,
/// and holds the mode: the tutorial, the free exercise, the simulation of five random instructions and the eight
/// fixed exam sets. In the two drill modes it speaks each instruction, opens a 5 s window once the instruction has
/// ended, checks the learner's lamps against what it calls for, and scores the exam. It drives the scene's lamps
/// and the four sound channels, and answers the screen as its `ISceneController`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/render/render_target.h"
#include "engine/scene/component.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/light_simulation_data.h"
#include "lightsim/light_simulation_ui.h"
#include "lightsim/question_data.h"

namespace vesk {
class UiDocumentView;
}
namespace vesk::render {
class CameraView;
class SpotLightView;
}  // namespace vesk::render

namespace vesk::lightsim {

class BoGan;
class LightSimulationAudio;
class LightSimulationAudioData;
class LightSimulationCheckResultAudio;
class LightSimulationSoundEffectAudio;
class LightSimulationTurnLightAudio;

class LightSimulation : public scene::Component, public ISceneController {
public:
    enum class MainStatus : std::int32_t { Tutorial = 0, Exercise = 1, Simulation = 2, Exam = 3, Idle = 4 };
    enum class SubStatus : std::int32_t { Init = 0, Start = 1, Question = 2, Answer = 3, Idle = 4, Stopped = 5 };

    static constexpr const char* IntroductionText =
        "下面将进行模拟夜间行驶场景灯光使用的考试，请按语音指令在5秒内做出相应的灯光操作";
    static constexpr const char* CountDownFormat = "请在规定时间内完成操作: {}s";
    static constexpr const char* RightText = "操作: <color=\"green\">正确";
    static constexpr const char* WrongText = "操作: <color=\"red\">错误";
    static constexpr const char* EarlyReason = "抢指令";
    static constexpr float AnswerWindow = 5.0f;    ///< s to act once the instruction has ended
    static constexpr float VerdictPause = 2.0f;    ///< s from a right answer to the next question in the exam
    static constexpr int BoGanTextureSize = 1024;  ///< pixels a side of the stalk's picture
    static constexpr float HitDistance = 10.0f;    ///< m the stalk camera's ray reaches
    static constexpr int FullScore = 100;

    // What the scene sets up.
    Handle<UiDocumentView> UiDocument;
    AssetRef UiDataRef;
    Handle<render::CameraView> BoGanCamera;
    Handle<render::SpotLightView> NearLight, FarLight, WidthLightLeft, WidthLightRight;
    Handle<LightSimulationAudio> questionAudio;
    Handle<LightSimulationTurnLightAudio> turnLightAudio;
    Handle<LightSimulationSoundEffectAudio> soundEffectAudio;
    Handle<LightSimulationCheckResultAudio> checkResultAudio;
    Handle<LightSimulationAudioData> audioData;
    /// The random draw of the simulation; fixed by tests, from the program's one source of chance otherwise.
    std::optional<std::uint32_t> seed;

    LightSimulation();
    ~LightSimulation() override;

    // ISceneController
    void EnableSceneNearLight(bool enable) override;
    void EnableSceneFarLight(bool enable) override;
    void EnableSceneFogLight(bool) override {}
    void EnableSceneWidthLight(bool enable) override;
    void LiftingUp() override;
    void LiftingDown() override;
    void LiftingForward() override;
    void LiftingBackward() override;
    void LiftingForbackCenter() override;
    void LiftingReset() override;
    scene::SceneObject* Hit(Vec2 pos) override;
    int RotateNearLight(int direction) override;
    int RotateWuDeng(int direction) override;
    void PlayTurnLightAudio() override;
    void PlaySoundEffectAudio() override;
    Vec2 LightClosePosition() override;
    Vec2 WithLightPosition() override;
    Vec2 NearLightPosition() override;
    Vec2 FogPosition() override;
    Vec2 FrontFogPosition() override;
    Vec2 BackFogPosition() override;
    Vec2 CloseFogPosition() override;

    MainStatus mainStatus() const { return mainStatus_; }
    MainStatus continuableStatus() const { return continuableStatus_; }
    SubStatus subStatus() const { return subStatus_; }
    bool paused() const { return paused_; }
    int curIndex() const { return curIndex_; }
    int questionSetIndex() const { return questionSetIndex_; }
    float remainTime() const { return remainTime_; }
    const std::vector<std::int32_t>& questions() const { return questions_; }
    LightSimulationUI* ui() const { return ui_.get(); }
    BoGan* bogan() const { return bogan_.get(); }
    const LightSimulationData* data() const { return data_.get(); }
    render::RenderTarget* boGanRenderTexture() const { return boGanRenderTexture_.get(); }

    /// Five distinct instructions between the opening and the closing one, in the order drawn.
    std::vector<std::int32_t> getRandomQuestions();

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    Task<> sceneStart();
    void initWithSelectedIndex(int index);
    void onUiClicked(LightSimulationUI::Element e, int data);
    void onLightOperation();
    void chooseCar(int choice, bool firstVisit);
    void ResetLight();
    void Pause();
    void Resume();
    void SetToBeforeInit();
    void startSimulation();
    void startExam();
    void startSimulationQuestion();
    void startExamQuestion();
    void restartExam();
    void simulationQuestion(int i);
    void examQuestion(int i);
    void askQuestion(int i);
    void setCountDown(int n);
    bool checkAnswer();
    void setOperationCheck(bool isCorrect, const std::string& reason);
    void SetCorrectAnswer(const std::string& answer);
    void PreQuestion();
    void NextQuestion();
    void RepeatQuestion();
    void removeDrillPanelsFor(MainStatus mode);
    /// Plays clip `index` of the drill, cutting what plays, and gives its length; 5 s when there is no clip.
    float playClip(int index);
    Vec2 project(Vec3 world) const;
    void enableLights(bool nearLight, bool farLight, bool widthLight);
    const QuestionData::Item* currentItem() const;

    Handle<LightSimulationUI> ui_;
    std::shared_ptr<LightSimulationData> data_;
    std::unique_ptr<BoGan> bogan_;
    std::unique_ptr<render::RenderTarget> boGanRenderTexture_;
    int questionSetIndex_ = 0;
    std::vector<std::int32_t> questions_;
    int curIndex_ = 0;
    int answerRemainTimeUI_ = 5;
    float remainTime_ = AnswerWindow;
    MainStatus mainStatus_ = MainStatus::Idle;
    MainStatus continuableStatus_ = MainStatus::Idle;
    SubStatus subStatus_ = SubStatus::Init;
    bool paused_ = false;
    int hitMask_ = 0;
    Routines routines_;
};

}  // namespace vesk::lightsim
