#pragma once
/// The tunnel examiner: the headlight at each portal, and a horn press before each since the last check.

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/tunnel/tunnel_driving_phase_detection.h"

namespace vesk {

class TunnelDrivingExamer : public K2Examer {
public:
    /// The item has no count-down, so `examTimer` is not used.
    TunnelDrivingExamer(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData,
                        StopTimingComponent* stopTimingComponent, ExamTimer* examTimer, bool isExam);

    void Release() override;
    void Reset() override;
    void ReStart() override;
    void SetEnvData(const TunnelDrivingEnvData* envData) { envData_ = envData; }
    void SetPhase(TunnelDrivingPhase phase);
    void OnHornPressed() { isPressedHorn_ = true; }
    bool isPressedHorn() const { return isPressedHorn_; }

private:
    const TunnelDrivingEnvData* envData_;
    bool isPressedHorn_ = false;
    Connection horn_;
};

}  // namespace vesk
