/*
 * Runs the light-usage screen: it loads the chosen car, switches between tutorial, exercise,
 * simulation and exam, asks spoken questions and judges the lamps the learner set. sceneStart
 * wires the screen, so button presses arrive in onUiClicked and lamp changes in onLightOperation.
 * In simulation and exam, update takes subStatus_ from Start through Question and Answer to a
 * verdict, with remainTime_ as the clock of each stage. continuableStatus_ remembers which drill
 * can go on after a look at the tutorial. Other methods pass lamp, stalk, sound and projection
 * requests on to the scene.
 */
#include "lightsim/light_simulation.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/runtime/display.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/data/context.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/lesson_table.h"
#include "lightsim/bo_gan.h"
#include "lightsim/light_simulation_audio.h"
#include "lightsim/light_simulation_audio_data.h"
#include "lightsim/light_simulation_header.h"

namespace vesk::lightsim {

namespace {
constexpr const char* kDefaultEnv = "Default";
// How many questions getRandomQuestions draws between the fixed first and last ones.
constexpr std::size_t kRandomQuestions = 5;

}  // namespace

LightSimulation::LightSimulation() = default;
LightSimulation::~LightSimulation() = default;

void LightSimulation::start() {
    routines_.start(sceneStart());
}

Task<> LightSimulation::sceneStart() {
    // Hit casts rays with this mask, so it can find objects on the Indicator layer only after this
    // line has run.
    hitMask_ = static_cast<int>(physics::layerBit(scene::Layers::Indicator));
    auto* view = UiDocument.get();
    auto* doc = view ? view->document() : nullptr;
    auto* screen = doc ? doc->root().findByType<LightSimulationUI>() : nullptr;
    if (!screen) {
        log::error("The light-usage screen is missing.");
        Loading::Hide();
        co_return;
    }
    // Code after the co_await below goes through this handle and not through screen, since the
    // screen may be gone by the time the load ends.
    ui_ = Handle<LightSimulationUI>(screen);
    screen->Init(*this);
    screen->clickCallback = [this](LightSimulationUI::Element e, int d) { onUiClicked(e, d); };
    screen->lightOperationCallback = [this] { onLightOperation(); };

    // A failed load is only logged here. It leaves data_ unset, so it takes the same way back to
    // the lobby as an empty car list.
    try {
        data_ = co_await assets::AssetStore::main().loadAsync<LightSimulationData>(UiDataRef.key);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
    if (!data_ || data_->Items.empty()) {
        log::error("No car to choose for the light-usage drill.");
        Loading::Hide();
        Loading::ReturnLobby();
        co_return;
    }
    const int stored = LocalData::Instance().LightSimulationSelectedCar();
    // The saved index may not fit the list: with three cars, a stored 3 is out of range. The
    // chooser then opens with -1 as its selection, and the pick is handled as a first visit.
    if (stored < 0 || stored >= static_cast<int>(data_->Items.size())) {
        if (auto* u = ui_.get()) u->ShowCarTypeSelectView(*data_, -1, [this](int s) { chooseCar(s, true); });
    } else {
        initWithSelectedIndex(stored);
    }
    if (auto* camera = BoGanCamera.get(); camera && Display::main()) {
        boGanRenderTexture_ = std::make_unique<render::RenderTarget>(BoGanTextureSize, BoGanTextureSize);
        // The camera gets a handle to a target that this object owns, so onDestroy has to detach
        // it before freeing the target.
        camera->settings.target = Handle<render::RenderTarget>(boGanRenderTexture_.get());
        camera->setEnabled(true);
        if (auto* u = ui_.get()) u->SetBoGanRenderTexture(boGanRenderTexture_->texture());
    }
    // The loading screen stays up until the car or the chooser and the render target are in place.
    Loading::Hide();
    invokeSlot(LessonStartLog::LogStartLesson, Context::selectedLesson.lesson, Context::selectedMode,
               std::string(kDefaultEnv));
}

// Picking the stored car again during a drill just resumes it. Any other car is saved, the running
// drill is cleared and the new car set up. On a first visit there is nothing to clear, and even
// the stored index goes through the full setup. An index outside the list returns early and leaves
// the chooser open.
void LightSimulation::chooseCar(int choice, bool firstVisit) {
    auto* u = ui_.get();
    if (!u || !data_) return;
    if (choice < 0 || choice >= static_cast<int>(data_->Items.size())) return;
    const int stored = LocalData::Instance().LightSimulationSelectedCar();
    if (!firstVisit && choice == stored) {
        Resume();
    } else {
        LocalData::Instance().SetLightSimulationSelectedCar(choice);
        // Must come before initWithSelectedIndex, which sets the status fields to Exercise; run
        // afterwards, it would put continuableStatus_ back to Idle.
        if (!firstVisit) SetToBeforeInit();
        initWithSelectedIndex(choice);
    }
    u->HideCarTypeSelectView();
}

// Does not check index against the list, so callers must do so, as sceneStart and chooseCar do.
void LightSimulation::initWithSelectedIndex(int index) {
    auto* u = ui_.get();
    if (!u || !data_) return;
    const auto& item = data_->Items[static_cast<std::size_t>(index)];
    u->SetUiData(item);
    mainStatus_ = continuableStatus_ = MainStatus::Exercise;
    u->SetMainStatus(LightSimulationUI::Element::Exercise);
    // The assignment below builds the new BoGan before it destroys the old one, so the old one is
    // released first.
    if (bogan_) bogan_->Release();
    bogan_ = std::make_unique<BoGan>(item.BoGanAsset, !item.HaveLightKnob, *object().scene());
}

// Routines stop first, so that a load still pending in sceneStart cannot go on while the rest is
// torn down. The screen and the camera let go of the render target before it is freed.
void LightSimulation::onDestroy() {
    routines_.stopAll();
    if (auto* u = ui_.get()) u->Release();
    if (bogan_) bogan_->Release();
    if (auto* camera = BoGanCamera.get()) {
        camera->settings.target.reset();
        camera->setEnabled(false);
    }
    boGanRenderTexture_.reset();
}

// --- Screen events ---

void LightSimulation::removeDrillPanelsFor(MainStatus mode) {
    auto* u = ui_.get();
    // Other modes' panels are hidden and not destroyed, which lets a drill be picked up again
    // after the tutorial. The caller must have checked that the screen exists.
    if (mode != MainStatus::Tutorial) u->ShowGuiderView(false);
    if (mode != MainStatus::Exercise) u->ShowExerciseView(false);
    if (mode != MainStatus::Simulation) u->ShowSimulationView(false);
    if (mode != MainStatus::Exam) u->ShowExamView(false, 0);
}

void LightSimulation::onUiClicked(LightSimulationUI::Element e, int data) {
    auto* u = ui_.get();
    if (!u) return;
    using E = LightSimulationUI::Element;
    switch (e) {
        case E::Return: break;
        case E::Tutorial:
            if (mainStatus_ == MainStatus::Tutorial) break;
            mainStatus_ = MainStatus::Tutorial;
            u->ShowGuiderView(true);
            removeDrillPanelsFor(MainStatus::Tutorial);
            u->ShowHeaderQuestionSet(false, 0);
            // Paused in place, so that a return to the drill goes on with the instruction where it stopped.
            if (auto* a = questionAudio.get()) a->Pause(false);
            break;
        case E::Exercise:
            if (mainStatus_ == MainStatus::Exercise) break;
            mainStatus_ = MainStatus::Exercise;
            removeDrillPanelsFor(MainStatus::Exercise);
            u->ShowHeaderQuestionSet(false, 0);
            // Coming back from the tutorial keeps the exercise as it was. Coming from another
            // drill gives up that drill and has the exercise view built anew.
            if (continuableStatus_ != MainStatus::Exercise) {
                continuableStatus_ = MainStatus::Exercise;
                u->DestroyExerciseView();
            }
            u->ShowExerciseView(true);
            if (auto* a = questionAudio.get()) a->Stop(true);
            break;
        case E::Simulation: startSimulation(); break;
        case E::Exam: startExam(); break;
        case E::SimulationConfirm:
            // Leaves Question before the lamps are reset, so a light operation reported during the
            // reset is not judged as an early answer.
            subStatus_ = SubStatus::Start;
            ResetLight();
            startSimulationQuestion();
            break;
        case E::PreQuestion: PreQuestion(); break;
        case E::NextQuestion: NextQuestion(); break;
        case E::RepeatQuestion: RepeatQuestion(); break;
        case E::QuestionSetSelect:
            questionSetIndex_ = data;
            ResetLight();
            startExamQuestion();
            break;
        case E::RestartExam:
            ResetLight();
            restartExam();
            break;
        case E::NextExamQuestionSet:
            // Wraps round after the last set: with three sets, index 2 is followed by 0.
            questionSetIndex_ = (questionSetIndex_ + 1) % static_cast<int>(QuestionData::Main().Sets.size());
            ResetLight();
            restartExam();
            break;
        case E::CarType:
            if (!data_) break;
            // Freezes the question clock and the players while the chooser is open. Picking the
            // same car lifts this through Resume, another car through SetToBeforeInit.
            Pause();
            u->ShowCarTypeSelectView(*data_, LocalData::Instance().LightSimulationSelectedCar(),
                                     [this](int s) { chooseCar(s, false); });
            break;
        default: log::error("Unprocessed event {}", enumName(e)); break;
    }
}

void LightSimulation::startSimulation() {
    if (mainStatus_ == MainStatus::Simulation) return;
    auto* u = ui_.get();
    mainStatus_ = MainStatus::Simulation;
    removeDrillPanelsFor(MainStatus::Simulation);
    u->ShowHeaderQuestionSet(false, 0);
    // The drill was only left for the tutorial. curIndex_, subStatus_ and remainTime_ stood still
    // meanwhile, because update returns early in that mode, so the sound and the clock go on
    // together.
    if (continuableStatus_ == MainStatus::Simulation) {
        if (auto* a = questionAudio.get()) a->Resume();
        u->ShowSimulationView(true);
        return;
    }
    continuableStatus_ = MainStatus::Simulation;
    if (auto* a = questionAudio.get()) a->Stop(true);
    u->DestoySimulationView();
    u->ShowSimulationView(true);
    // update does nothing in Init, so the simulation waits here until SimulationConfirm starts it.
    subStatus_ = SubStatus::Init;
}

void LightSimulation::startExam() {
    if (mainStatus_ == MainStatus::Exam) return;
    auto* u = ui_.get();
    mainStatus_ = MainStatus::Exam;
    removeDrillPanelsFor(MainStatus::Exam);
    if (continuableStatus_ == MainStatus::Exam) {
        if (auto* a = questionAudio.get()) a->Resume();
    } else {
        continuableStatus_ = MainStatus::Exam;
        if (auto* a = questionAudio.get()) a->Stop(true);
        u->DestroyExamView();
        // A new set list: nothing of an abandoned drill may run on behind it.
        subStatus_ = SubStatus::Init;
    }
    u->ShowExamView(true, static_cast<int>(QuestionData::Main().Sets.size()));
}

// Plays a spoken line and returns its length in seconds, which callers put in remainTime_ to wait
// until it ends. Without a usable clip it returns AnswerWindow, so the drill goes on after a pause
// and does not stall.
float LightSimulation::playClip(int index) {
    AssetRef ref;
    if (auto* d = audioData.get()) ref = d->Get(index);
    AudioClip clip = AudioClips::Spoken(ref);
    if (!clip || clip->length() <= 0) {
        log::error("No spoken clip for line {}.", index);
        return AnswerWindow;
    }
    // Read before clip is moved into Play, after which it can no longer be relied on.
    const float length = static_cast<float>(clip->length());
    if (auto* a = questionAudio.get()) a->Play(std::move(clip), true);
    return length;
}

void LightSimulation::startSimulationQuestion() {
    auto* u = ui_.get();
    curIndex_ = 0;
    // Stopped while the drill is set up. Start is set last, once remainTime_ holds the length of
    // the introduction that update counts down.
    subStatus_ = SubStatus::Stopped;
    remainTime_ = AnswerWindow;
    questions_ = getRandomQuestions();
    u->SimulationClearQuestionAnswer();
    u->SimulationShowRightBtns(false);
    u->SimulationSetQuestion(IntroductionText);
    remainTime_ = playClip(0);
    subStatus_ = SubStatus::Start;
}

void LightSimulation::startExamQuestion() {
    auto* u = ui_.get();
    curIndex_ = 0;
    subStatus_ = SubStatus::Stopped;
    remainTime_ = AnswerWindow;
    // Copies the list of item indexes of the chosen set. questionSetIndex_ must be a valid index
    // here, as it is not checked.
    questions_ = QuestionData::Main().Sets[static_cast<std::size_t>(questionSetIndex_)];
    u->ShowHeaderQuestionSet(true, questionSetIndex_);
    u->ExamClearQuestionAnswer();
    u->ExamSetQuestion(IntroductionText);
    remainTime_ = playClip(0);
    subStatus_ = SubStatus::Start;
}

void LightSimulation::restartExam() {
    auto* u = ui_.get();
    u->ShowQuestionRestartBtn(false);
    u->ShowQuestionRestartAndNextSetBtn(false);
    u->ExamShowScore(false);
    startExamQuestion();
}

// Advances at most one stage or one countdown number per frame. A drill is timed only while it is
// on show, so in tutorial and exercise its state stays frozen.
void LightSimulation::update() {
    auto* u = ui_.get();
    if (!u) return;
    const float dt = Clock::main().deltaTime();
    // Runs before the pause and mode tests, so the screen gets its tick in every mode and while
    // the chooser is open.
    u->Update(dt);
    if (paused_) return;
    if (mainStatus_ != MainStatus::Simulation && mainStatus_ != MainStatus::Exam) return;
    switch (subStatus_) {
        case SubStatus::Answer:
            remainTime_ -= dt;
            // answerRemainTimeUI_ is the next number to show. With a window of 5 seconds, 5
            // appears when Question ends, 4 once less than 4 seconds remain, and so on to 1. When
            // the time falls below 0 the number is 0 too, and the answer is checked.
            if (remainTime_ < static_cast<float>(answerRemainTimeUI_)) {
                if (answerRemainTimeUI_ >= 1) {
                    setCountDown(answerRemainTimeUI_);
                } else {
                    const bool correct = checkAnswer();
                    remainTime_ = VerdictPause;
                    // Idle lets an exam move on after VerdictPause. Stopped has no branch here, so
                    // a wrong answer holds until the learner presses a button.
                    subStatus_ = correct ? SubStatus::Idle : SubStatus::Stopped;
                }
                answerRemainTimeUI_ -= 1;
            }
            break;
        case SubStatus::Question:
            remainTime_ -= dt;
            // The spoken question is over. The first number is shown at once and the counter
            // lowered, so the Answer stage goes on with the next one.
            if (remainTime_ < 0) {
                setCountDown(answerRemainTimeUI_);
                answerRemainTimeUI_ -= 1;
                remainTime_ = AnswerWindow;
                subStatus_ = SubStatus::Answer;
            }
            break;
        case SubStatus::Start:
            remainTime_ -= dt;
            if (remainTime_ < 0) {
                if (mainStatus_ == MainStatus::Exam) {
                    // The exam begins with the full score, which a mistake later takes away.
                    u->ExamSetScore(FullScore);
                    examQuestion(curIndex_);
                } else {
                    u->SimulationShowRightBtns(true);
                    simulationQuestion(curIndex_);
                }
            }
            break;
        case SubStatus::Idle:
            // In the simulation the verdict stays until the learner picks the previous, next or
            // same question; just the exam goes on by itself.
            if (mainStatus_ != MainStatus::Exam) break;
            remainTime_ -= dt;
            if (remainTime_ < 0) NextQuestion();
            break;
        default: break;
    }
}

// Looks up the item behind curIndex_, and gives null before a drill has drawn its questions or
// when the list holds an index that Items lacks. Callers have to handle null.
const QuestionData::Item* LightSimulation::currentItem() const {
    if (curIndex_ < 0 || curIndex_ >= static_cast<int>(questions_.size())) return nullptr;
    const auto& items = QuestionData::Main().Items;
    const auto index = questions_[static_cast<std::size_t>(curIndex_)];
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(index)] : nullptr;
}

// Starts one question from the beginning, for both modes. The index i must equal curIndex_,
// because the item comes from currentItem while the clip comes from i. If no item is found,
// Question still runs for AnswerWindow seconds without a clip.
void LightSimulation::askQuestion(int i) {
    auto* u = ui_.get();
    const bool exam = mainStatus_ == MainStatus::Exam;
    if (exam)
        u->ExamClearQuestionAnswer();
    else
        u->SimulationClearQuestionAnswer();
    answerRemainTimeUI_ = static_cast<int>(AnswerWindow);
    remainTime_ = AnswerWindow;
    // The count belongs to one question, so switching done for the previous one must not enter the
    // next comparison.
    if (auto* state = u->lightState()) state->NearFarLightSwitchNum = 0;
    if (!exam) {
        // These match the limits in PreQuestion and NextQuestion. With seven questions, the first
        // flag is set at index 0 and the second at index 6.
        u->SimulationSetBtnGray(true, i < 1);
        u->SimulationSetBtnGray(false, i >= static_cast<int>(questions_.size()) - 1);
    }
    subStatus_ = SubStatus::Question;
    const auto* item = currentItem();
    if (!item) return;
    if (exam)
        u->ExamSetQuestion(item->Question);
    else
        u->SimulationSetQuestion(item->Question);
    // Clip 0 is the introduction, so the clips of the questions are shifted by one: item 3 is
    // spoken by clip 4.
    remainTime_ = playClip(questions_[static_cast<std::size_t>(i)] + 1);
}

void LightSimulation::simulationQuestion(int i) {
    askQuestion(i);
}
void LightSimulation::examQuestion(int i) {
    askQuestion(i);
}

void LightSimulation::setCountDown(int n) {
    auto* u = ui_.get();
    // fmt::runtime puts off the check of the format string to run time, where a mismatch with n
    // throws.
    const std::string text = fmt::format(fmt::runtime(CountDownFormat), n);
    if (mainStatus_ == MainStatus::Exam)
        u->ExamSetCountDown(text);
    else if (mainStatus_ == MainStatus::Simulation)
        u->SimulationSetCountDown(text);
}

// Compares the lamps as they stand when the time is up, so the learner may correct them during the
// countdown. The caller turns the result into the next subStatus_.
bool LightSimulation::checkAnswer() {
    auto* u = ui_.get();
    const auto* item = currentItem();
    const auto* state = u->lightState();
    // A missing item or a missing light state counts as a wrong answer.
    const bool correct = item && state && LightState::IsEqual(item->State, *state);
    setOperationCheck(correct, {});
    if (item) SetCorrectAnswer(item->Answer);
    if (mainStatus_ == MainStatus::Exam) {
        if (curIndex_ == static_cast<int>(questions_.size()) - 1) {
            u->ShowQuestionRestartAndNextSetBtn(true);
        } else if (!correct) {
            // A mistake part-way ends the attempt: the score falls to 0 and the restart button
            // appears.
            u->ExamSetScore(0);
            u->ShowQuestionRestartBtn(true);
        }
    }
    return correct;
}

// Writes the verdict where the countdown stood and plays the matching sound. The reason is added
// in brackets only to a wrong verdict.
void LightSimulation::setOperationCheck(bool isCorrect, const std::string& reason) {
    auto* u = ui_.get();
    std::string text = isCorrect ? RightText : WrongText;
    if (!isCorrect && !reason.empty()) text += " (" + reason + ")";
    if (mainStatus_ == MainStatus::Exam)
        u->ExamSetCountDown(text);
    else if (mainStatus_ == MainStatus::Simulation)
        u->SimulationSetCountDown(text);
    if (auto* a = checkResultAudio.get()) a->Play(isCorrect);
}

void LightSimulation::SetCorrectAnswer(const std::string& answer) {
    auto* u = ui_.get();
    const std::string text = "答案: " + answer;
    if (mainStatus_ == MainStatus::Exam)
        u->ExamSetAnswer(text);
    else if (mainStatus_ == MainStatus::Simulation)
        u->SimulationSetAnswer(text);
}

// Touching the lights while the question is still being spoken counts as a wrong answer. In the
// other stages operations pass without a verdict: in Answer they are the answer itself, judged
// when the countdown ends.
void LightSimulation::onLightOperation() {
    if (mainStatus_ != MainStatus::Simulation && mainStatus_ != MainStatus::Exam) return;
    if (subStatus_ != SubStatus::Question) return;
    subStatus_ = SubStatus::Idle;
    if (auto* a = questionAudio.get()) a->Stop(true);
    setOperationCheck(false, EarlyReason);
    if (const auto* item = currentItem()) SetCorrectAnswer(item->Answer);
    if (mainStatus_ == MainStatus::Exam) {
        auto* u = ui_.get();
        u->ExamSetScore(0);
        u->ShowQuestionRestartBtn(true);
        // Replaces the Idle set above, from which update would go on to the next question. In Init
        // the exam waits for the restart button.
        subStatus_ = SubStatus::Init;
    }
}

// Does nothing at the last question, so update can call it every frame while an exam rests in Idle
// there.
void LightSimulation::NextQuestion() {
    if (curIndex_ >= static_cast<int>(questions_.size()) - 1) return;
    curIndex_ += 1;
    askQuestion(curIndex_);
}

void LightSimulation::PreQuestion() {
    if (curIndex_ <= 0) return;
    curIndex_ -= 1;
    if (mainStatus_ == MainStatus::Exam) {
        log::error("Logic Error.");
        return;
    }
    askQuestion(curIndex_);
}

// Starts the current question again with its full time. The lamps keep their state. Before a drill
// has drawn questions there is nothing to repeat.
void LightSimulation::RepeatQuestion() {
    if (questions_.empty()) return;
    askQuestion(curIndex_);
}

// Returns item 0, then up to five different items in random order, then the last item. With 10
// items the draw is from 1 to 8 and the result has 7 entries; with 4 items it is from 1 to 2 and
// the result has 4. The range needs at least three items.
std::vector<std::int32_t> LightSimulation::getRandomQuestions() {
    const auto count = static_cast<std::int32_t>(QuestionData::Main().Items.size());
    std::vector<std::int32_t> drawn{0};
    // A preset seed repeats the same draw; otherwise each call takes a new one.
    const std::uint32_t s =
        seed ? *seed : static_cast<std::uint32_t>(Random::main().range(0, std::numeric_limits<std::int32_t>::max()));
    std::mt19937 random(s);
    std::uniform_int_distribution<std::int32_t> pick(1, count - 2);
    // Capped at the number of items that can be drawn. Without the cap the loop below would never
    // end on a short list, as it throws duplicates away.
    const std::size_t wanted = std::min<std::size_t>(kRandomQuestions, static_cast<std::size_t>(count - 2));
    while (drawn.size() < wanted + 1) {
        const std::int32_t n = pick(random);
        if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) drawn.push_back(n);
    }
    drawn.push_back(count - 1);
    return drawn;
}

