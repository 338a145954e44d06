#pragma once
/// The reverse-parking examiner: the stops at both control lines with both front wheels past them, the body inside
/// the garage at each reversal's stop, no other stop of 2 s, no wheel on a boundary line until the car leaves, the
/// right direction for the gear, and the whole item within 210 s of the first reverse gear.

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/daoche/dao_che_phase_detection.h"

namespace vesk {

class DaoCheExamer : public K2Examer {
public:
    static constexpr float kItemTime = 210;        ///< s from the first reverse gear
    static constexpr float kMovedFromStop = 1.0f;  ///< m the front must move before a stop in a stop phase counts

    DaoCheExamer(VehicleInterface* vehicle, const DaoCheEnvData* envData, StopTimingComponent* stopTimingComponent,
                 ExamTimer* examTimer, bool isExam);

    void Release() override;
    void ReStart() override;
    void SetEnvData(const DaoCheEnvData* envData) { envData_ = envData; }
    void SetPhase(DaoChePhase phase);
    DaoChePhase currentPhase() const { return currentPhase_; }
    ExamTimer* examTimer() const { return examTimer_; }

    void OnStopped(float seconds, int stopId) override;
    void OnThrottlePressed(bool pressed) override;
    void OnGearChanged(GearEnum gear) override;
    void OnWheelHitEdge(WheelType wheel) override;
    void OnExamTimeUp(float countTime);

private:
    Vec3 local(VehicleInterface::Point point) const;
    bool bodyInGarage() const;

    Vec3 stoppedPosition_{0};
    const DaoCheEnvData* envData_;
    DaoChePhase currentPhase_ = DaoChePhase::Invalid;
    ExamTimer* examTimer_;
    Connection timeUp_;
};

}  // namespace vesk
