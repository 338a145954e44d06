/*
 * Judges the turn from two signals, the exam timer running out and the car starting to move back.
 * Both are connected in the constructor and cut in Release. SetPhase starts the clock at the turn
 * line and stores the phase, which decides whether a reverse counts towards the limit or is a
 * wrong route.
 */
#include "lessons/yard/narrowroad/narrow_road_turn_around_examer.h"

#include "engine/core/log.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

NarrowRoadTurnAroundExamer::NarrowRoadTurnAroundExamer(VehicleInterface* vehicle,
                                                       const NarrowRoadTurnAroundEnvData* envData,
                                                       StopTimingComponent* stopTimingComponent, ExamTimer* examTimer,
                                                       bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData), examTimer_(examTimer) {
    // The timer may be null: the turn then has no time limit, while reverses are still judged.
    if (examTimer_) timeUp_ = examTimer_->timeUpCallback.connect([this](float t) { OnTimeup(t); });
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
    // Until SetPhase reports the turn again, a reverse in the new run is a wrong route and does
    // not use up the count.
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
    // The time runs from the turn line, not from the start of the road, so a slow approach costs
    // nothing here.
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
    if (++backwardTimes_ > kMostReverses) KouFen(C1C2KouFen::NotFinishedIn3Forward2Backwards);
}

}  // namespace vesk
