/*
 * Runs a road lesson around a road map and a kept car that may both be absent, hence the null
 * tests. Each frame makes the mode part if it is still lacking and then feeds the dials. The car's
 * two callbacks, set in OnCreated, bring in the traffic light, whose state goes on to the
 * checklist and the mode part. Release and the destructor both cut these callbacks through
 * forgetCar, because they capture this lesson.
 */
#include "lessons/road/base/k3.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/exam_audio.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson_utils.h"
#include "lessons/framework/steps/k3_steps.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "lessons/road/network/traffic_light_manager.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

namespace {
// std::any_cast matches the exact type, so a pointer to const and one to non-const need a try
// each. The result is borrowed: it lives only as long as something, such as the std::any, still
// owns the object. Any other content gives null.
template <class T>
const T* shared(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<const T>>(&data)) return p->get();
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&data)) return p->get();
    return nullptr;
}

VeskVehicle* car() {
    return Context::vehicle.get();
}

// Goes by the lesson chosen in Context, not by this object's own lesson type.
bool wholeTest() {
    auto chosen = Context::selectedLesson.lesson;
    return chosen == LessonType::K3Exam || chosen == LessonType::K3RealEnv;
}

}  // namespace

// Turning left, turning around and meeting a car begin in the inner lane, 3 m back; the whole test
// and StartToGo begin in the outer lane, 2 m back. A lesson type not listed gets the outer lane
// and 3 m.
std::pair<InnerOrOuterLane, float> K3::SpawnPlace(LessonType lesson) {
    switch (lesson) {
        case LessonType::MeetingCar:
        case LessonType::TurnAround:
        case LessonType::StreetTurnLeft: return {InnerOrOuterLane::Inner, 3.0f};
        case LessonType::K3Exam:
        case LessonType::K3RealEnv: return {InnerOrOuterLane::Outer, 2.0f};
        case LessonType::StartToGo: return {InnerOrOuterLane::Outer, 2.0f};
        default: return {InnerOrOuterLane::Outer, 3.0f};
    }
}

K3::K3(const LaunchData& launchData, LessonType lessonType) : Lesson(launchData, lessonType, Chapter::K3) {}

// Covers a lesson destroyed without Release. After a Release the second pass finds no current
// light and merely clears the car's callbacks again.
K3::~K3() {
    forgetCar();
}

void K3::OnCreated() {
    if (!roadData) roadData = Handle<RoadData>(getRoadData());
    if (wholeTest()) initScore_ = SetInitScore();
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::InVehicle);
    if (auto* v = car()) {
        v->enterTrafficLight = [this](TrafficLight& light) { OnEnterTrafficLight(light); };
        v->leaveTrafficLight = [this] { OnLeaveTrafficLight(); };
    }
}

// --- Data ---

RoadData* K3::getRoadData() {
    auto* world = scene::World::current();
    auto* object = world ? world->find("RoadData") : nullptr;
    auto* map = object ? object->getComponent<RoadData>() : nullptr;
    if (!map) log::error("The object \"RoadData\" was not found.");
    return map;
}

const K3ExamTextAudio* K3::k3ExamTextAudio() const {
    return shared<K3ExamTextAudio>(rawMiscData);
}

const K3EnvData* K3::envData() const {
    return shared<K3EnvData>(rawEnvData);
}

// --- Each frame ---

void K3::Update() {
    Lesson::Update();
    // While this is false, no mode part is made here and the dials keep their last values.
    if (!IsShouldUpdate()) return;
    if (indicatorManager) indicatorManager->Update();
    // Stands before the window and car test, so the part is made even in a frame that has neither.
    CreateSubLessonIfNecessary();
    auto* window = GetMainWindowIfNecessary();
    auto* v = car();
    if (!window || !v) return;
    window->SetRPGValue(v->RPM());
    if (Context::selectedMode != LessonMode::Education) window->SetSpeedValue(v->speed());
}

void K3::CreateSubLessonIfNecessary() {
    // If MakeModePart gives nothing, subLesson stays null and the next call tries again.
    if (subLesson || !roadData) return;
    subLesson = MakeModePart(curEnv);
}

// Without a car, a front point or the map, the run stays unstarted and the next call tests again.
// ReStart clears `started`, so the announcement can come once more in the new run.
void K3::StartWhenEntered() {
    if (started || !roadData) return;
    auto* v = car();
    auto* front = v ? v->front() : nullptr;
    if (!front || !InStartZone(front->position())) return;
    // Set before the announcement, so a further call in the same run stops at the first test.
    started = true;
    if (mode == LessonMode::Exam)
        OnExamStarted();
    else
        OnExerciseStarted();
}

LessonType K3::roadLesson() const {
    return Context::selectedLesson.lesson;
}

bool K3::InStartZone(Vec3 front) const {
    return roadData && roadData->PointIn(front, roadLesson());
}

// --- Run controls ---

void K3::ReStart() {
    Lesson::ReStart();
    started = false;
    K3Steps::ReStart();
    // The score waits out its delay again on every restart of the whole test.
    if (wholeTest()) initScore_ = SetInitScore();
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::InVehicle);
}

void K3::SwitchToEducation() {
    Lesson::SwitchToEducation();
    CreateSubLessonIfNecessary();
    OfferEduBeginTip();
}

void K3::Release() {
    if (isReleased) return;
    // The waiting coroutine uses this lesson, so it is stopped first; forgetCar follows before the
    // base release, so that the car cannot call in while the lesson is being taken down.
    initScore_.stop();
    forgetCar();
    Lesson::Release();
    if (indicatorManager) indicatorManager->Release();
}