// --- Lamps, stalk, players ---

void LightSimulation::enableLights(bool nearLight, bool farLight, bool widthLight) {
    EnableSceneNearLight(nearLight);
    EnableSceneFarLight(farLight);
    EnableSceneWidthLight(widthLight);
}

// The scene lamps, the BoGan and the screen each keep their own state, so all three are reset
// together; otherwise the picture and the judged state could differ.
void LightSimulation::ResetLight() {
    enableLights(false, false, false);
    if (bogan_) bogan_->Reset();
    if (auto* u = ui_.get()) u->Reset();
}

void LightSimulation::Pause() {
    // Stops the question clock in update, while the screen itself goes on being updated.
    paused_ = true;
    // The chooser pauses in place, so that a choice of the same car goes on where it was.
    if (auto* a = questionAudio.get()) a->Pause(false);
    if (auto* a = turnLightAudio.get()) a->Pause(false);
    if (auto* a = soundEffectAudio.get()) a->Pause(false);
    if (auto* a = checkResultAudio.get()) a->Pause(false);
}

void LightSimulation::Resume() {
    paused_ = false;
    // In the tutorial the question stays silent, since entering it had already paused the clip.
    // Returning to the drill resumes it; doing so here would play the instruction over the
    // tutorial.
    if (auto* a = questionAudio.get(); a && mainStatus_ != MainStatus::Tutorial) a->Resume();
    if (auto* a = turnLightAudio.get()) a->Resume();
    if (auto* a = soundEffectAudio.get()) a->Resume();
    if (auto* a = checkResultAudio.get()) a->Resume();
}

