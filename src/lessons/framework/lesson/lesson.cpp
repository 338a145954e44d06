/*
 * Holds the run of one lesson: where the car starts, the mode, the mode's own part, the score
 * sheet and the way to the result window. InitBase prepares the car, camera and UI settings; Start
 * and Update then pass control to `subLesson`, which MakeModePart can build and wire back through
 * finish callbacks. A finished drive sets `isFinished` and opens the result at once or after a
 * delay; ReStart takes that back and reuses the same sheet. Release takes effect once and leaves
 * the lesson without windows. Car, camera and windows may be absent, so each use checks for them.
 */
#include "lessons/framework/lesson/lesson.h"

#include <memory>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/exam_audio.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/data/road_env_data.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/exam/photo_taker.h"
#include "lessons/framework/finish_effects.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

namespace {
VeskVehicle* car() {
    return Context::vehicle.get();
}
VehicleController* carController() {
    auto* v = car();
    return v ? v->controller() : nullptr;
}
// The data must sit in the `any` as a shared pointer to exactly `T` or `const T`; anything else, a
// plain `T` included, gives null instead of an exception. The result is borrowed and lasts only
// while something holds the shared pointer.
template <class T>
const T* asData(const std::any& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<const T>>(&data)) return shared->get();
    if (auto* shared = std::any_cast<std::shared_ptr<T>>(&data)) return shared->get();
    return nullptr;
}
void stopAnnouncements() {
    if (auto* audio = StartEndAudio::Instance()) audio->Stop();
    if (auto* audio = ExamAudio::Instance()) audio->Stop();
}
const ui::LessonData* catalogueEntry(LessonType lesson, Chapter chapter) {
    auto* catalogue = PData::lessonData();
    return catalogue ? catalogue->GetData(lesson, chapter) : nullptr;
}
}  // namespace

// `chapter` comes from the caller and decides which data is read, while much of the UI and result
// logic asks `Context::selectedChapter`, so the two must not be taken for one another. The lookups
// in the body need `lesson`, `chapter` and `rawEnvData` to be set already.
Lesson::Lesson(const LaunchData& launchData, LessonType lessonType, Chapter lessonChapter)
    : uiManager(launchData.uiManager),
      eduRoot(launchData.eduRoot),
      mode(Context::selectedMode),
      lesson(lessonType),
      chapter(lessonChapter),
      cameraController(launchData.cameraController),
      rawEnvData(launchData.envData),
      rawMiscData(launchData.miscData),
      envIndicatorData(launchData.envIndicatorData),
      sceneMiscData(launchData.sceneMiscData),
      cameraViews_([this]() -> CameraPictureDisplay* { return GetMainWindowIfNecessary(); },
                   []() -> scene::SceneObject* {
                       auto* v = car();
                       return v ? v->sideViewCameraTrans() : nullptr;
                   }) {
    curLessonData = catalogueEntry(lesson, chapter);
    curEnvData = GetCurEnvData();
}

Lesson::~Lesson() = default;

// The spawn point comes first because the car is placed on it, and the camera is reset only once
// the car stands there. CreateUIConfig reads the mode that SetMode leaves behind, so it comes
// last.
void Lesson::InitBase() {
    spawnPoint = GetSpawnPoint(-1);
    ConnectVehicleAndCamera();
    if (auto* v = car()) v->Set(spawnPoint);
    if (auto* camera = cameraController.get()) camera->Reset();
    SetMode(mode);
    CreateUIConfig();
}