void K3::forgetCar() {
    // The kept car and the lights outlive the lesson: nothing of theirs may call into it afterwards.
    if (auto* v = car()) {
        v->enterTrafficLight = nullptr;
        v->leaveTrafficLight = nullptr;
    }
    if (auto* light = curTrafficLight.get()) light->Reset();
    curTrafficLight.reset();
}

// The window is fetched after the wait, so one that came or went during that second is handled.
// The caller must keep the task in initScore_, through which Release can stop it.
Task<> K3::SetInitScore() {
    co_await Seconds(kInitScoreDelay);
    if (auto* window = GetMainWindowIfNecessary()) window->SetScore(examData().currentPoint);
}

// --- Announcements ---

void K3::OnExerciseStarted() {
    Lesson::OnExerciseStarted();
    if (auto* table = k3ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetStartAudio(lesson));
}

void K3::OnExamStarted() {
    Lesson::OnExamStarted();
    if (auto* table = k3ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetStartAudio(lesson));
}

K3IndicatorManager* K3::GetIndicatorManager(bool) {
    // Car and areas are read only on the first request; later calls return the same manager
    // without looking again.
    if (!indicatorManager) indicatorManager = std::make_unique<K3IndicatorManager>(uiManager, car(), envData());
    return indicatorManager.get();
}

void K3::PlayLessonFinishAudio() {
    // A playing exam clip suppresses the finish clip altogether; it is not queued for later.
    if (auto* exam = ExamAudio::Instance(); exam && exam->isPlaying()) return;
    if (auto* table = k3ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetFinishAudio(lesson));
}

void K3::OnExerciseFinished() {
    if (auto* table = k3ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetFinishAudio(lesson));
    K3Steps::Hide();
    Lesson::OnExerciseFinished();
}

void K3::OnExamFinished() {
    // Tested ahead of the announcement, so a repeated end plays nothing and leaves the checklist
    // alone. isFinishContinued lets a finished run through again.
    if (isFinished && !isFinishContinued) return;
    PlayLessonFinishAudio();
    K3Steps::Hide();
    Lesson::OnExamFinished();
}

// --- Faults ---

void K3::OnKouFen(K3KouFen code, int points) {
    Deduction fault;
    fault.code = static_cast<int>(code);
    // The table rates the fault; a recorded one costs what the examiner passed.
    fault.cost = points;
    // Without the table the fault is still deducted at its passed cost, but text, points and audio
    // keep their defaults. An examiner passing 100 gives cost 100, whatever GetPoint returns for
    // the code.
    if (const auto* table = k3ExamTextAudio()) {
        fault.text = table->GetKouFenText(code);
        fault.points = table->GetPoint(code);
        fault.audio = table->GetAudioClip(code);
    }
    Deduct(fault, wholeTest());
}

// --- Traffic lights ---

void K3::OnEnterTrafficLight(TrafficLight& light) {
    log::info("Enter TrafficLight");
    // The zone may hand over a light of another class; then the manager looks for the road light
    // on the same scene object. If neither gives one, the previous light stays current.
    auto* road = dynamic_cast<RoadTrafficLight*>(&light);
    if (!road) {
        if (auto* manager = TrafficLightManager::Instance.get()) road = manager->GetTrafficLightByObj(&light.object());
    }
    if (!road) return;
    if (auto* old = curTrafficLight.get(); old && old != road) old->Reset();
    curTrafficLight = Handle<RoadTrafficLight>(road);
    // The state at entry is passed on directly, since the callback below is set only afterwards.
    OnTrafficLightStateChange(road->state());
    road->stateChanged = [this](TrafficLightState state) { OnTrafficLightStateChange(state); };
}

void K3::OnTrafficLightStateChange(TrafficLightState state) {
    K3Steps::SetTrafficLight(state);
    // The listener is a separate base class beside the lesson part, so only a cast at run time
    // finds it. A missing part or one that does not listen gives null and is skipped.
    if (auto* listener = dynamic_cast<TrafficLightStateListener*>(subLesson.get()))
        listener->TrafficLightStateChanged(state);
}

void K3::OnLeaveTrafficLight() {
    log::info("Leave TrafficLight");
    K3Steps::HideTrafficLight();
    // The handle stays set here; forgetCar or entering another light resets that light once more.
    if (auto* light = curTrafficLight.get()) light->Reset();
}

// --- Screen and places ---

void K3::CreateUIConfig() {
    Lesson::CreateUIConfig();
    if (mode == LessonMode::Education) {
        uiConfig->handBreakPolled = false;
        uiConfig->gear = GearEnum::Gear2;
        uiConfig->clutch = 1.0f;
    }
    uiConfig->showMinimapIcon = true;
    uiConfig->minimapVisible = LocalData::Instance().K3MinimapVisible();
    uiConfig->showSpeedAndRPMPanel = true;
    uiConfig->showLeftRightLookIcon = true;
    if (isK3RealEnv()) uiConfig->showRearMirrorUI = false;
}

SpawnPoint K3::GetSpawnPoint(int) {
    // Looks the map up itself, so a spawn point can be asked for before OnCreated has run. The
    // index is ignored.
    if (!roadData) roadData = Handle<RoadData>(getRoadData());
    auto* map = roadData.get();
    if (!map) return SpawnPoint::Default();
    auto chosen = Context::selectedLesson.lesson;
    auto [lane, back] = SpawnPlace(chosen);
    return map->GetSpawnPoint(chosen, lane, back);
}

}  // namespace vesk