// Clears all drill state before another car is set up. It uses the screen without a check, which
// chooseCar has made. The BoGan is not touched, because initWithSelectedIndex replaces it.
void LightSimulation::SetToBeforeInit() {
    auto* u = ui_.get();
    u->SetToBeforeInit();
    if (auto* a = questionAudio.get()) a->Stop(true);
    if (auto* a = turnLightAudio.get()) a->Stop(true);
    if (auto* a = soundEffectAudio.get()) a->Stop(true);
    if (auto* a = checkResultAudio.get()) a->Stop(true);
    enableLights(false, false, false);
    questions_.clear();
    questionSetIndex_ = 0;
    paused_ = false;
    remainTime_ = AnswerWindow;
    mainStatus_ = MainStatus::Exercise;
    curIndex_ = 0;
    answerRemainTimeUI_ = static_cast<int>(AnswerWindow);
    // Idle matches no drill, so nothing of the old car's drill can be continued.
    continuableStatus_ = MainStatus::Idle;
    subStatus_ = SubStatus::Init;
    u->SetMainStatus(LightSimulationUI::Element::Exercise);
}

void LightSimulation::EnableSceneNearLight(bool enable) {
    // Switches the whole scene object that holds the light, not just a setting of the light.
    if (auto* l = NearLight.get()) l->object().setActive(enable);
}
void LightSimulation::EnableSceneFarLight(bool enable) {
    if (auto* l = FarLight.get()) l->object().setActive(enable);
}
void LightSimulation::EnableSceneWidthLight(bool enable) {
    if (auto* l = WidthLightLeft.get()) l->object().setActive(enable);
    if (auto* l = WidthLightRight.get()) l->object().setActive(enable);
}