// Null is a normal answer: for a scene without data, data of another type, or advanced practice,
// which has none. Only an unexpected chapter is logged.
const EnvData* Lesson::GetCurEnvData() const {
    if (!rawEnvData.has_value()) return nullptr;
    switch (chapter) {
        case Chapter::BasicPractice:
            if (auto* data = asData<BasicPracticeEnvData>(rawEnvData)) return data->GetEnvData(lesson);
            return nullptr;
        case Chapter::K2:
        case Chapter::B2K2:
            if (auto* data = asData<K2EnvData>(rawEnvData)) return data->GetDefaultEnvData(lesson);
            return nullptr;
        case Chapter::K3:
        case Chapter::B2K3:
            if (auto* data = asData<K3EnvData>(rawEnvData)) return data->GetEnvData(lesson);
            return nullptr;
        case Chapter::AdvancedPractice: return nullptr;
        default: log::error("Unprocessed chapter {}", enumName(chapter)); return nullptr;
    }
}

// The index plays no part here. There are two sources: a whole test takes the first point listed
// for the licence type as it stands, while other lessons take the catalogue's point and convert it
// through their area. Each gap in the data ends in the default point, so a caller gets a usable
// value.
SpawnPoint Lesson::GetSpawnPoint(int) {
    if (lesson == LessonType::WuXiang || lesson == LessonType::K2RealEnv) {
        auto* yard = asData<K2EnvData>(rawEnvData);
        if (!yard) {
            log::error("Could not reach this.");
            return SpawnPoint::Default();
        }
        auto* list = yard->WuXiang(Context::LicenseType());
        if (!list || list->empty()) {
            log::error("No whole-test spawn point for {}.", enumName(lesson));
            return SpawnPoint::Default();
        }
        return list->front();
    }
    LessonType areaLesson = lesson;
    Chapter entryChapter = chapter;
    const EnvData* area = nullptr;
    // The road exam starts where the StartToGo lesson does. It reads the road data itself, because
    // GetCurEnvData would look up the exam's own type.
    if (lesson == LessonType::K3Exam) {
        areaLesson = LessonType::StartToGo;
        entryChapter = Chapter::K3;
        if (auto* road = asData<K3EnvData>(rawEnvData)) area = road->GetEnvData(areaLesson);
    } else {
        area = GetCurEnvData();
    }
    if (!area) return SpawnPoint::Default();
    auto* entry = catalogueEntry(areaLesson, entryChapter);
    if (!entry) {
        log::error("No catalogue entry for {}.", enumName(areaLesson));
        return SpawnPoint::Default();
    }
    return area->ToWorld(entry->spawnPoint);
}

AssetRef Lesson::timelineAsset() const {
    if (!curLessonData) {
        log::error("Cur SpawnPoint is null.");
        return {};
    }
    const auto& list = curLessonData->timeline;
    if (list.empty()) {
        log::error("No demonstration for {}.", enumName(lesson));
        return {};
    }
    // A single timeline serves both gearboxes. With two, the first is for manual and the second
    // for automatic.
    if (list.size() == 1) return list.front();
    return Context::VehicleGear() == GearType::Auto ? list[1] : list[0];
}

bool Lesson::isK3RealEnv() const {
    return Context::selectedChapter == Chapter::K3 && !LocalData::Instance().K3SelectedRealEnv().IsDefault();
}

// All or nothing: if one of the points is missing, the camera keeps its previous setup. The body
// serves as three of the five points.
void Lesson::ConnectVehicleAndCamera() {
    auto* camera = cameraController.get();
    auto* v = car();
    if (!camera || !v) return;
    auto* follow = v->inVehicleCameraPos();
    auto* aim = follow ? follow->child("Aim") : nullptr;
    auto* body = v->object().findInDescendants("Body");
    if (!follow || !aim || !body) {
        log::error("The car lacks a camera point.");
        return;
    }
    camera->SetupCamera(*follow, *aim, *body, *body, *body);
}

