#pragma once
/// The single-side bridge (218), a large-vehicle item: two narrow raised decks one after the other, the first under
/// the left wheels and the second under the right, each reached and left over a ramp. The wheels of that side must
/// stay up from end to end.

#include <cstdint>
#include <functional>

#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class SingleSideBridgePhase : std::int32_t {
    Begin = 0,
    FirstBridge = 1,
    SecondBridge = 2,
    Finish = 3,
    Invalid = 4
};

class SingleSideBridgePhaseDetection : public YardPhaseDetection<SingleSideBridgeEnvData, SingleSideBridgePhase> {
public:
    SingleSideBridgePhaseDetection(VehicleInterface* vehicle, const SingleSideBridgeEnvData* envData,
                                   StopTimingComponent* stopTimer);

    void Update() override;
};

class SingleSideBridgeExaminer : public K2Examer {
public:
    /// Invalid: not judged yet.
    enum class WheelStatus : std::int32_t { NotOnBridge = 0, OnBridge = 1, Dropped = 2, Invalid = 3 };
    static constexpr float kUnjudgedEnds = 0.2f;  ///< m at each end of a deck

    SingleSideBridgeExaminer(VehicleInterface* vehicle, const SingleSideBridgeEnvData* envData,
                             StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio* table);

    void Update() override;
    void Release() override;
    void Reset() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override;
    void SetPhase(SingleSideBridgePhase phase);
    void SetEnvData(const SingleSideBridgeEnvData* envData);

    SingleSideBridgePhase currentPhase() const { return currentPhase_; }
    float normalWheelY() const { return normalWheelY_; }
    WheelStatus firstBridgeFrontWheelStatus() const { return firstBridgeFrontWheelStatus_; }
    WheelStatus fristBridgeBackWheelStatus() const { return fristBridgeBackWheelStatus_; }
    WheelStatus secondBridgeFrontWheelStatus() const { return secondBridgeFrontWheelStatus_; }
    WheelStatus secondBridgeBackWheelStatus() const { return secondBridgeBackWheelStatus_; }

private:
    void resetStatuses();
    /// Judges one wheel of the bridge's side against its deck.
    void updateWheelStatus(float wheelY, float wheelLocalZ, Vec2 bridgeStartEndZ, WheelStatus& wheelStatus);

    const SingleSideBridgeEnvData* envData_;
    SingleSideBridgePhase currentPhase_ = SingleSideBridgePhase::Invalid;
    float normalWheelY_ = 0;  ///< m, world height of the front-left wheel on level ground
    WheelStatus firstBridgeFrontWheelStatus_ = WheelStatus::Invalid;
    WheelStatus fristBridgeBackWheelStatus_ = WheelStatus::Invalid;
    WheelStatus secondBridgeFrontWheelStatus_ = WheelStatus::Invalid;
    WheelStatus secondBridgeBackWheelStatus_ = WheelStatus::Invalid;
    Vec2 firstBridgeZ_{0.0f}, secondBridgeZ_{0.0f};  ///< start and end z of each deck in the area frame
};

}  // namespace vesk
