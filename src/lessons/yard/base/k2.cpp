/*
 * Runs the shared course of a yard lesson on top of Lesson, whose matching method most overrides
 * here also call. Each frame, while the lesson should update, it makes the mode part once `curEnv`
 * is set, plays the start announcement when the car's front enters that area, and refreshes the
 * count-down. Texts, points, audio and areas come from type-erased data through accessors that
 * return null on a type mismatch, and callers then skip the step or use a default. Delayed work
 * sits in Task members, which Release stops before the base class is released. Routes and display
 * switches are read from the saved local settings.
 */
#include "lessons/yard/base/k2.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

namespace {
// std::any_cast matches the stored type exactly, so pointers to const and non-const data need
// separate attempts. The result is a plain pointer that owns nothing: it is valid only while the
// data is still held elsewhere.
template <class T>
const T* shared(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<const T>>(&data)) return p->get();
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&data)) return p->get();
    return nullptr;
}
bool wholeTest(LessonType lesson) {
    return lesson == LessonType::WuXiang || lesson == LessonType::K2RealEnv;
}

}  // namespace

K2::K2(const LaunchData& launchData, LessonType lessonType, Chapter lessonChapter)
    : Lesson(launchData, lessonType, lessonChapter) {}

K2::~K2() = default;

void K2::OnCreated() {
    SetExtraEnvVisible(false);
    // The task is kept in a member so that Release can stop it during its delay.
    if (wholeTest(Context::selectedLesson.lesson)) initScore_ = SetInitScore();
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::InVehicle);
    ApplyCurbColliders();
}

// --- Data ---

const K2EnvData* K2::envData() const {
    return shared<K2EnvData>(rawEnvData);
}

const K2ExamTextAudio* K2::k2ExamTextAudio() const {
    return shared<K2ExamTextAudio>(rawMiscData);
}

const K2EnvIndicatorData* K2::envIndicatorDataOfYard() const {
    return shared<K2EnvIndicatorData>(envIndicatorData);
}

// The handle may be stored under its own type or under the base type; in the second case the
// dynamic_cast yields null for scene data of another kind.
K2SceneMiscData* K2::k2SceneMiscData() const {
    if (auto* h = std::any_cast<Handle<K2SceneMiscData>>(&sceneMiscData)) return h->get();
    if (auto* h = std::any_cast<Handle<SceneMiscData>>(&sceneMiscData)) return dynamic_cast<K2SceneMiscData*>(h->get());
    return nullptr;
}

bool K2::showIndicator() {
    auto licence = LocalData::Instance().LicenseSelectedVehicle().licenseType;
    return licence == LicenseType::C1 || licence == LicenseType::C2;
}

// --- Run controls ---

void K2::Start() {
    Lesson::Start();
    playGo(Context::selectedMode);
}

// Education matches neither test, so a demonstration gets no go announcement.
void K2::playGo(LessonMode value) {
    if (value == LessonMode::Exercise) OnExerciseGo();
    if (value == LessonMode::Exam) OnExamGo();
}

void K2::Update() {
    Lesson::Update();
    if (IsShouldUpdate()) {
        CreateSubLessonIfNecessary();
        GetMainWindowIfNecessary();
        PlayStartAudio();
        showCountDown();
    }
    // The blink rhythm runs on while paused or finished.
    if (indicatorManager) indicatorManager->Update();
}

// The remaining time is rounded half to even: 2.5 s shows 2 and 3.5 s shows 4. A missing or
// disabled timer hides the display, so an old number does not linger.
void K2::showCountDown() {
    auto* window = GetMainWindowIfNecessary();
    if (!window) return;
    auto* timer = timmer();
    if (timer && timer->enabled)
        window->SetCountDown(roundToIntHalfEven(timer->RemainTime()));
    else
        window->HideCountDown();
}

void K2::ReStart() {
    Lesson::ReStart();
    go_ = goAfterRestart();
    if (Context::selectedLesson.lesson == LessonType::WuXiang) initScore_ = SetInitScore();
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::InVehicle);
}

// The mode is read after the wait, so a mode selected during those 0.6 s decides which
// announcement plays.
Task<> K2::goAfterRestart() {
    co_await Seconds(kGoDelay);
    playGo(Context::selectedMode);
}