// Common to all modes down to the sub-lesson's start; the rest concerns the demonstration alone.
// The play speed is applied before that start, so a demonstration begins at the chosen speed.
void Lesson::Start() {
    if (auto* controller = carController()) controller->Started(true);
    if (auto* v = car()) v->RearCameraEnabled(!isK3RealEnv());
    if (auto* audio = StartEndAudio::Instance()) audio->Stop();
    applyEduPlaySpeed();
    if (subLesson) subLesson->Start();
    if (Context::selectedMode != LessonMode::Education) return;
    // With the tip turned off, its click is carried out at once, so the demonstration does not
    // wait for a tip that never appears.
    if (LocalData::Instance().EduStartTipDisabled()) {
        OnEduTipClicked();
        return;
    }
    if (auto* audio = StartEndAudio::Instance()) audio->Play(AudioClips::Sound("Audio/EduBeginTip"));
    if (auto* window = GetMainWindowIfNecessary()) window->ShowEduBeginTip(true);
}

void Lesson::Update() {
    if (!IsShouldUpdate()) return;
    if (subLesson) subLesson->Update();
}

// The sub-lesson is told in every mode, the car's controller only when the learner drives. The
// early return keeps a repeated pause from reaching either, and Resume mirrors this.
void Lesson::Pause() {
    if (isPaused) return;
    isPaused = true;
    if (subLesson) subLesson->Pause();
    if (mode == LessonMode::Exercise || mode == LessonMode::Exam)
        if (auto* controller = carController()) controller->Paused(true);
}

void Lesson::Resume() {
    if (!isPaused) return;
    isPaused = false;
    if (subLesson) subLesson->Resume();
    if (mode == LessonMode::Exercise || mode == LessonMode::Exam)
        if (auto* controller = carController()) controller->Paused(false);
}

// Shows the demonstration root only for education and puts the car in the matching mode. The
// driven modes also power the car. `Context::selectedMode` is left alone, so a caller that changes
// the mode for good must set it too.
void Lesson::SetMode(LessonMode value) {
    mode = value;
    auto* root = eduRoot.get();
    auto* v = car();
    switch (mode) {
        case LessonMode::Exercise:
        case LessonMode::Exam:
            if (root) root->setActive(false);
            if (v) {
                v->SetMode(VehicleMode::Normal);
                if (auto* controller = v->controller()) controller->Powered(true);
            }
            break;
        case LessonMode::Education:
            if (root) root->setActive(true);
            if (v) v->SetMode(VehicleMode::Edu);
            break;
        default: break;
    }
}

void Lesson::CreateUIConfig() {
    uiConfig = UIConfig::CreateDefault();
    // A driven run begins with `carBreak` at 1 in an automatic and at 0 in a manual; a
    // demonstration keeps the default.
    if (mode != LessonMode::Education) uiConfig->carBreak = Context::VehicleGear() == GearType::Auto ? 1.0f : 0.0f;
    auto selected = Context::selectedChapter;
    bool taught = selected == Chapter::BasicPractice || selected == Chapter::K2 || selected == Chapter::K3;
    if (taught && mode == LessonMode::Education) {
        uiConfig->showEducationTextPanel = true;
        uiConfig->showEduPlaySpeedBtn = true;
    }
    bool licence =
        selected == Chapter::K2 || selected == Chapter::K3 || selected == Chapter::B2K2 || selected == Chapter::B2K3;
    auto& settings = LocalData::Instance();
    SelectedVehicle vehicle = licence ? settings.LicenseSelectedVehicle() : settings.AdvancedSelectedVehicle();
    uiConfig->showClutchView = Context::VehicleGear() == GearType::Manual;
    uiConfig->gearType = vehicle.gear;
    if (vehicle.gear == GearType::Manual) {
        uiConfig->manualGearType = ManualGearType::H;
        auto* vehicles = PData::vehicleData();
        auto id = Context::VehicleId();
        // The id is used as an index, so it is checked at both ends; with 3 vehicles, 0 to 2 pass.
        // Otherwise the H pattern stays.
        if (vehicles && id >= 0 && static_cast<std::size_t>(id) < vehicles->vehicles.size())
            uiConfig->manualGearType = vehicles->vehicles[static_cast<std::size_t>(id)].manualGearType;
    }
}

