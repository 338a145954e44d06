/*
 * Runs a bay-parking lesson from scene data to score. On creation the lesson unpacks its two scene
 * records and builds the part for the current mode. The exercise turns the area record into four
 * bay corners, grades the car against them on each Update and passes the grade back through a
 * callback. The lesson answers with text, a finish button and currentPoints, and copies those
 * points into the exam data when the run finishes. The records must be unpacked before a part is
 * made, because the exercise is given a plain pointer to one.
 */
#include "lessons/practice/basic/basic_practice.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/settings/local_data.h"

namespace vesk {

namespace {

constexpr std::string_view kLessonOnlyObjects = "LessonOnlyObjects";
constexpr int kBasicallyInPoints = 80;
constexpr int kPerfectInPoints = 100;
constexpr ui::Colour kNearColour{1, 1, 1, 1};
constexpr ui::Colour kBasicallyInColour{0.92941177f, 0.5411765f, 0.14509805f, 1};  // 237, 138, 37
constexpr ui::Colour kPerfectInColour{0, 1, 0, 1};

// Both pointer types are tried because any_cast matches only the exact type stored. The result
// does not own the record, so it is valid only while a shared pointer such as the one in `data`
// keeps it alive. Null when `data` is empty or holds something else.
template <class T>
const T* asData(const std::any& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<const T>>(&data)) return shared->get();
    if (auto* shared = std::any_cast<std::shared_ptr<T>>(&data)) return shared->get();
    return nullptr;
}

/// Shows the scene objects of `lesson` under "LessonOnlyObjects" and hides those of the other five.
void showLessonOnlyObjects(const BasicPracticeLessonOnlyData& names, LessonType lesson) {
    auto* world = scene::World::current();
    auto* root = world ? world->activeScene().find(kLessonOnlyObjects) : nullptr;
    if (!root) return;
    for (auto [name, shown] : names.visibility(lesson))
        if (auto* object = root->child(name)) object->setActive(shown);
}

}  // namespace

// Far counts as an answered grade: it hides the text and sets 0 points, so a car that leaves its
// bay loses the 80 or 100 it had. Count and Invalid give the default view, whose `changes` is
// false.
ParkGradeView parkGradeView(CarInParking grade) {
    switch (grade) {
        case CarInParking::Far: return {true, false, {}, {}, 0, false};
        case CarInParking::Near: return {true, true, "接近停车区域", kNearColour, 0, false};
        case CarInParking::BasicallyIn:
            return {true, true, "进入停车区域", kBasicallyInColour, kBasicallyInPoints, true};
        case CarInParking::PerfectIn: return {true, true, "完美停车区域", kPerfectInColour, kPerfectInPoints, true};
        case CarInParking::Count:
        case CarInParking::Invalid: break;
    }
    return {};
}

std::optional<std::array<Vec3, 4>> bayCorners(LessonType lesson, const BasicPracticeEnvData& areas) {
    // x0 is the edge at the mouth of the bay and z0 its left side, seen by the car in it. With
    // parkLength 6 and parkWidth 2.5 the right-hand bay gives (0, -1.25), (0, 1.25), (6, 1.25),
    // (6, -1.25) as x and z.
    auto box = [](const EnvData& area, float x0, float x1, float z0, float z1) {
        // Corners in the record's frame, front left first and round the bay.
        return std::array<Vec3, 4>{area.ToWorldPos({x0, 0, z0}), area.ToWorldPos({x0, 0, z1}),
                                   area.ToWorldPos({x1, 0, z1}), area.ToWorldPos({x1, 0, z0})};
    };
    // A slanted bay is no rectangle along the record's axes, so its corners are read from the
    // record, not worked out from a length and a width.
    auto angled = [](const Xie60ParkingEnvData& area) {
        return std::array<Vec3, 4>{area.ToWorldPos(area.FrontLeft), area.ToWorldPos(area.FrontRight),
                                   area.ToWorldPos(area.BackRight), area.ToWorldPos(area.BackLeft)};
    };
    switch (lesson) {
        case LessonType::BackParkingRight: {
            const auto& a = areas.backParkingRight;
            return box(a, 0, a.parkLength, -a.parkWidth / 2, a.parkWidth / 2);
        }
        case LessonType::BackParkingLeft: {
            const auto& a = areas.backParkingLeft;
            // Both x and z change sign against the right-hand bay; flipping x alone would swap
            // left and right and break the corner order.
            return box(a, 0, -a.parkLength, a.parkWidth / 2, -a.parkWidth / 2);
        }
        case LessonType::SideParkingRight: {
            const auto& a = areas.sideParkingRight;
            // Here the car stands along z, so the front edge is the one at +parkLength / 2 and the
            // width runs along x, away from the record's origin.
            return std::array<Vec3, 4>{
                a.ToWorldPos({0, 0, a.parkLength / 2}), a.ToWorldPos({a.parkWidth, 0, a.parkLength / 2}),
                a.ToWorldPos({a.parkWidth, 0, -a.parkLength / 2}), a.ToWorldPos({0, 0, -a.parkLength / 2})};
        }
        case LessonType::SideParkingLeft: {
            const auto& a = areas.sideParkingLeft;
            return std::array<Vec3, 4>{a.ToWorldPos({-a.parkWidth, 0, a.parkLength / 2}),
                                       a.ToWorldPos({0, 0, a.parkLength / 2}), a.ToWorldPos({0, 0, -a.parkLength / 2}),
                                       a.ToWorldPos({-a.parkWidth, 0, -a.parkLength / 2})};
        }
        case LessonType::Xie60ParkingRight: return angled(areas.xie60ParkingRight);
        case LessonType::Xie60ParkingLeft: return angled(areas.xie60ParkingLeft);
        default: return std::nullopt;
    }
}

