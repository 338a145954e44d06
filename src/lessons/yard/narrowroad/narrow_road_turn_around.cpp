/*
 * Runs the turn on a narrow road: the detection finds when the car passes the turn line and when
 * it is facing back, and the examiner limits the time and the reverses between those two moments.
 * Entering ToTurnAround starts the exam timer, and the reverse signal is judged by the phase last
 * given to SetPhase. The lesson itself adds the extra scenery and an outside camera for the
 * demonstration.
 */
#include "lessons/yard/narrowroad/narrow_road_turn_around.h"

#include <cmath>

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

// --- Phases ---

float NarrowRoadTurnAroundPhaseDetection::SignedAngle(Vec3 from, Vec3 to) {
    float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 0) return 0;
    // Rounding can push the cosine of two parallel directions just past 1 or -1, where acos gives
    // NaN; the clamp prevents that.
    float angle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
    // acos gives only 0 to 180, so the side comes from the cross product: from (1, 0, 0) to (0, 0,
    // -1) its y is 1 and the result 90, while from (-1, 0, 0) it is -90.
    return glm::cross(from, to).y < 0 ? -angle : angle;
}

void NarrowRoadTurnAroundPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case NarrowRoadTurnAroundPhase::Invalid:
            if (local(vehicle_->front()).z > 0) SwitchToPhase(NarrowRoadTurnAroundPhase::Begin);
            break;
        case NarrowRoadTurnAroundPhase::Begin:
            if (local(vehicle_->front()).z > envData_->toTurnLine)
                SwitchToPhase(NarrowRoadTurnAroundPhase::ToTurnAround);
            break;
        case NarrowRoadTurnAroundPhase::ToTurnAround: {
            Vec3 front = local(vehicle_->front()), back = local(vehicle_->back());
            float angle = SignedAngle(front - back, {0, 0, -1});
            float line = envData_->toTurnLine;
            // Both conditions are needed: just after the front crosses the line the tail is still
            // short of it, but the car faces about 180 degrees from the way back. With the line at
            // 12, a tail at 8.9 and an angle of 20 finish the turn; a tail at 9 or an angle of 30
            // does not.
            if (angle > -kFacingBackWithin && angle < kFacingBackWithin && back.z < line - kBackShortOfLine) {
                log::info("finish localZ: {}, {}", back.z, line);
                SwitchToPhase(NarrowRoadTurnAroundPhase::Finish);
            }
            break;
        }
        case NarrowRoadTurnAroundPhase::Finish: break;
    }
}

// --- Rules ---

NarrowRoadTurnAroundExamer::NarrowRoadTurnAroundExamer(VehicleInterface* vehicle,
                                                       const NarrowRoadTurnAroundEnvData* envData,
                                                       StopTimingComponent* stopTimingComponent, ExamTimer* examTimer,
                                                       bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData), examTimer_(examTimer) {
    if (examTimer_) timeUp_ = examTimer_->timeUpCallback.connect([this](float t) { OnTimeup(t); });
    // The vehicle state is a shared instance, so this connection has to be cut in Release; the
    // callback holds a bare this.
    backward_ = VehicleStateShadow::Instance().startMoveBackCallback.connect([this] { OnStartMoveBackward(); });
}

void NarrowRoadTurnAroundExamer::Release() {
    K2Examer::Release();
    timeUp_.disconnect();
    backward_.disconnect();
    examTimer_ = nullptr;
    envData_ = nullptr;
}

void NarrowRoadTurnAroundExamer::Reset() {
    K2Examer::Reset();
    curPhase_ = NarrowRoadTurnAroundPhase::Invalid;
    backwardTimes_ = 0;
}

void NarrowRoadTurnAroundExamer::ReStart() {
    K2Examer::ReStart();
    curPhase_ = NarrowRoadTurnAroundPhase::Invalid;
    backwardTimes_ = 0;
}

void NarrowRoadTurnAroundExamer::SetPhase(NarrowRoadTurnAroundPhase phase) {
    curPhase_ = phase;
    if (phase == NarrowRoadTurnAroundPhase::ToTurnAround && examTimer_) {
        examTimer_->StartTime(kTurnTime);
        log::info("Start time.");
    }
    if (phase == NarrowRoadTurnAroundPhase::Finish) Finish();
}

void NarrowRoadTurnAroundExamer::OnTimeup(float) {
    KouFen(C1C2KouFen::NotFinishedIn2Minutes);
}

void NarrowRoadTurnAroundExamer::OnStartMoveBackward() {
    if (curPhase_ != NarrowRoadTurnAroundPhase::ToTurnAround) {
        KouFen(C1C2KouFen::WrongRounte);
        return;
    }
    // Counted before the comparison: reverses one and two are free, the third is charged, and so
    // is each one after it.
    if (++backwardTimes_ > kMostReverses) KouFen(C1C2KouFen::NotFinishedIn3Forward2Backwards);
}

// --- Lesson ---

void NarrowRoadTurnAround::OnCreated() {
    YardItemLesson::OnCreated();
    SetExtraEnvVisible(true);
    // Only the demonstration is switched to the outside view; without a camera controller the view
    // is left alone.
    if (mode == LessonMode::Education)
        if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::OutVehicle);
}

}  // namespace vesk
