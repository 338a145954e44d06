#pragma once
/// The curve examiner: no wheel on either edge line and no stop of 2 s inside the item.

#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/quxian/qu_xian_phase_detection.h"

namespace vesk {

class QuXianExamer : public K2Examer {
public:
    /// The curve has no count-down: the exam timer is not used.
    QuXianExamer(VehicleInterface* vehicle, const QuXianEnvData* envData, StopTimingComponent* stopTimingComponent,
                 ExamTimer* examTimer, bool isExam);

    void Release() override;
    void ReStart() override;
    void SetEnvData(const QuXianEnvData* envData) { envData_ = envData; }
    void SetPhase(QuXianPhase phase);
    QuXianPhase currentPhase() const { return currentPhase_; }

    void OnStopped(float seconds, int stopId) override;

private:
    const QuXianEnvData* envData_;
    QuXianPhase currentPhase_ = QuXianPhase::Invalid;
};

}  // namespace vesk
