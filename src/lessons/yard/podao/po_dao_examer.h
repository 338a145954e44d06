#pragma once
/// The slope examiner: no wheel on the lane's lines, the bumper on the stop line and the right side near the edge
/// line at the stop, the handbrake pulled within 3 s of it, and the start within 30 s.

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/podao/po_dao_phase_detection.h"

namespace vesk {

class PoDaoExamer : public K2Examer {
public:
    static constexpr float kStartTime = 30;       ///< s from the stop to the start
    static constexpr float kHandbreakTime = 3;    ///< s from the stop to the handbrake
    static constexpr float kOnTheLine = 0.25f;    ///< m from bumper to stop line
    static constexpr float kNearTheLine = 0.6f;   ///< m; from here the stop is well off the line
    static constexpr float kNearTheEdge = -0.4f;  ///< m, the car's right point beyond this is off the edge line
    static constexpr float kFarFromEdge = -0.6f;  ///< m; from here it is well off

    PoDaoExamer(VehicleInterface* vehicle, const PoDaoEnvData* envData, StopTimingComponent* stopTimingComponent,
                ExamTimer* examTimer, bool isExam);

    void Update() override;
    void Release() override;
    /// Both end the handbrake watch, so that a fresh run is not charged for the old run's stop.
    void Reset() override;
    void ReStart() override;
    void SetEnvData(const PoDaoEnvData* envData) { envData_ = envData; }
    void SetPhase(PoDaoPhase phase);
    PoDaoPhase currentPhase() const { return currentPhase_; }
    bool handbreakWatched() const { return startHandbreakTimer_; }

    void OnStopped(float seconds, int stopId) override;
    void OnStartToMoveTimeUp(float countTime);
    void OnHandbreakPolled(bool pulled) { handbreakPolled_ = pulled; }

private:
    void judgeStop();

    const PoDaoEnvData* envData_;
    PoDaoPhase currentPhase_ = PoDaoPhase::Invalid;
    ExamTimer* examTimer_;
    bool startHandbreakTimer_ = false;
    float handbreakTime_ = 0;  ///< s since the watch began
    bool handbreakPolled_ = false;
    Connection timeUp_, handbreak_;
};

}  // namespace vesk
