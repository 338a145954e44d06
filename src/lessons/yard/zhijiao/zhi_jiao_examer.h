#pragma once
/// The right-angle-turn examiner: the turn's own signal still on when the car has turned to within 45° of the exit
/// road, no stop of 2 s from the approach to the end of the turn, and the base's wheel and pole rules.

#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/zhijiao/zhi_jiao_phase_detection.h"

namespace vesk {

class ZhiJiaoExamer : public K2Examer {
public:
    /// The item has no count-down, so `examTimer` is not used.
    ZhiJiaoExamer(VehicleInterface* vehicle, const ZhiJiaoEnvData* envData, StopTimingComponent* stopTimingComponent,
                  ExamTimer* /*examTimer*/, bool isExam)
        : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData) {}

    void Release() override;
    void Reset() override;
    void ReStart() override;
    void OnStopped(float seconds, int stopId) override;
    void SetEnvData(const ZhiJiaoEnvData* envData) { envData_ = envData; }
    void SetPhase(ZhiJiaoPhase phase);
    ZhiJiaoPhase currentPhase() const { return currentPhase_; }

private:
    const ZhiJiaoEnvData* envData_;
    ZhiJiaoPhase currentPhase_ = ZhiJiaoPhase::Invalid;
};

}  // namespace vesk
