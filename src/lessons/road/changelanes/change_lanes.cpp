/*
 * Runs the lane-change item. A tracker moves through its phases by the car front's position and
 * reports each step through a callback, which drives the arrow and the examiner's SetPhase. The
 * examiner starts at Begin, gathers the look and the left signal from the driver-input bus, judges
 * them in the first Update that finds the front in another lane, and ends the item at Finish.
 * Tracker and examiner each keep their own initial lane: the examiner reads it at Begin, the
 * tracker more than 2 m later.
 */
#include "lessons/road/changelanes/change_lanes.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "lessons/road/base/light_checker.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;
constexpr auto kLesson = LessonType::ChangeLanes;

namespace {
// Falls back to the origin without a car or a front point, so a caller for whom that position
// would mislead has to test the car first.
Vec3 frontOf(VehicleInterface* vehicle) {
    auto* front = vehicle ? vehicle->front() : nullptr;
    return front ? front->position() : Vec3(0);
}
}  // namespace

// --- Phases ---

Vec3 ChangeLanePhaseDetection::front() const {
    return frontOf(vehicle_);
}

void ChangeLanePhaseDetection::Update() {
    if (!envData_ || !vehicle_) return;
    Vec3 f = front();
    // Tested ahead of the phases, so passing the end finishes the item from whichever phase it is
    // in, even with no lane change. Finish is reported again on each call while the front stays
    // out; the examiner absorbs the repeats with isFinished.
    if (envData_->IsOutEnd(f, kLesson)) {
        SetPhase(ChangeLanePhase::Finish);
        return;
    }
    // Compares squared lengths, which saves a square root: for 20 m the squared distance has to
    // exceed 400.
    auto far = [&](Vec3 from, float metres) {
        Vec3 d = f - from;
        return glm::dot(d, d) > metres * metres;
    };
    switch (phase) {
        case ChangeLanePhase::Init:
            if (envData_->PointIn(f, kLesson)) {
                SetPhase(ChangeLanePhase::Begin);
                initPos = f;
            }
            break;
        case ChangeLanePhase::Begin:
            if (far(initPos, kBeginDistance)) {
                initialLane = envData_->GetLane(f, kLesson);
                SetPhase(ChangeLanePhase::ToChange);
            }
            break;
        case ChangeLanePhase::ToChange:
            if (envData_->GetLane(f, kLesson) != initialLane) {
                toFinishPos = f;
                SetPhase(ChangeLanePhase::ToFinish);
            }
            break;
        case ChangeLanePhase::ToFinish:
            if (far(toFinishPos, kFinishDistance)) SetPhase(ChangeLanePhase::Finish);
            break;
        case ChangeLanePhase::Finish: break;
    }
}

// The phase is stored before the callback runs, so a listener that reads it sees the new value.
void ChangeLanePhaseDetection::SetPhase(ChangeLanePhase value) {
    phase = value;
    invokeSlot(phaseChangeCallback, value);
    log::info("Phase Changed: {}", enumName(value));
}

void ChangeLanePhaseDetection::ReStart() {
    phase = ChangeLanePhase::Init;
    initialLane = -1;
    initPos = toFinishPos = Vec3(0);
}

// Counts whole lane widths between the front and the area's axis, whichever side the car is on:
// with lanes of 3.5 m, x = -4 gives 4 / 3.5 = 1.14, so lane 1. The negated width test turns away
// NaN as well as zero and negative widths, before the division.
int ChangeLanePhaseDetection::GetCurrentLane(const ChangeLanesEnvData* envData, VehicleInterface* vehicle) {
    if (!envData || !vehicle || !(envData->laneWidth > 0)) return 0;
    float x = envData->ToLocalPos(frontOf(vehicle)).x;
    return static_cast<int>(std::floor(std::abs(x) / envData->laneWidth));
}

void ChangeLaneIndicator::SetPhase(ChangeLanePhase phase) {
    if (!indicatorManager_) return;
    if (phase == ChangeLanePhase::ToChange) indicatorManager_->Show(K3Indicator::ChangeLane_ToLeft, 0);
    if (phase == ChangeLanePhase::ToFinish) indicatorManager_->HideAll();
}