// The call may come from inside the sub-lesson itself, through its finish callback for instance,
// so it is freed later when a world can do that. The member is null straight after either way.
void Lesson::dropSubLesson() {
    if (!subLesson) return;
    if (auto* world = scene::World::current())
        world->deferDestroy(std::move(subLesson));
    else
        subLesson.reset();
}

// Exit and the launcher's destruction can both get here; the flag makes the second call do
// nothing. The waiting result is cancelled first so that it cannot open on a lesson being taken
// apart.
void Lesson::Release() {
    if (isReleased) return;
    isReleased = true;
    cancelPendingFinish();
    if (auto* v = car()) v->RearCameraEnabled(false);
    FinishEffects::Stop();
    if (subLesson) subLesson->Release();
    dropSubLesson();
    cameraViews_.Release();
    if (uiManager) uiManager->Release();
    // Cleared along with the cached window, so that GetMainWindowIfNecessary cannot fetch a window
    // again after the release.
    uiManager = nullptr;
    mainWindow_.reset();
}

void Lesson::OfferEduBeginTip() {
    if (LocalData::Instance().EduStartTipDisabled()) {
        OnEduTipClicked();
        return;
    }
    if (auto* audio = StartEndAudio::Instance()) audio->Play(AudioClips::Sound(kEduBeginTip));
    if (auto* window = GetMainWindowIfNecessary()) window->ShowEduBeginTip(true);
}

void Lesson::Deduct(const Deduction& fault, bool showScore) {
    // After the end, faults count again only once the learner has chosen to continue.
    if (isFinished && !isFinishContinued) return;
    auto photo = []() -> PhotoPtr {
        auto* car = Context::vehicle.get();
        return car ? PhotoTaker::TakeCarPhoto(*car) : nullptr;
    };
    // Apply stands on the left so that it runs for each accepted fault. After a continue
    // `isFinished` is still true, so further faults are recorded but do not end the exam a second
    // time.
    if (DeductionRules::Apply(examData(), fault, mode, photo, LessonUtils::PlayStartEndAudio) && !isFinished)
        OnExamFinished();
    if (showScore)
        if (auto* window = GetMainWindowIfNecessary()) window->SetScore(examData().currentPoint);
}

// The window is looked up once and kept as a handle. A failed lookup is not remembered, so the
// next call tries again; without a manager the answer is null.
LessonMainWindow* Lesson::GetMainWindowIfNecessary() {
    if (!mainWindow_ && uiManager)
        mainWindow_ =
            Handle<LessonMainWindow>(dynamic_cast<LessonMainWindow*>(uiManager->GetWindow(WindowType::MainWindow)));
    return mainWindow_.get();
}

void Lesson::EnableTopAndRearCamera() {
    cameraViews_.CameraEnabled(true);
    if (auto* v = car()) v->RearCameraEnabled(true);
}

void Lesson::DisableTopAndRearCamera() {
    cameraViews_.CameraEnabled(false);
    if (auto* v = car()) v->RearCameraEnabled(false);
}

ExamData& Lesson::examData() {
    return *sharedExamData();
}

const ExamDataPtr& Lesson::sharedExamData() {
    // Made on first use and then kept: a restart resets this same object, so whoever holds the
    // pointer goes on seeing the current sheet.
    if (!examDataInner_) examDataInner_ = std::make_shared<ExamData>();
    return examDataInner_;
}

// --- Restart, mode switches and the end of a run ---

