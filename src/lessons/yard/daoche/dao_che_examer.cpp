/*
 * Scores reverse parking from the phase handed to SetPhase and from events: stops, gear changes,
 * throttle, wheel contact and the timer running out. SetPhase judges the four stops the item asks
 * for on entering their phases, and the event handlers use the stored phase to decide whether an
 * event is a mistake. Positions are compared in the garage's frame, so the same limits serve
 * wherever the garage lies. Until a phase is set, stops, wheel contact, throttle and gear changes
 * cost nothing.
 */
#include "lessons/yard/daoche/dao_che_examer.h"

#include "engine/core/log.h"
#include "lessons/framework/components/parking.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

namespace {
bool isStopPhase(DaoChePhase phase) {
    return phase == DaoChePhase::StopAndToBackR || phase == DaoChePhase::StopAndToOutForLPark ||
           phase == DaoChePhase::StopAndToBackL || phase == DaoChePhase::StopAndToOutForFinish;
}
}  // namespace

DaoCheExamer::DaoCheExamer(VehicleInterface* vehicle, const DaoCheEnvData* envData,
                           StopTimingComponent* stopTimingComponent, ExamTimer* examTimer, bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData), examTimer_(examTimer) {
    // The connection captures this, so Release has to disconnect it. Without a timer the item
    // simply has no time limit.
    if (examTimer_) timeUp_ = examTimer_->timeUpCallback.connect([this](float t) { OnExamTimeUp(t); });
}

void DaoCheExamer::Release() {
    K2Examer::Release();
    timeUp_.disconnect();
    examTimer_ = nullptr;
    envData_ = nullptr;
}

void DaoCheExamer::ReStart() {
    K2Examer::ReStart();
    // Invalid mutes the event handlers until the next phase arrives. stoppedPosition_ can keep its
    // old value, because entering a stop phase overwrites it before OnStopped compares against it.
    currentPhase_ = DaoChePhase::Invalid;
}

// A missing point or missing garage data gives the frame's origin instead of a failure.
Vec3 DaoCheExamer::local(VehicleInterface::Point point) const {
    return point && envData_ ? envData_->ToLocalPos(point->position()) : Vec3(0);
}

// Needs garage data; SetPhase has already returned when there is none.
bool DaoCheExamer::bodyInGarage() const {
    auto rect = envData_->GetWorldParkRect();
    return vehicle_ && Parking::IsCarBodyIn(*vehicle_, rect[0], rect[1], rect[2], rect[3]);
}

void DaoCheExamer::SetPhase(DaoChePhase phase) {
    // Stored before the null check, so the event handlers follow the phase even when the stop
    // can't be judged.
    currentPhase_ = phase;
    if (!envData_ || !vehicle_) return;
    switch (phase) {
        case DaoChePhase::StopAndToBackR:
        case DaoChePhase::StopAndToBackL: {
            stoppedPosition_ = local(vehicle_->front());
            bool upper = phase == DaoChePhase::StopAndToBackR;
            float left = local(vehicle_->frontLeftWheel()).z, right = local(vehicle_->frontRightWheel()).z;
            // One front wheel short of the line is enough to fail, while a wheel exactly on it
            // passes. With the upper line at z = 1.5, wheels at 1.6 and 1.4 fail. The lower line
            // is approached towards negative z, so its comparison is reversed.
            bool shortOfLine = upper ? (left < envData_->TopStopLineZ() || right < envData_->TopStopLineZ())
                                     : (left > envData_->BottomStopLineZ() || right > envData_->BottomStopLineZ());
            KouFen(shortOfLine ? C1C2KouFen::FrontWheelNotOverLine : C1C2KouFen::DaoCheStopRight);
            break;
        }
        case DaoChePhase::StopAndToOutForLPark:
        case DaoChePhase::StopAndToOutForFinish:
            stoppedPosition_ = local(vehicle_->front());
            // The phase is entered once the wheels are inside, but this test takes the whole body,
            // so an overhang outside the garage still costs BodyOutLine100.
            KouFen(bodyInGarage() ? C1C2KouFen::DaoCheStopRight : C1C2KouFen::BodyOutLine100);
            break;
        case DaoChePhase::Finish: Finish(); break;
        default: break;
    }
}

