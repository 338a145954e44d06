/*
 * Turns the events of a side-parking run into deductions through KouFen. The detection's phases
 * arrive in SetPhase, which judges the two required stops and ends the run; the stop, throttle and
 * gear handlers then read currentPhase_ to decide whether their event counts. stoppedPosition_,
 * noted at each required stop, lets OnStopped tell that stop from a later one.
 */
#include "lessons/yard/chefang/che_fang_examer.h"

#include "engine/core/log.h"
#include "lessons/framework/components/parking.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

CheFangExamer::CheFangExamer(VehicleInterface* vehicle, const CheFangEnvData* envData,
                             StopTimingComponent* stopTimingComponent, ExamTimer* examTimer, bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData), examTimer_(examTimer) {
    if (examTimer_) timeUp_ = examTimer_->timeUpCallback.connect([this](float t) { OnTimeup(t); });
}

void CheFangExamer::Release() {
    K2Examer::Release();
    timeUp_.disconnect();
    examTimer_ = nullptr;
    envData_ = nullptr;
}

// Leaves currentPhase_ as it was, whereas ReStart also puts it back to Invalid.
void CheFangExamer::Reset() {
    K2Examer::Reset();
    outParkChecked_ = false;
}

void CheFangExamer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = CheFangPhase::Invalid;
    outParkChecked_ = false;
}

// Reads the area unchecked; SetPhase, its caller, has already returned if there is none.
bool CheFangExamer::bodyInBay() const {
    auto rect = envData_->GetWorldParkRect();
    return vehicle_ && Parking::IsCarBodyIn(*vehicle_, rect[0], rect[1], rect[2], rect[3]);
}

void CheFangExamer::SetPhase(CheFangPhase phase) {
    currentPhase_ = phase;
    if (!envData_ || !vehicle_) return;
    switch (phase) {
        case CheFangPhase::StopAndToBack: {
            stoppedPosition_ = world(vehicle_->front());
            float line = envData_->stopLine;
            // The phase begins with the car's front past the line, but the wheels sit further
            // back. One short wheel is enough: with the line at z 4, wheels at 4.2 and 3.9 fail.
            bool shortOfLine = envData_->ToLocalPos(world(vehicle_->frontLeftWheel())).z < line ||
                               envData_->ToLocalPos(world(vehicle_->frontRightWheel())).z < line;
            KouFen(shortOfLine ? C1C2KouFen::FrontWheelNotEntryControllLine : C1C2KouFen::DaoCheStopRight);
            break;
        }
        case CheFangPhase::ParkStopAndToOut:
            stoppedPosition_ = world(vehicle_->front());
            KouFen(bodyInBay() ? C1C2KouFen::DaoCheStopRight : C1C2KouFen::BodyOutLine100);
            break;
        case CheFangPhase::Finish:
            // The timer comes first, because Finish may release this examiner and so clear
            // examTimer_.
            if (examTimer_) examTimer_->Reset();
            Finish();
            break;
        default: break;
    }
}

void CheFangExamer::OnStopped(float seconds, int) {
    if (currentPhase_ == CheFangPhase::Begin || currentPhase_ == CheFangPhase::Finish ||
        currentPhase_ == CheFangPhase::Invalid)
        return;
    if (!IsLongStop(seconds)) return;
    // The stops that begin the two stop phases are the ones the item asks for.
    bool stopPhase = currentPhase_ == CheFangPhase::StopAndToBack || currentPhase_ == CheFangPhase::ParkStopAndToOut;
    // The halt that began the phase at 0.1 s is reported again at 2 s and must not cost points.
    // Creeping 0.6 m and stopping again is forgiven too; after 1.4 m it is not.
    if (stopPhase && vehicle_ && glm::distance(world(vehicle_->front()), stoppedPosition_) <= kMovedFromStop) return;
    KouFen(C1C2KouFen::Stay2Secends5);
}

void CheFangExamer::OnThrottlePressed(bool) {
    if (currentPhase_ != CheFangPhase::ParkStopAndToOut || outParkChecked_) return;
    // Judged once, at the first touch of the throttle after the parking stop.
    outParkChecked_ = true;
    auto* car = veskVehicle_.get();
    auto* controller = car ? car->controller() : nullptr;
    // Reverse gear ends the check, so the signal isn't judged on top. Without a controller the
    // gear is skipped and the signal still judged.
    if (controller && controller->gear() == GearEnum::GearR) {
        KouFen(C1C2KouFen::WrongRounte);
        return;
    }
    switch (VehicleStateShadow::Instance().lightState()) {
        case TurnLightState::Right: KouFen(C1C2KouFen::SteerLightWrong); break;
        case TurnLightState::Off: KouFen(C1C2KouFen::SteerLightNo); break;
        case TurnLightState::Left: break;
    }
}

void CheFangExamer::OnGearChanged(GearEnum gear) {
    if (gear != GearEnum::GearR || currentPhase_ != CheFangPhase::StopAndToBack || !examTimer_) return;
    // Each change to reverse at the stop line starts the 90 s afresh.
    examTimer_->StartTime(kItemTime);
    log::info("Start time 90s");
}

void CheFangExamer::OnWheelHitEdge(WheelType) {
    KouFen(C1C2KouFen::WheelOutLine10);
}

// Running out of time deducts but doesn't call Finish; that still waits for the Finish phase.
void CheFangExamer::OnTimeup(float) {
    KouFen(C1C2KouFen::ExamOutTime90);
}

}  // namespace vesk
