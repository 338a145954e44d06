#pragma once
/// Rain and fog (220), a large-vehicle item: "四灯一刮" (fog lights, hazard lights, width lamps and the wiper) must
/// be on when the front is 2 m into the road, and the car drives to its end.

#include <cstdint>
#include <functional>

#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class RainFogPhase : std::int32_t { Begin = 0, Check = 1, Finish = 2, Invalid = 3 };

class RainFogPhaseDetection : public YardPhaseDetection<RainFogEnvData, RainFogPhase> {
public:
    static constexpr float kCheckAt = 2.0f;  ///< m of the front into the road

    RainFogPhaseDetection(VehicleInterface* vehicle, const RainFogEnvData* envData, StopTimingComponent* stopTimer);

    void Update() override;
};

/// Reads the light state once, at the check; stops are not judged.
class RainFogExaminer : public K2Examer {
public:
    RainFogExaminer(VehicleInterface* vehicle, const RainFogEnvData* envData, StopTimingComponent* stopTimer,
                    bool isExam, const K2ExamTextAudio* table);

    void Release() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override { K2Examer::OnStopped(stoppedTime, id); }
    void SetPhase(RainFogPhase phase);
    void SetEnvData(const RainFogEnvData* envData) { envData_ = envData; }
    RainFogPhase currentPhase() const { return currentPhase_; }

private:
    const RainFogEnvData* envData_;
    RainFogPhase currentPhase_ = RainFogPhase::Invalid;
};

}  // namespace vesk
