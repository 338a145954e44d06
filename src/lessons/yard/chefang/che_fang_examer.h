#pragma once
/// The side-parking examiner: no wheel on a line of the bay or lane, both front wheels past the stop line at the
/// first stop, the body inside the bay at the parking stop, the forward gear and the left signal as the car leaves,
/// no other stop of 2 s, and 90 s from the reverse gear at the stop line to the end.

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/chefang/che_fang_phase_detection.h"

namespace vesk {

class CheFangExamer : public K2Examer {
public:
    static constexpr float kItemTime = 90;         ///< s from the reverse gear at the stop line
    static constexpr float kMovedFromStop = 1.0f;  ///< m the front must move before a stop in a stop phase counts

    CheFangExamer(VehicleInterface* vehicle, const CheFangEnvData* envData, StopTimingComponent* stopTimingComponent,
                  ExamTimer* examTimer, bool isExam);

    void Release() override;
    /// Both clear the leaving check, so that a fresh run is judged again as it leaves the bay.
    void Reset() override;
    void ReStart() override;
    void SetEnvData(const CheFangEnvData* envData) { envData_ = envData; }
    void SetPhase(CheFangPhase phase);
    CheFangPhase currentPhase() const { return currentPhase_; }
    bool outParkChecked() const { return outParkChecked_; }

    void OnStopped(float seconds, int stopId) override;
    void OnThrottlePressed(bool pressed) override;
    void OnGearChanged(GearEnum gear) override;
    void OnWheelHitEdge(WheelType wheel) override;
    void OnTimeup(float countTime);

private:
    Vec3 world(VehicleInterface::Point point) const { return point ? point->position() : Vec3(0); }
    bool bodyInBay() const;

    Vec3 stoppedPosition_{0};
    bool outParkChecked_ = false;
    const CheFangEnvData* envData_;
    CheFangPhase currentPhase_ = CheFangPhase::Invalid;
    ExamTimer* examTimer_;
    Connection timeUp_;
};

}  // namespace vesk