// The window is looked up after the delay rather than before it, as it may come or go in between;
// without one the score is not set.
Task<> K2::SetInitScore() {
    co_await Seconds(kInitScoreDelay);
    if (auto* window = GetMainWindowIfNecessary()) window->SetScore(ExamData::kFullPoints);
}

void K2::Release() {
    if (isReleased) return;
    // Both coroutines use this lesson when they resume, so they are stopped before anything is
    // torn down.
    go_.stop();
    initScore_.stop();
    // The pictures leave the screen while the lesson still has its window.
    if (cameraViews_) cameraViews_->Release();
    Lesson::Release();
}

void K2::SetMode(LessonMode value) {
    Lesson::SetMode(value);
    // Runs after the base call because the kerbs are set from `mode`.
    ApplyCurbColliders();
}

void K2::ApplyCurbColliders() {
    if (auto* curbs = k2SceneMiscData()) curbs->SetCurbsEnabled(mode != LessonMode::Education);
}

// Going through the curRoute setter also saves the choice, so it is found again the next time this
// item is opened.
void K2::SetRoute(int index) {
    Lesson::SetRoute(index);
    curRoute(index);
}

void K2::SwitchToEducation() {
    Lesson::SwitchToEducation();
    // Makes the mode part at once instead of leaving it to the next Update; it does nothing if
    // there is no area yet or a part already exists.
    CreateSubLessonIfNecessary();
    OfferEduBeginTip();
}

void K2::ShowIndicator(bool show) {
    Lesson::ShowIndicator(show);
    if (indicatorManager) indicatorManager->SetVisible(show);
}

// --- Announcements ---

void K2::OnExerciseGo() {
    if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetGoAudio(lesson));
}

void K2::OnExamGo() {
    if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetGoAudio(lesson));
}

void K2::OnExerciseStarted() {
    Lesson::OnExerciseStarted();
    if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetStartAudio(lesson));
}

void K2::OnExamStarted() {
    Lesson::OnExamStarted();
    if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetStartAudio(lesson));
}

void K2::PlayLessonFinishAudio() {
    if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetFinishAudio(lesson));
}

void K2::OnExerciseFinished() {
    PlayLessonFinishAudio();
    Lesson::OnExerciseFinished();
}

void K2::OnExamFinished() {
    // The mark itself passes: with a pass mark of 80, 80 points play the finish announcement and
    // 79 end the exam without it.
    if (examData().currentPoint >= kPassMark) PlayLessonFinishAudio();
    Lesson::OnExamFinished();
}

// Called each updating frame but takes effect once, guarded by `isPlayStartAudio`. Until there is
// an area and the car's front point lies inside it, the call returns and the next frame tries
// again. Exercise and exam both go through OnExamStarted here.
void K2::PlayStartAudio() {
    auto selected = Context::selectedMode;
    if (selected != LessonMode::Exercise && selected != LessonMode::Exam) return;
    if (isPlayStartAudio || !curEnv) return;
    auto* car = Context::vehicle.get();
    auto* front = car ? car->front() : nullptr;
    if (!front || !curEnv->PointIn(front->position())) return;
    OnExamStarted();
    isPlayStartAudio = true;
}

// --- Mode parts ---

void K2::CreateSubLessonIfNecessary() {
    // Safe to call repeatedly: it waits for an area and keeps a part that already exists.
    if (!curEnv || subLesson) return;
    subLesson = MakeModePart(curEnv);
}

// --- Faults ---

void K2::OnKouFen(C1C2KouFen code) {
    // Without the table the fault is still passed to Deduct, carrying its code and the default
    // text, points and audio of Deduction.
    Deduction fault;
    fault.code = static_cast<int>(code);
    if (const auto* table = k2ExamTextAudio()) {
        fault.text = table->GetText(code);
        fault.points = table->GetPoint(code);
        fault.audio = table->GetAudio(code);
    }
    Deduct(fault, wholeTest(Context::selectedLesson.lesson));
}

// --- Configuration and places ---

void K2::CreateUIConfig() {
    // The base call comes first because the lines below write through `uiConfig`.
    Lesson::CreateUIConfig();
    uiConfig->needExamMode = true;
    uiConfig->showMinimapIcon = true;
    auto& settings = LocalData::Instance();
    switch (mode) {
        case LessonMode::Education:
            uiConfig->minimapVisible = false;
            uiConfig->gear = GearEnum::Gear1;
            uiConfig->handBreakPolled = false;
            uiConfig->clutch = 1.0f;
            break;
        case LessonMode::Exercise:
            uiConfig->minimapVisible = settings.MinimapVisible();
            uiConfig->showIndicatorIcon = true;
            uiConfig->indicatorVisible = settings.K2IndicatorVisible();
            break;
        case LessonMode::Exam: uiConfig->minimapVisible = settings.MinimapVisible(); break;
        default: break;
    }
}