void Lesson::ReStart() {
    isPaused = false;
    isFinished = false;
    // A result still waiting belongs to the old run, and so does a "continue".
    cancelPendingFinish();
    isFinishContinued = false;
    if (auto* controller = carController()) controller->Started(true);
    if (auto* v = car()) v->RearCameraEnabled(true);
    FinishEffects::Stop();
    EnableTopAndRearCamera();
    examData().ReStart();
    // The mode must be applied before the UI settings are rebuilt, and those must be new before
    // the window restarts with them below.
    SetMode(mode);
    CreateUIConfig();
    stopAnnouncements();
    if (auto* v = car()) {
        // The car is put back before it, the camera and finally the sub-lesson restart, so that
        // none of them starts from the old place.
        v->Set(spawnPoint);
        v->ReStart();
    }
    if (auto* camera = cameraController.get()) camera->ReStart();
    if (auto* window = GetMainWindowIfNecessary()) window->ReStart(uiConfig);
    // The flash may call back after the lesson is gone; a handle can tell, a captured `this` could
    // not.
    Handle<Lesson> self(this);
    Loading::BlackFlash([self] {
        if (self) self->OnTransitionFinished();
    });
    applyEduPlaySpeed();
    if (subLesson) subLesson->ReStart();
}

// Drops the old mode's part before ReStart, which would otherwise restart it in the new mode. Both
// mode variables are written, because ReStart works from `mode` while Start asks the context. The
// two switches below follow the same order.
void Lesson::SwitchToEducation() {
    FinishEffects::Stop();
    if (subLesson) subLesson->Release();
    dropSubLesson();
    mode = Context::selectedMode = LessonMode::Education;
    ReStart();
}

void Lesson::SwitchToExercise() {
    if (subLesson) subLesson->Release();
    dropSubLesson();
    mode = Context::selectedMode = LessonMode::Exercise;
    ReStart();
}

void Lesson::SwitchToExam() {
    if (subLesson) subLesson->Release();
    dropSubLesson();
    mode = Context::selectedMode = LessonMode::Exam;
    ReStart();
}

// Lighter than the switches above: it clears the result and sheet and applies the mode, but leaves
// the car's place, the sub-lesson and `Context::selectedMode` as they are.
void Lesson::SwitchMode(LessonMode value) {
    isFinished = false;
    isExited = false;
    cancelPendingFinish();
    examData().Reset();
    SetMode(value);
    CreateUIConfig();
    stopAnnouncements();
}

void Lesson::Exit() {
    // Set before anything is torn down, so that a demonstration ending during the exit opens no
    // finish view.
    isExited = true;
    Loading::ReturnLobby();
    Release();
    stopAnnouncements();
}

// Leaves `isFinished` set and adds `isFinishContinued`; Deduct reads the pair as driving on after
// the end. It also undoes what the result did: the stopped car and the disabled cameras.
void Lesson::Continue() {
    isFinishContinued = true;
    if (uiManager) uiManager->SwitchTo(WindowType::MainWindow);
    if (auto* controller = carController()) controller->Started(true);
    EnableTopAndRearCamera();
    // Driving on after a perfect run: the orbit must not stay the view while the learner drives.
    if (auto* camera = cameraController.get(); camera && camera->GetCameraType() == CameraType::LessonFinish)
        camera->SwitchTo(CameraType::InVehicle);
}

void Lesson::OnEduTipClicked() {
    auto* education = dynamic_cast<Education*>(subLesson.get());
    if (!education) return;
    education->OnEduTipClicked();
    if (auto* audio = StartEndAudio::Instance()) audio->Stop();
}

// The speed is stored even when no demonstration runs, and MakeModePart hands it to the next one.
void Lesson::SetEduPlaySpeed(float speed) {
    eduPlaySpeed_ = speed;
    if (auto* education = dynamic_cast<Education*>(subLesson.get())) education->SetPlaySpeed(speed);
}

void Lesson::applyEduPlaySpeed() {
    // The speed button keeps what was chosen; a fresh demonstration plays at it too.
    if (auto* education = dynamic_cast<Education*>(subLesson.get());
        education && education->playSpeed() != eduPlaySpeed_)
        education->SetPlaySpeed(eduPlaySpeed_);
}

void Lesson::ForceFinish() {
    if (subLesson) subLesson->ForceFinish();
}

