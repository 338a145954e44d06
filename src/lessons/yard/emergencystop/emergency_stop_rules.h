#pragma once
/// The emergency stop (214), a large-vehicle item: along a straight road, an obstacle is announced once the front
/// is 40 % of the way along; within 5 s the car must stand and the hazard lights be on, then it drives to the end.

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class EmergencyStopPhase : std::int32_t { Begin = 0, Obstacle = 1, Finish = 2, Invalid = 3 };

class EmergencyStopPhaseDetection : public YardPhaseDetection<EmergencyStopEnvData, EmergencyStopPhase> {
public:
    static constexpr float kObstacleAt = 0.4f;  ///< of the road's length, for the front
    static constexpr float kFinishPast = 0.5f;  ///< m of the back beyond the road's end

    EmergencyStopPhaseDetection(VehicleInterface* vehicle, const EmergencyStopEnvData* envData,
                                StopTimingComponent* stopTimer);

    void Update() override;
};

/// The stop and the hazard lights are each checked 5 s after the announcement. The two counts run in the examiner's
/// own update, so a paused lesson stops them, and the lights already on when the examiner is made count as on.
class EmergencyStopExaminer : public K2Examer {
public:
    static constexpr float TimeForCheck = 5.0f;  ///< s

    EmergencyStopExaminer(VehicleInterface* vehicle, const EmergencyStopEnvData* envData,
                          StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio* k2ExamTextAudio);
    ~EmergencyStopExaminer() override;

    void Update() override;
    void Release() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override;
    void SetPhase(EmergencyStopPhase phase);
    void SetEnvData(const EmergencyStopEnvData* envData) { envData_ = envData; }

    EmergencyStopPhase currentPhase() const { return currentPhase_; }
    bool isObstacleStopped() const { return isObstacleStopped_; }
    bool isEmergencyLightOpened() const { return isEmergencyLightOpened_; }
    /// Whether each check is still pending.
    bool checkingStop() const { return stopCheckLeft_ > 0; }
    bool checkingEmergencyLight() const { return lightCheckLeft_ > 0; }

private:
    void onEmergencyLightStateChanged(bool opened);
    void stopCheckIfStopped() { stopCheckLeft_ = 0; }
    void stopCheckIfEmergencyLightOpened() { lightCheckLeft_ = 0; }

    const EmergencyStopEnvData* envData_;
    EmergencyStopPhase currentPhase_ = EmergencyStopPhase::Invalid;
    const K2ExamTextAudio* k2ExamTextAudio_;
    bool isObstacleStopped_ = false;
    bool isEmergencyLightOpened_ = false;
    float stopCheckLeft_ = 0;   ///< s until the stop check; 0 when none is pending
    float lightCheckLeft_ = 0;  ///< s until the hazard-light check
    Connection light_;
};

}  // namespace vesk
