/*
 * Follows an overtaking manoeuvre and judges or illustrates it. The tracker turns the car's
 * position into phases and reports each through a callback. The examiner combines those phases
 * with look and turn light events, which set flags that are judged when a lane change is reported.
 * The indicator uses the same phases to choose an arrow and keeps it level with the car. The
 * education part wires tracker and indicator together itself, while the exercise and the exam are
 * assembled from PhasedItemPart.
 */
#include "lessons/road/overtake/overtake.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;
constexpr auto kLesson = LessonType::Overtake;

namespace {
// A missing point counts as the origin, so callers need no null check of their own.
Vec3 at(VehicleInterface::Point p) {
    return p ? p->position() : Vec3(0);
}
// Squared, to spare the root; limits compared with it must be squared too.
float distanceSq(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

// --- Phases ---

OvertakePhaseDetection::OvertakePhaseDetection(VeskVehicle* vehicle, const RoadData* envData)
    : PhaseDetection(Handle<VeskVehicle>(vehicle), {}), overtakeEnvData_(envData) {
    phase = OvertakePhase::Invalid;
    if (vehicle) {
        initialZ = at(vehicle->front());
        // The original lane is read at the rear point, the same point that Update uses, so a car
        // that has not moved sideways compares equal.
        if (envData) originalLane = envData->GetLane(at(vehicle->back()), kLesson);
    }
}

// The phase is stored before the callback runs, so a listener that reads the tracker sees the new
// value.
void OvertakePhaseDetection::SwtichToPhase(OvertakePhase value) {
    phase = value;
    log::info("Phase: {}", enumName(value));
    invokeSlot(phaseChangedCallback, value);
}

void OvertakePhaseDetection::Update() {
    auto* car = vehicle.get();
    if (!car || !overtakeEnvData_) return;
    Vec3 front = at(car->front()), rear = at(car->back());
    if (phase == OvertakePhase::Invalid) {
        // 0.1 m² is a move of about 0.32 m from where the front stood at construction.
        if (distanceSq(front, initialZ) > kBeginDistanceSq) SwtichToPhase(OvertakePhase::Begin);
        return;
    }
    // Tested before the lanes, so that passing the end finishes the run from any phase after
    // Invalid, even if the car never changed lane or never came back.
    if (overtakeEnvData_->IsOutEnd(rear, kLesson)) {
        SwtichToPhase(OvertakePhase::Finish);
        return;
    }
    int lane = overtakeEnvData_->GetLane(rear, kLesson);
    switch (phase) {
        case OvertakePhase::Begin:
            // Any lane other than the original counts as the overtaking lane; the side is not
            // examined here.
            if (lane != originalLane) SwtichToPhase(OvertakePhase::LeftLane);
            break;
        case OvertakePhase::LeftLane:
            if (lane == originalLane) {
                movedToRightLaneZ = front;
                SwtichToPhase(OvertakePhase::RightLane);
            }
            break;
        case OvertakePhase::RightLane:
            // Measured in a straight line from where the front was on return: more than 10 m, or
            // 100 m² squared. The front reaching the end also finishes here, ahead of the rear
            // test above.
            if (distanceSq(front, movedToRightLaneZ) > kReturnedDistance * kReturnedDistance ||
                overtakeEnvData_->IsOutEnd(front, kLesson))
                SwtichToPhase(OvertakePhase::Finish);
            break;
        default: break;
    }
}

// The start point and original lane from construction are kept, so a new run is measured against
// the same values.
void OvertakePhaseDetection::ReStart() {
    phase = OvertakePhase::Invalid;
    movedToRightLaneZ = Vec3(0);
}

// --- Arrow ---

void OvertakeIndicator::SetPhase(OvertakePhase value) {
    // The old arrow goes first in every case, so phases without an arrow, such as RightLane, leave
    // the road empty.
    arrow_.reset();
    phase = value;
    if (value != OvertakePhase::Begin && value != OvertakePhase::LeftLane) return;
    // The lane is fixed at the phase change. Update then moves the arrow along this lane even
    // while the car crosses into the next one.
    if (auto* car = vehicle_.get(); car && envdata_) curLane = envdata_->GetLane(at(car->front()), kLesson);
    LoadAsset(value);
}

void OvertakeIndicator::LoadAsset(OvertakePhase value) {
    const char* name = value == OvertakePhase::Begin ? kToLeft : value == OvertakePhase::LeftLane ? kToRight : nullptr;
    if (!name) return;
    // The name points to a class constant, so it is still valid when the load ends later. Update
    // is called at once to put the new arrow beside the car without waiting for the next frame.
    arrow_ = std::make_unique<RoadMark>(name, [this, name](scene::SceneObject* made) {
        if (made) made->setPose(Vec3(0), quatFromEuler({0, 180, 0}));
        log::info("{} is loaded, {}", name, made != nullptr);
        Update();
    });
}

void OvertakeIndicator::Update() {
    if (phase != OvertakePhase::Begin && phase != OvertakePhase::LeftLane) return;
    auto* car = vehicle_.get();
    auto* arrow = indicatorObj();
    if (!car || !envdata_ || !arrow) return;
    Vec3 centre = envdata_->GetLaneCenter(curLane, at(car->front()), kLesson);
    // A zero vector is treated as no centre found, and the arrow stays where it was.
    if (centre == Vec3(0)) return;
    // Only x and z follow the lane; the arrow keeps its own height.
    arrow->setPosition({centre.x, arrow->position().y, centre.z});
}

void OvertakeIndicator::ReStart() {
    phase = OvertakePhase::Invalid;
    curLane = -1;
    arrow_.reset();
}

// --- Examiner ---

OvertakeExaminer::OvertakeExaminer(VehicleInterface* vehicle, const RoadData*, bool isExam)
    : K3Examer(vehicle, nullptr, isExam) {
    auto& bus = VehicleStateShadow::Instance();
    listens_ += bus.turnLightStateChangeCallback.connect([this](TurnLightState s) { OnLightStateChanged(s); });
    listens_ += bus.lookLeftCallback.connect([this] {
        // A look to the left after the lane change has been judged comes too late and must not
        // mark the step as done. The right look is closed in the same way by the return.
        if (isChangedLane) return;
        isLookedLeft = true;
        SetStep(Step::LookLeft, true);
    });
    listens_ += bus.lookRightCallback.connect([this] {
        if (isReturnOriLane) return;
        isLookedRight = true;
        SetStep(Step::LookRight, true);
    });
    // A left signal that is already on sends no change event, so it is passed on here; the phase
    // is still Invalid, which the left case accepts.
    if (bus.lightState() == TurnLightState::Left) OnLightStateChanged(TurnLightState::Left);
}

K3StepTable OvertakeExaminer::GetCheckSteps() {
    return {{Step::LookLeft, "左回看"},  {Step::LeftLight, "左转灯"},  {Step::ChangeLane, "变道"},
            {Step::LookRight, "右回看"}, {Step::RightLight, "右转灯"}, {Step::OriginalLane, "回原道"}};
}

void OvertakeExaminer::ShowSteps() {
    K3Examer::ShowSteps(kLesson, GetCheckSteps());
}

// The opposite check is cancelled before the phase is tested, so changing sides stops it even when
// the new signal itself does not count. The Opened flags stay set once the signal is given, which
// lets SetPhase tell a signal that was too short from one never given.
void OvertakeExaminer::OnLightStateChanged(TurnLightState state) {
    auto cancel = [](std::unique_ptr<LightChecker>& checker) {
        if (checker) checker->Cancel();
    };
    switch (state) {
        case TurnLightState::Left:
            cancel(rightLightChecker_);
            if (phase != OvertakePhase::Begin && phase != OvertakePhase::Invalid) return;
            isLeftLightOpened = true;
            leftLightChecker_ = std::make_unique<LightChecker>([this] {
                // A check that completes after the lane change was judged gives no credit.
                if (isChangedLane) return;
                isLeftLightOpened3S = true;
                SetStep(Step::LeftLight, true);
            });
            break;
        case TurnLightState::Right:
            cancel(leftLightChecker_);
            if (phase != OvertakePhase::LeftLane) return;
            isRightLightOpened = true;
            rightLightChecker_ = std::make_unique<LightChecker>([this] {
                if (isReturnOriLane) return;
                isRightLightOpened3S = true;
                SetStep(Step::RightLight, true);
            });
            break;
        default:
            cancel(leftLightChecker_);
            cancel(rightLightChecker_);
            break;
    }
}

// Each lane change is judged once, from the flags gathered so far, and can raise two faults: one
// for the look and one for the signal. For example, a learner who looked left but cancelled the
// signal after 2 s has isLeftLightOpened set and isLeftLightOpened3S clear, so only
// TurnLightLessThan3S is raised. The lane step itself is still marked as done.
void OvertakeExaminer::SetPhase(OvertakePhase value) {
    // The tracker can report Finish again while the rear stays past the end; only the first report
    // may count.
    if (isFinish) return;
    phase = value;
    // A fault may end the run: what follows is judged only while the examiner still serves it.
    auto raise = [this](K3KouFen code) {
        if (vehicle_) KouFen(code);
    };
    switch (value) {
        case OvertakePhase::Begin: ShowSteps(); break;
        case OvertakePhase::LeftLane:
            if (!isLookedLeft) {
                SetStep(Step::LookLeft, false);
                raise(K3KouFen::NoLookTrafficConditionBeforeOverTake);
            }
            if (!isLeftLightOpened) {
                SetStep(Step::LeftLight, false);
                raise(K3KouFen::NotUseOrMisuseTurnLight);
            } else if (!isLeftLightOpened3S) {
                SetStep(Step::LeftLight, false);
                raise(K3KouFen::TurnLightLessThan3S);
            }
            SetStep(Step::ChangeLane, true);
            // Set after the judging, and closes the left look and the left signal to later events.
            isChangedLane = true;
            break;
        case OvertakePhase::RightLane:
            if (!isLookedRight) {
                SetStep(Step::LookRight, false);
                raise(K3KouFen::NoLookTrafficConditionAfterOverTake);
            }
            if (!isRightLightOpened) {
                SetStep(Step::RightLight, false);
                raise(K3KouFen::NotUseOrMisuseTurnLight);
            } else if (!isRightLightOpened3S) {
                SetStep(Step::RightLight, false);
                raise(K3KouFen::TurnLightLessThan3S);
            }
            SetStep(Step::OriginalLane, true);
            isReturnOriLane = true;
            break;
        case OvertakePhase::Finish:
            FinalCheck();
            if (vehicle_) SetFinish();
            break;
        default: break;
    }
}

void OvertakeExaminer::FinalCheck() {
    // A car that reached the end in the overtaking lane has changed lane but not returned, so it
    // gets this fault.
    if (!isChangedLane || !isReturnOriLane) KouFen(K3KouFen::NotFollowInstructionOfExaminer);
}

void OvertakeExaminer::SetFinish() {
    // Set before Finish, so that a phase arriving during the call is already ignored.
    isFinish = true;
    Finish();
}

void OvertakeExaminer::ReStart() {
    isFinish = isLookedLeft = isLookedRight = false;
    isLeftLightOpened = isLeftLightOpened3S = isRightLightOpened = isRightLightOpened3S = false;
    isChangedLane = isReturnOriLane = false;
    if (leftLightChecker_) leftLightChecker_->Cancel();
    if (rightLightChecker_) rightLightChecker_->Cancel();
    phase = OvertakePhase::Invalid;
}

void OvertakeExaminer::Release() {
    K3Examer::Release();
    // The check callbacks hold a pointer to this examiner, so pending ones are cancelled with it.
    if (leftLightChecker_) leftLightChecker_->Cancel();
    if (rightLightChecker_) rightLightChecker_->Cancel();
}

// --- Parts ---

OvertakeEducation::OvertakeEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline)
    : K3Education(eduRoot, spawnPoint, std::move(timeline)) {}

// Kept apart from the constructor because envData is assigned in between, and both helpers take it
// when they are made.
void OvertakeEducation::Init() {
    K3Education::Init();
    auto* car = Context::vehicle.get();
    indicator_ = std::make_unique<OvertakeIndicator>(car, envData);
    phaseDetection_ = std::make_unique<OvertakePhaseDetection>(car, envData);
    phaseDetection_->phaseChangedCallback = [this](OvertakePhase phase) { OnPhaseChanged(phase); };
}

void OvertakeEducation::OnPhaseChanged(OvertakePhase phase) {
    if (indicator_) indicator_->SetPhase(phase);
}

void OvertakeEducation::Update() {
    K3Education::Update();
    // The tracker goes first, so a new phase has chosen its arrow before the indicator positions
    // it in the same frame.
    if (phaseDetection_) phaseDetection_->Update();
    if (indicator_) indicator_->Update();
}

void OvertakeEducation::ReStart() {
    K3Education::ReStart();
    if (phaseDetection_) phaseDetection_->ReStart();
    if (indicator_) indicator_->ReStart();
}

void OvertakeEducation::Release() {
    K3Education::Release();
    if (indicator_) indicator_->Release();
    if (phaseDetection_) phaseDetection_->Release();
    dropLater(indicator_);
    dropLater(phaseDetection_);
}

// --- Lesson ---

void Overtake::Update() {
    K3::Update();
    // Only the judged modes wait for the car to enter the area; a demonstration is not started
    // from here.
    if (IsShouldUpdate() && (mode == LessonMode::Exercise || mode == LessonMode::Exam)) StartWhenEntered();
}

SubLessonPtr Overtake::CreateEducation(const EnvData*) {
    GetIndicatorManager(false);
    auto part = std::make_unique<OvertakeEducation>(eduRoot.get(), spawnPoint, AssetRef{});
    // The map must be set before Init, which hands the pointer to the indicator and the tracker.
    part->envData = roadData.get();
    part->Init();
    return part;
}

SubLessonPtr Overtake::CreateExercise(const EnvData*) {
    auto part = std::make_unique<OvertakeExercise>(Context::vehicle.get(), spawnPoint, roadData.get());
    // Faults raised by the part reach the lesson through this callback, so it is connected before
    // the part is handed out.
    part->kouFenCallback = [this](K3KouFen code, int points) { OnKouFen(code, points); };
    return part;
}

SubLessonPtr Overtake::CreateExam(const EnvData*) {
    auto part = std::make_unique<OvertakeExam>(Context::vehicle.get(), spawnPoint, roadData.get());
    part->kouFenCallback = [this](K3KouFen code, int points) { OnKouFen(code, points); };
    return part;
}

}  // namespace vesk