void Lesson::SetRoute(int index) {
    // A run that has ended stays on the old route: its result must not open over the new one, which starts afresh.
    const bool ended = isFinished || finishPending();
    // The old part is reset before the spawn point changes, and ReStart comes last because it
    // places the car on the new point.
    if (subLesson) subLesson->Reset();
    spawnPoint = GetSpawnPoint(index);
    if (auto* v = car()) v->Set(spawnPoint);
    if (ended) ReStart();
}

void Lesson::OnEduFinished() {
    if (isExited) return;
    if (auto* window = GetMainWindowIfNecessary()) {
        window->HideEducationText();
        window->ShowEduFinishView();
    }
}

// Differs from an exam's end only in the delay, which the exercise takes from ExerciseFinishDelay.
void Lesson::OnExerciseFinished() {
    isFinished = true;
    if (auto* controller = carController()) controller->Started(false);
    SwitchToFinishWindow(ExerciseFinishDelay());
}

void Lesson::OnExamFinished() {
    isFinished = true;
    if (auto* controller = carController()) controller->Started(false);
    SwitchToFinishWindow(kDefaultFinishDelay);
}

void Lesson::SwitchToFinishWindow(float delay) {
    // A second finish replaces the one still waiting, so the result does not open twice. A delay
    // of 0 or less shows it within this call.
    cancelPendingFinish();
    if (delay > 0) {
        finishRoutine_ = finishAfter(delay);
        return;
    }
    showFinish();
}

Task<> Lesson::finishAfter(float delay) {
    co_await Seconds(delay);
    // What the result opens may restart the lesson; that must not end this routine while it runs.
    showingFinish_ = true;
    showFinish();
    showingFinish_ = false;
}

// During showFinish the routine is the one running, so it is left to end by itself.
void Lesson::cancelPendingFinish() {
    if (!showingFinish_) finishRoutine_.stop();
}

void Lesson::showFinish() {
    if (isReleased || !uiManager) return;
    // The window receives the shared sheet, not a copy, so faults added after a continue are in it
    // too.
    uiManager->SwitchTo(WindowType::LessonFinish, sharedExamData());
    if (LessonUtils::IsSuccess(Context::selectedChapter, mode, examData().currentPoint)) {
        if (auto* camera = cameraController.get()) camera->SwitchToLessonFinishCamera();
        // The burst is placed above the car along world up: a car at height 0.5 m gets it at 3.8
        // m.
        if (auto* v = car()) FinishEffects::Play(v->object().position() + Vec3(0, FinishEffects::kConfettiHeight, 0));
    }
    DisableTopAndRearCamera();
}

// Builds the current mode's part and connects its end to the matching handler. A part of another
// type, or none at all, is returned without a callback. The callbacks capture the lesson, so a
// part must not call them once the lesson is gone. The caller receives ownership; `subLesson` is
// not set here.
SubLessonPtr Lesson::MakeModePart(const EnvData* area) {
    SubLessonPtr made;
    switch (mode) {
        case LessonMode::Exam:
            made = CreateExam(area);
            if (auto* part = dynamic_cast<DrivenPart*>(made.get())) part->finishCallback = [this] { OnExamFinished(); };
            break;
        case LessonMode::Exercise:
            made = CreateExercise(area);
            if (auto* part = dynamic_cast<DrivenPart*>(made.get()))
                part->finishCallback = [this] { OnExerciseFinished(); };
            break;
        case LessonMode::Education:
            made = CreateEducation(area);
            if (auto* part = dynamic_cast<Education*>(made.get())) {
                part->finishCallback = [this] { OnEduFinished(); };
                // A new demonstration starts with its own speed, so the one chosen earlier is
                // passed on before it plays.
                part->SetPlaySpeed(eduPlaySpeed());
            }
            break;
        default: break;
    }
    return made;
}

}  // namespace vesk