// --- Examiner ---

ChangeLanesExaminer::ChangeLanesExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData) {
    auto& bus = VehicleStateShadow::Instance();
    listens_ += bus.turnLightStateChangeCallback.connect([this](TurnLightState s) { OnLightStateChanged(s); });
    listens_ += bus.lookLeftCallback.connect([this] {
        if (!isStarted || isChecked) return;
        lookedLeft = true;
        SetStep(Step::LookLeft, true);
    });
}

K3StepTable ChangeLanesExaminer::GetCheckSteps() {
    return {{Step::LookLeft, "左回看"}, {Step::LeftLight, "左转灯"}, {Step::ChangeLane, "变道"}};
}

void ChangeLanesExaminer::SetPhase(ChangeLanePhase phase) {
    if (isFinished) return;
    if (phase == ChangeLanePhase::Begin) {
        ShowSteps(kLesson, GetCheckSteps());
        initialLane = envData_ ? envData_->GetLane(frontPos(), kLesson) : -1;
        isStarted = true;
        // A signal already on when the item begins may bring no further change event, so it is
        // passed in by hand. isStarted has to be set before this, or the handler would ignore the
        // call.
        if (VehicleStateShadow::Instance().lightState() == TurnLightState::Left)
            OnLightStateChanged(TurnLightState::Left);
    } else if (phase == ChangeLanePhase::Finish) {
        // A run that never leaves its first lane gets this deduction. The look and the signal are
        // not judged then, since only a lane change leads to CheckStatus.
        if (!isLaneChanged) KouFen(K3KouFen::NotFollowInstructionOfExaminer);
        SetFinish();
    }
}

void ChangeLanesExaminer::OnLightStateChanged(TurnLightState state) {
    if (state != TurnLightState::Left || !isStarted || isChecked) return;
    isLeftLightOpened = true;
    leftlight3sCheckers_.push_back(checkLeftlight3s());
}

// A coroutine that sleeps for the required time and then marks the signal as held, unless the
// check came first. It uses this examiner after the wait, so its task is kept in
// leftlight3sCheckers_, where stopCounts can reach it.
Task<> ChangeLanesExaminer::checkLeftlight3s() {
    co_await Seconds(LightChecker::kOnTime);
    if (isChecked) co_return;
    isLeftLightOpend3s = true;
    SetStep(Step::LeftLight, true);
}

// Finished counts stay in the list until stopCounts clears it, so the size of the list would be
// too high.
std::size_t ChangeLanesExaminer::runningCounts() const {
    std::size_t n = 0;
    for (const auto& count : leftlight3sCheckers_) n += count.valid() && !count.done() ? 1 : 0;
    return n;
}

// Ends the counts that are still waiting. Without this, one begun before a ReStart could wake in
// the new run, find isChecked false again and mark a signal that was never given there.
void ChangeLanesExaminer::stopCounts() {
    for (auto& count : leftlight3sCheckers_) count.stop();
    leftlight3sCheckers_.clear();
}

void ChangeLanesExaminer::Update() {
    if (isFinished || !envData_ || !vehicle_ || !isStarted) return;
    if (envData_->GetLane(frontPos(), kLesson) == initialLane) return;
    // Judged once, at the first frame in another lane; a look or signal that comes later no longer
    // counts.
    if (!isChecked) CheckStatus();
    // The deductions in CheckStatus may have ended the run and taken the car away, in which case
    // the change is not marked.
    if (!vehicle_) return;
    isLaneChanged = true;
    SetStep(Step::ChangeLane, true);
}

