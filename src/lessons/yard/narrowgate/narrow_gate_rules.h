#pragma once
/// The narrow gate (222), a large-vehicle item: three width-limit gates along a straight road, the first and the
/// third on the right half (local x >= 0), the second on the left, woven through without a touch or a stop.

#include <cstdint>
#include <functional>

#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class NarrowGatePhase : std::int32_t {
    Begin = 0,
    FirstGate = 1,
    SecondGate = 2,
    ThirdGate = 3,
    Finish = 4,
    Invalid = 5,
};

class NarrowGatePhaseDetection : public YardPhaseDetection<NarrowGateEnvData, NarrowGatePhase> {
public:
    NarrowGatePhaseDetection(VehicleInterface* vehicle, const NarrowGateEnvData* envData,
                             StopTimingComponent* stopTimer);

    void Update() override;
};

/// Judges the half of the road the front is on as it reaches each gate line, and standing 2 s.
class NarrowGateExaminer : public K2Examer {
public:
    NarrowGateExaminer(VehicleInterface* vehicle, const NarrowGateEnvData* envData, StopTimingComponent* stopTimer,
                       bool isExam, const K2ExamTextAudio* table);

    void Release() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override;
    void SetPhase(NarrowGatePhase phase);
    void SetEnvData(const NarrowGateEnvData* envData) { envData_ = envData; }
    NarrowGatePhase currentPhase() const { return currentPhase_; }

private:
    const NarrowGateEnvData* envData_;
    NarrowGatePhase currentPhase_ = NarrowGatePhase::Invalid;
};

}  // namespace vesk
