/*
 * Chains the exams of the road items into one drive. Between items, Update searches envInfos for
 * an unfinished item whose start zone holds the car front, builds its exam and keeps it in
 * subLesson. The exam reports back through finishCallback; OnExamFinished then records the item in
 * examFinishStatus, takes the part out and, when no item is left open, ends the whole run.
 */
#include "lessons/road/exam_all/k3_exam_all.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/steps/k3_steps.h"
#include "lessons/road/busstation/bus_station.h"
#include "lessons/road/changelanes/change_lanes.h"
#include "lessons/road/crosswalk/cross_walk.h"
#include "lessons/road/gearupdown/gear_up_down.h"
#include "lessons/road/intersection_straight/intersection_straight.h"
#include "lessons/road/meeting/meeting_car.h"
#include "lessons/road/overtake/overtake.h"
#include "lessons/road/pullover/pull_over.h"
#include "lessons/road/school_area/school_area.h"
#include "lessons/road/startgo/start_to_go.h"
#include "lessons/road/straight/straight_driving.h"
#include "lessons/road/street_turn_left/street_turn_left.h"
#include "lessons/road/street_turn_right/street_turn_right.h"
#include "lessons/road/turn_around/turn_around.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace {

using L = LessonType;

// Update takes the first match in this order: with the front in the zones of both ChangeLanes and
// BusStation, ChangeLanes runs first.
constexpr LessonType kItems[] = {L::StartToGo,      L::ChangeLanes,     L::MeetingCar, L::BusStation,
                                 L::SchoolArea,     L::StreetTurnRight, L::Overtake,   L::TurnAround,
                                 L::StreetTurnLeft, L::StraightDriving, L::CrossWalk,  L::IntersectionStraight,
                                 L::PullOver};

// Serves the exams that are built from car, spawn point and map alone; ChangeLanesExam also needs
// the indicator manager and is made separately.
template <class Exam>
SubLessonPtr exam(const RoadData* map) {
    return std::make_unique<Exam>(Context::vehicle.get(), SpawnPoint{}, map);
}

}  // namespace

K3ExamAll::K3ExamAll(const LaunchData& launchData) : K3(launchData, LessonType::K3Exam) {
    // Each item goes into both containers. One that stood only in examFinishStatus would never be
    // started, and its false entry would keep the test from ending.
    for (LessonType item : kItems) {
        envInfos.push_back({item});
        examFinishStatus[item] = false;
    }
    // The gear item only where there is a gear lever to work.
    if (Context::VehicleGear() == GearType::Manual) {
        envInfos.push_back({L::GearUpDown});
        examFinishStatus[L::GearUpDown] = false;
    }
}

SubLessonPtr K3ExamAll::CreateItemExam(LessonType item) {
    const RoadData* map = roadData.get();
    switch (item) {
        case L::StartToGo: return exam<StartToGoExam>(map);
        case L::ChangeLanes:
            return std::make_unique<ChangeLanesExam>(Context::vehicle.get(), SpawnPoint{}, map,
                                                     GetIndicatorManager(false));
        case L::MeetingCar: return exam<MeetingCarExam>(map);
        case L::BusStation: return exam<BusStationExam>(map);
        case L::SchoolArea: return exam<SchoolAreaExam>(map);
        case L::StreetTurnRight: return exam<StreetTurnRightExam>(map);
        case L::Overtake: return exam<OvertakeExam>(map);
        case L::TurnAround: return exam<TurnAroundExam>(map);
        case L::StreetTurnLeft: return exam<StreetTurnLeftExam>(map);
        case L::StraightDriving: return exam<StraightDrivingExam>(map);
        case L::CrossWalk: return exam<CrossWalkExam>(map);
        case L::GearUpDown: return exam<GearUpDownExam>(map);
        case L::IntersectionStraight: return exam<IntersectionStraightExam>(map);
        case L::PullOver: return exam<PullOverExam>(map);
        // Update skips an item that yields no part and goes on to the next entry.
        default: log::error("Not supported lesson: {}", enumName(item)); return nullptr;
    }
}

void K3ExamAll::Update() {
    if (allExamsFinished || !IsShouldUpdate()) return;
    // This call can end the running item or the lesson itself, so subLesson and IsShouldUpdate are
    // looked at afresh below.
    K3::Update();
    // An item runs to its end; no other start zone interrupts it.
    if (subLesson || !roadData || !IsShouldUpdate()) return;
    auto* v = Context::vehicle.get();
    auto* front = v ? v->front() : nullptr;
    if (!front) return;
    const Vec3 at = front->position();
    for (const auto& info : envInfos) {
        const LessonType item = info.lesson;
        // A finished item is passed over, so driving through its zone a second time does not start
        // it again.
        if (examFinishStatus[item] || !roadData->PointIn(at, item)) continue;
        auto part = CreateItemExam(item);
        if (!part) continue;
        if (auto* driven = dynamic_cast<K3Exam*>(part.get())) {
            // Set before the part is stored and can be updated, so that its end and its faults are
            // reported from the start. The item is captured by value because the loop variable is
            // gone when the callback runs.
            driven->finishCallback = [this, item] { OnExamFinished(item); };
            driven->kouFenCallback = [this](K3KouFen code, int points) { OnKouFen(code, points); };
        }
        log::info("Create exam {}", enumName(item));
        lesson = item;
        running_ = item;
        OnExamStarted();
        subLesson = std::move(part);
        return;
    }
}

// Moving the part out empties subLesson first, so a second call made during Stop or Release finds
// nothing to do. With no current world the part is destroyed on return from here.
void K3ExamAll::dropPart() {
    if (!subLesson) return;
    auto part = std::move(subLesson);
    part->Stop();
    part->Release();
    // The item ends inside its part's own update: the part goes once that call has returned.
    if (auto* world = scene::World::current()) world->deferDestroy(std::move(part));
}

// Called from the part's own callback. The item is passed by value and so stays valid here
// whatever happens to the part and the callback it holds.
void K3ExamAll::OnExamFinished(LessonType item) {
    examFinishStatus[item] = true;
    running_ = LessonType::Invalid;
    dropPart();
    PlayLessonFinishAudio();
    K3Steps::Hide();
    log::info("Exam finished {}", enumName(item));
    for (const auto& [type, done] : examFinishStatus)
        if (!done) return;
    OnAllExamFinished();
}

// The qualified call picks the base's version without an item, which closes the exam as a whole;
// the flag then stops Update from searching for zones.
void K3ExamAll::OnAllExamFinished() {
    K3::OnExamFinished();
    log::info("All exam finished.");
    allExamsFinished = true;
}

void K3ExamAll::ReStart() {
    // The running part goes before the state is reset, so an item cut short is not recorded as
    // done.
    dropPart();
    running_ = LessonType::Invalid;
    curEnv = nullptr;
    lesson = LessonType::Invalid;
    K3::ReStart();
    // Only the values are reset; the entries stay, so a manual car keeps its gear item.
    for (auto& [type, done] : examFinishStatus) done = false;
    allExamsFinished = false;
}

void K3ExamAll::Release() {
    // The part works with a plain pointer to the road map, so it is stopped before the base
    // releases its own things.
    dropPart();
    K3::Release();
}

}  // namespace vesk