// Like the other stalk moves, this does nothing until a car has been loaded.
void LightSimulation::LiftingUp() {
    if (bogan_) bogan_->Up();
}
void LightSimulation::LiftingDown() {
    if (bogan_) bogan_->Down();
}
void LightSimulation::LiftingForward() {
    if (bogan_) bogan_->Forward();
}
void LightSimulation::LiftingBackward() {
    if (bogan_) bogan_->BackWard();
}
void LightSimulation::LiftingForbackCenter() {
    if (bogan_) bogan_->ForBackCenter();
}
void LightSimulation::LiftingReset() {
    if (bogan_) bogan_->AllCenter();
}

// Finds the object on the Indicator layer under a point of the BoGan picture, or null if nothing
// is hit within HitDistance. pos is in texture units, not screen units.
scene::SceneObject* LightSimulation::Hit(Vec2 pos) {
    auto* camera = BoGanCamera.get();
    auto* world = object().world();
    if (!camera || !world) return nullptr;
    const Vec2 size(static_cast<float>(BoGanTextureSize));
    // Turns y over, because pos counts from the opposite edge to the one screenToRay uses. In a
    // picture 500 units high, y = 100 becomes 400. project turns it back the same way, so its
    // points can be passed to Hit.
    const render::Ray ray = render::screenToRay(camera->camera(), size, {pos.x, size.y - pos.y});
    auto hit = physics::PhysicsScene::of(*world).physics().raycast(ray.origin, ray.direction, HitDistance,
                                                                   static_cast<physics::LayerMask>(hitMask_));
    return hit ? hit->owner.cast<scene::SceneObject>().get() : nullptr;
}

