#pragma once
/// The narrow-road turn-around examiner: the turn done within 120 s of the turn line, in at most two moves back, and
/// no reverse outside the turn.

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/narrowroad/narrow_road_turn_around_phase_detection.h"

namespace vesk {

class NarrowRoadTurnAroundExamer : public K2Examer {
public:
    static constexpr float kTurnTime = 120;  ///< s from the turn line
    static constexpr int kMostReverses = 2;

    NarrowRoadTurnAroundExamer(VehicleInterface* vehicle, const NarrowRoadTurnAroundEnvData* envData,
                               StopTimingComponent* stopTimingComponent, ExamTimer* examTimer, bool isExam);

    void Release() override;
    void Reset() override;
    void ReStart() override;
    void SetEnvData(const NarrowRoadTurnAroundEnvData* envData) { envData_ = envData; }
    void SetPhase(NarrowRoadTurnAroundPhase phase);
    void OnTimeup(float countTime);
    void OnStartMoveBackward();
    int backwardTimes() const { return backwardTimes_; }
    NarrowRoadTurnAroundPhase curPhase() const { return curPhase_; }

private:
    const NarrowRoadTurnAroundEnvData* envData_;
    ExamTimer* examTimer_;
    NarrowRoadTurnAroundPhase curPhase_ = NarrowRoadTurnAroundPhase::Invalid;
    int backwardTimes_ = 0;
    Connection timeUp_, backward_;
};

}  // namespace vesk
