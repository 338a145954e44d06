#pragma once
/// The highway (219), a large-vehicle item: the length of a straight fast road without standing still.

#include <cstdint>
#include <functional>

#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class HighwayPhase : std::int32_t { Begin = 0, Finish = 1, Invalid = 2 };

class HighwayPhaseDetection : public YardPhaseDetection<HighwayEnvData, HighwayPhase> {
public:
    HighwayPhaseDetection(VehicleInterface* vehicle, const HighwayEnvData* envData, StopTimingComponent* stopTimer);

    void Update() override;
};

/// Standing 2 s on the road costs points; the base judges lines and poles.
class HighwayExaminer : public K2Examer {
public:
    HighwayExaminer(VehicleInterface* vehicle, const HighwayEnvData* envData, StopTimingComponent* stopTimer,
                    bool isExam, const K2ExamTextAudio* table);

    void Release() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override;
    void SetPhase(HighwayPhase phase);
    void SetEnvData(const HighwayEnvData* envData) { envData_ = envData; }
    HighwayPhase currentPhase() const { return currentPhase_; }

private:
    const HighwayEnvData* envData_;
    HighwayPhase currentPhase_ = HighwayPhase::Invalid;
};

}  // namespace vesk