BasicPracticeExercise::BasicPracticeExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint,
                                             const BasicPracticeEnvData* areas, LessonType lesson)
    : Exercise(vehicle, spawnPoint), envData(areas), gradedCar(vehicle) {
    // Without areas or corners `parking` stays empty, and Update then neither grades nor reports.
    if (!areas) return;
    if (auto corners = bayCorners(lesson, *areas))
        parking.emplace((*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]);
}

void BasicPracticeExercise::Update() {
    if (!parking) return;
    auto grade = Parking::IsCarInParking(gradedCar, &*parking);
    // The callback is copied before the call, so the function being run stays alive even if it
    // replaces or clears the member.
    auto report = vehicleInParkStatusCallback;
    if (report) report(grade);
}

BasicPractice::BasicPractice(const LaunchData& launchData, LessonType lessonType)
    : Lesson(launchData, lessonType, Chapter::BasicPractice) {}

// A missing record is logged but does not stop the lesson: the part is still made, and an exercise
// without areas simply grades nothing.
void BasicPractice::OnCreated() {
    lessonData = asData<BasicPracticeLessonOnlyData>(rawMiscData);
    if (lessonData)
        showLessonOnlyObjects(*lessonData, lesson);
    else
        log::error("The basic practice scene names no lesson-only objects.");
    envData = asData<BasicPracticeEnvData>(rawEnvData);
    if (!envData) log::error("The basic practice scene has no parking areas.");
    showFromOutside();
    CreateSubLesson();
}

void BasicPractice::showFromOutside() {
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::OutVehicle);
}

// The new part is built while the old one still exists; the old one is then released and dropped
// before the new one takes its place. In an unsupported mode `made` stays null, so the lesson is
// left without a part.
void BasicPractice::CreateSubLesson() {
    SubLessonPtr made;
    switch (mode) {
        case LessonMode::Exercise:
            made = CreateExercise(curEnvData);
            // The callback holds the lesson by plain pointer, so the part must not report a finish
            // after the lesson is gone.
            if (auto* part = dynamic_cast<DrivenPart*>(made.get()))
                part->finishCallback = [this] { OnExerciseFinished(); };
            break;
        case LessonMode::Education:
            made = CreateEducation(curEnvData);
            if (auto* part = dynamic_cast<Education*>(made.get())) part->finishCallback = [this] { OnEduFinished(); };
            break;
        default: log::error("Not supported mode: {}", enumName(mode)); break;
    }
    if (subLesson) subLesson->Release();
    dropSubLesson();
    subLesson = std::move(made);
}

void BasicPractice::ReStart() {
    Lesson::ReStart();
    showFromOutside();
}

void BasicPractice::SwitchToEducation() {
    Lesson::SwitchToEducation();
    showFromOutside();
    // CreateSubLesson chooses by `mode`, so it runs after the base class has made its switch, and
    // the tip is offered once the new part exists.
    CreateSubLesson();
    OfferEduBeginTip();
}

void BasicPractice::SwitchToExercise() {
    Lesson::SwitchToExercise();
    CreateSubLesson();
}

void BasicPractice::OnExerciseFinished() {
    // The points of the last answered grade must be in the exam data before the base class handles
    // the finish.
    examData().SetCurPoint(currentPoints);
    Lesson::OnExerciseFinished();
}

void BasicPractice::CreateUIConfig() {
    // The base call comes first because the lines below write through uiConfig. A practice run
    // keeps the base values.
    Lesson::CreateUIConfig();
    if (mode != LessonMode::Education) return;
    uiConfig->gear = GearEnum::Gear1;
    uiConfig->handBreakPolled = false;
    uiConfig->clutch = 1;
    uiConfig->showSwitchCamera = false;
    uiConfig->showSceneViewIcon = false;
}

// Runs every frame of a practice run. Going from BasicallyIn to Near, for example, drops the
// points from 80 to 0, changes the text and hides the finish button. Without a window nothing
// changes, not even the points.
void BasicPractice::OnVehicleInParkStatusChanged(CarInParking status) {
    auto* window = GetMainWindowIfNecessary();
    if (!window) return;
    auto view = parkGradeView(status);
    if (!view.changes) {
        window->HideBasicPracticeFinishBtn();
        return;
    }
    if (view.showText)
        window->ShowAndSetAttentionText(std::string(view.text), view.colour);
    else
        window->HideAttentionText();
    currentPoints = view.points;
    if (view.showFinish)
        window->ShowBasicPracticeFinishBtn();
    else
        window->HideBasicPracticeFinishBtn();
}

}  // namespace vesk
