#pragma once
/// The sharp bend (217), a large-vehicle item: a straight approach along +x, a left curve of 135 degrees, a short
/// diagonal, a right curve back to +x and a straight, driven without touching a line or standing still. Before the
/// second curve the examiner warns of it.

#include <cstdint>
#include <functional>
#include <limits>

#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

/// Begin is never entered.
enum class SharpBendPhase : std::int32_t {
    Begin = 0,
    In = 1,
    ToEnterFirstCircle = 2,
    FirstCircle = 3,
    ToEnterSecondCircle = 4,
    SecondCircle = 5,
    Finish = 6,
    Invalid = 7,
};

class SharpBendPhaseDetection : public YardPhaseDetection<SharpBendEnvData, SharpBendPhase> {
public:
    SharpBendPhaseDetection(VehicleInterface* vehicle, const SharpBendEnvData* envData, StopTimingComponent* stopTimer);

    void Update() override;
    /// Also works the thresholds out again.
    void SetEnvData(const SharpBendEnvData* envData) override;

    // Thresholds in the area frame, m; the largest float until worked out.
    float firstCircleEndZ = std::numeric_limits<float>::max();
    float secondCircleStartZ = std::numeric_limits<float>::max();
    float secondCircleEndX = std::numeric_limits<float>::max();

private:
    void preCalculateParameters();
};

class SharpBendExaminer : public K2Examer {
public:
    SharpBendExaminer(VehicleInterface* vehicle, const SharpBendEnvData* envData, StopTimingComponent* stopTimer,
                      bool isExam, const K2ExamTextAudio* k2ExamTextAudio);

    void Release() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override;
    void SetPhase(SharpBendPhase phase);
    void SetEnvData(const SharpBendEnvData* envData) { envData_ = envData; }
    SharpBendPhase currentPhase() const { return currentPhase_; }

private:
    const SharpBendEnvData* envData_;
    SharpBendPhase currentPhase_ = SharpBendPhase::Invalid;
    const K2ExamTextAudio* k2ExamTextAudio_;
};

}  // namespace vesk