// In a stop phase the front must be more than kMovedFromStop from where that phase began before a
// long stop costs points: 0.6 m away is still the asked-for stop, 1.2 m is a new one. In the
// driving phases between, a long stop counts wherever it happens.
void DaoCheExamer::OnStopped(float seconds, int) {
    if (currentPhase_ == DaoChePhase::Begin || currentPhase_ == DaoChePhase::Finish ||
        currentPhase_ == DaoChePhase::Invalid)
        return;
    if (!IsLongStop(seconds)) return;
    // The stop that begins a stop phase is the one the item asks for.
    if (isStopPhase(currentPhase_) &&
        glm::distance(local(vehicle_ ? vehicle_->front() : nullptr), stoppedPosition_) <= kMovedFromStop)
        return;
    KouFen(C1C2KouFen::Stay2Secends5);
}

void DaoCheExamer::OnWheelHitEdge(WheelType wheel) {
    // Edge contact counts from the approach to the upper line until the second stop in the garage;
    // before and after that it is dropped.
    switch (currentPhase_) {
        case DaoChePhase::Begin:
        case DaoChePhase::In:
        case DaoChePhase::StopAndToOutForFinish:
        case DaoChePhase::ToFinish:
        case DaoChePhase::Finish:
        case DaoChePhase::Invalid: return;
        default: K2Examer::OnWheelHitEdge(wheel);
    }
}

void DaoCheExamer::OnThrottlePressed(bool) {
    // The gear the learner has selected, as the controls announced it.
    GearEnum gear = VehicleStateShadow::Instance().gear();
    bool backing = currentPhase_ == DaoChePhase::StopAndToBackR || currentPhase_ == DaoChePhase::StopAndToBackL;
    bool leaving =
        currentPhase_ == DaoChePhase::StopAndToOutForLPark || currentPhase_ == DaoChePhase::StopAndToOutForFinish;
    // A gear that is neither forward nor reverse costs nothing in either case.
    if ((backing && CarUtils::IsForwardGear(gear)) || (leaving && gear == GearEnum::GearR))
        KouFen(C1C2KouFen::WrongRounte);
}

void DaoCheExamer::OnGearChanged(GearEnum gear) {
    if (gear != GearEnum::GearR || !envData_ || !vehicle_) return;
    switch (currentPhase_) {
        case DaoChePhase::StopAndToBackR:
            // Selecting reverse again while the clock runs must not give the learner a fresh 210
            // s.
            if (examTimer_ && !examTimer_->IsTiming()) {
                examTimer_->StartTime(kItemTime);
                log::info("Start time 210s");
            }
            break;
        case DaoChePhase::ToStopForRPark: {
            float h = envData_->controlLineH;
            // Reverse chosen before both front wheels have reached the line means turning back too
            // early. With controlLineH = 1.5, wheels at 1.6 and 1.4 are penalised; the lower line
            // mirrors this at -1.5.
            if (local(vehicle_->frontLeftWheel()).z < h || local(vehicle_->frontRightWheel()).z < h)
                KouFen(C1C2KouFen::WrongRounte);
            break;
        }
        case DaoChePhase::ToStopForLPark: {
            float h = -envData_->controlLineH;
            if (local(vehicle_->frontLeftWheel()).z > h || local(vehicle_->frontRightWheel()).z > h)
                KouFen(C1C2KouFen::WrongRounte);
            break;
        }
        default: break;
    }
}

void DaoCheExamer::OnExamTimeUp(float) {
    // A timer that runs out after the item is finished costs nothing.
    if (currentPhase_ != DaoChePhase::Finish) KouFen(C1C2KouFen::ExamOutTime210);
}

}  // namespace vesk