// The index is ignored. A whole test starts at the first entry of `wuxiang`; any other item starts
// at the spawn point of its area 0, which is stored relative to the area and converted to world
// space.
SpawnPoint K2::GetSpawnPoint(int) {
    const auto* yard = envData();
    if (!yard) return SpawnPoint::Default();
    if (wholeTest(lesson)) {
        if (yard->wuxiang.empty()) {
            log::error("No whole-test spawn point for {}.", enumName(lesson));
            return SpawnPoint::Default();
        }
        return yard->wuxiang.front();
    }
    const EnvData* area = yard->GetItemEnvData(lesson, 0);
    if (!area) return SpawnPoint::Default();
    return area->ToWorld(area->spawnPoint);
}

// A negative `curRoute_` means not loaded yet. The saved route is then read by environment, lesson
// and gear type, and a negative saved value becomes 0, so -1 gives route 0. Later calls return the
// cached number.
int K2::curRoute() {
    if (curRoute_ >= 0) return curRoute_;
    auto& settings = LocalData::Instance();
    curRoute_ =
        std::max(0, settings.GetSelectedRoute(settings.K2SelectedRealEnv().envId, lesson, Context::VehicleGear()));
    return curRoute_;
}

void K2::curRoute(int value) {
    curRoute_ = value;
    auto& settings = LocalData::Instance();
    settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, lesson, Context::VehicleGear(), value);
}

K2IndicatorManagerPtr K2::GetIndicatorManager(bool, int route) {
    // The saved switch counts only in practice; in the other modes the marks start visible.
    bool visible = Context::selectedMode == LessonMode::Exercise ? LocalData::Instance().K2IndicatorVisible() : true;
    return std::make_shared<K2IndicatorManager>(uiManager, Context::vehicle.get(), envData(), envIndicatorDataOfYard(),
                                                route, visible);
}

// The two callbacks are evaluated when the views need them, so a change of window or car is
// followed. Once the lesson is released the first returns null and does not ask for a window.
LessonCameraViews& K2::cameraViews() {
    if (!cameraViews_)
        cameraViews_ = std::make_unique<LessonCameraViews>(
            [this]() -> CameraPictureDisplay* { return isReleased ? nullptr : GetMainWindowIfNecessary(); },
            []() -> scene::SceneObject* {
                auto* car = Context::vehicle.get();
                return car ? car->sideViewCameraTrans() : nullptr;
            });
    return *cameraViews_;
}

void K2::ShowSideView(bool show) {
    // Hiding a view that was never made must not build the camera views just to switch them off.
    if (!show && !cameraViews_) return;
    cameraViews().ShowSideView(show);
}

// The world is searched only while a handle is empty. Afterwards the kept handle is used, so
// showing the grounds again does not depend on finding objects that were switched off.
void K2::SetExtraEnvVisible(bool visible) {
    auto* world = scene::World::current();
    if (!tunnelDriving_ && world) tunnelDriving_ = Handle<scene::SceneObject>(world->find("Environment/TunnelDriving"));
    if (!narrowRoadTurnAround_ && world)
        narrowRoadTurnAround_ = Handle<scene::SceneObject>(world->find("Environment/NarrowRoadTurnAround"));
    if (auto* o = tunnelDriving_.get()) o->setActive(visible);
    if (auto* o = narrowRoadTurnAround_.get()) o->setActive(visible);
}

void K2::ModifySpawnPoints(LessonType lessonType, const data::Transform& pivot, Vec3 scale) {
    auto* world = scene::World::current();
    auto path = "Environment/SpawnPoints/" + std::string(enumName(lessonType));
    auto* spawn = world ? world->find(path) : nullptr;
    if (!spawn) {
        log::error("No object {}", path);
        return;
    }
    // The rotation is given as Euler angles, and both it and the scale are set relative to the
    // spawn object's parent.
    spawn->setPosition(pivot.position);
    spawn->setLocalRotation(quatFromEuler(pivot.rotation));
    spawn->setLocalScale(scale);
}

}  // namespace vesk