void ChangeLanesExaminer::CheckStatus() {
    isChecked = true;
    // The two signal faults exclude each other. A signal switched on 2 s before the lane change
    // has set isLeftLightOpened but not isLeftLightOpend3s, so it gives TurnLightLessThan3S.
    if (!isLeftLightOpened) {
        SetStep(Step::LeftLight, false);
        KouFen(K3KouFen::NotUseOrMisuseTurnLight);
    } else if (!isLeftLightOpend3s) {
        SetStep(Step::LeftLight, false);
        KouFen(K3KouFen::TurnLightLessThan3S);
    }
    stopCounts();
    if (!lookedLeft && vehicle_) {
        SetStep(Step::LookLeft, false);
        KouFen(K3KouFen::NotLookBeforeChangeLane);
    }
}

void ChangeLanesExaminer::SetFinish() {
    isFinished = true;
    Finish();
}

void ChangeLanesExaminer::ReStart() {
    isStarted = isFinished = isChecked = lookedLeft = isLeftLightOpened = isLeftLightOpend3s = isLaneChanged = false;
    stopCounts();
    initialLane = -1;
}

void ChangeLanesExaminer::Release() {
    K3Examer::Release();
    stopCounts();
}

// --- Parts ---

ChangeLanesEducation::ChangeLanesEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint,
                                           VehicleInterface* vehicle, const RoadData* envData,
                                           K3IndicatorManager* indicatorManager)
    : K3Education(eduRoot, spawnPoint, {}),
      phaseDetection_(std::make_unique<ChangeLanePhaseDetection>(vehicle, envData)),
      indicator_(std::make_unique<ChangeLaneIndicator>(indicatorManager, vehicle, envData)) {
    // The callback captures this part, and the tracker holding it is a member, so the pointer
    // stays valid for as long as the tracker belongs to the part.
    phaseDetection_->phaseChangeCallback = [this](ChangeLanePhase phase) {
        if (indicator_) indicator_->SetPhase(phase);
    };
}

void ChangeLanesEducation::Update() {
    K3Education::Update();
    if (phaseDetection_) phaseDetection_->Update();
}

void ChangeLanesEducation::ReStart() {
    K3Education::ReStart();
    if (indicator_) indicator_->ReStart();
    if (phaseDetection_) phaseDetection_->ReStart();
}

void ChangeLanesEducation::Release() {
    K3Education::Release();
    // The indicator lets go of the marks before it is handed on to be dropped.
    if (indicator_) indicator_->Release();
    dropLater(indicator_);
    dropLater(phaseDetection_);
}

std::unique_ptr<ChangeLaneIndicator> ChangeLanesItem::makeIndicator(VeskVehicle* vehicle, const RoadData* envData,
                                                                    K3IndicatorManager* marks) {
    return std::make_unique<ChangeLaneIndicator>(marks, vehicle, envData);
}

// --- Lesson ---

void ChangeLanes::Update() {
    K3::Update();
    // Asked after the base update, which may have changed whether the lesson still runs. The
    // demonstration does not wait for the car to enter the zone, so its mode is left out.
    if (IsShouldUpdate() && (mode == LessonMode::Exercise || mode == LessonMode::Exam)) StartWhenEntered();
}

SubLessonPtr ChangeLanes::CreateEducation(const EnvData*) {
    auto part = std::make_unique<ChangeLanesEducation>(eduRoot.get(), spawnPoint, Context::vehicle.get(),
                                                       roadData.get(), GetIndicatorManager(false));
    part->Init();
    return part;
}

SubLessonPtr ChangeLanes::CreateExercise(const EnvData*) {
    auto part = std::make_unique<ChangeLanesExercise>(Context::vehicle.get(), spawnPoint, roadData.get(),
                                                      GetIndicatorManager(false));
    // Deductions reach the lesson through a plain pointer, so the part must not report any after
    // the lesson is gone.
    part->kouFenCallback = [this](K3KouFen code, int points) { OnKouFen(code, points); };
    return part;
}

SubLessonPtr ChangeLanes::CreateExam(const EnvData*) {
    auto part = std::make_unique<ChangeLanesExam>(Context::vehicle.get(), spawnPoint, roadData.get(),
                                                  GetIndicatorManager(false));
    part->kouFenCallback = [this](K3KouFen code, int points) { OnKouFen(code, points); };
    return part;
}

}  // namespace vesk