// Returns the result of the BoGan's own step as a number, or 0 when no car is loaded.
int LightSimulation::RotateNearLight(int direction) {
    return bogan_ ? static_cast<int>(bogan_->RotateNearLight(direction)) : 0;
}
int LightSimulation::RotateWuDeng(int direction) {
    return bogan_ ? static_cast<int>(bogan_->RotateWuDeng(direction)) : 0;
}

void LightSimulation::PlayTurnLightAudio() {
    if (auto* a = turnLightAudio.get()) a->Play();
}
void LightSimulation::PlaySoundEffectAudio() {
    if (auto* a = soundEffectAudio.get()) a->Play();
}

// The reverse of Hit: gives the place of a world point in the BoGan picture, dropping its depth.
// Without a camera the result is (0, 0).
Vec2 LightSimulation::project(Vec3 world) const {
    auto* camera = BoGanCamera.get();
    if (!camera) return Vec2(0);
    const Vec2 size(static_cast<float>(BoGanTextureSize));
    const Vec3 p = render::worldToScreen(camera->camera(), size, world);
    return {p.x, size.y - p.y};
}

// This and the position methods below are computed on each call, so they follow the BoGan and the
// camera as they stand. Without a loaded car they give (0, 0).
Vec2 LightSimulation::LightClosePosition() {
    return bogan_ ? project(bogan_->LightClosePosition()) : Vec2(0);
}
Vec2 LightSimulation::WithLightPosition() {
    return bogan_ ? project(bogan_->WithLightPosition()) : Vec2(0);
}
Vec2 LightSimulation::NearLightPosition() {
    return bogan_ ? project(bogan_->NearLightPosition()) : Vec2(0);
}
Vec2 LightSimulation::FogPosition() {
    return bogan_ ? project(bogan_->FogPosition()) : Vec2(0);
}
Vec2 LightSimulation::FrontFogPosition() {
    return bogan_ ? project(bogan_->FrontFogPosition()) : Vec2(0);
}
Vec2 LightSimulation::BackFogPosition() {
    return bogan_ ? project(bogan_->BackGogPosition()) : Vec2(0);
}
Vec2 LightSimulation::CloseFogPosition() {
    return bogan_ ? project(bogan_->CloseFogPosition()) : Vec2(0);
}

}  // namespace vesk::lightsim
