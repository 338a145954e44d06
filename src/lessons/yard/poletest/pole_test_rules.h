#pragma once
/// The pole test (221), a large-vehicle item: two garages, A and B, side by side beside a lane. The car backs into
/// A, works across towards B with forward and backward moves, drives forward, backs into B and drives out past the
/// end line. The item follows the gear changes and stops; the examiner has no rule beyond lines and poles.

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class PoleTestGarage : std::int32_t { A = 0, B = 1 };

enum class PoleTestPhase : std::int32_t {
    Begin = 0,
    BackingToA = 1,
    InA = 2,
    MovingToB = 3,
    MovedToB = 4,
    OutingFromA = 5,
    BackingToB = 6,
    InB = 7,
    OutingFromB = 8,
    Finish = 9,
    Invalid = 10,
};

struct PoleTestUtils {
    /// Whether all four wheels stand inside the garage's outline (an edge counts as inside).
    static bool WheelsInPark(VehicleInterface& vehicle, const PoleTestEnvData& env, PoleTestGarage garage);
    /// x of the start and end lines in the area frame, m.
    static float StartLineX(const PoleTestEnvData& env) { return env.garageStartEndDistance + env.garageWidth / 2; }
    static float EndLineX(const PoleTestEnvData& env) { return -(env.garageWidth / 2 + env.garageStartEndDistance); }
};

class PoleTestPhaseDetection : public YardPhaseDetection<PoleTestEnvData, PoleTestPhase> {
public:
    PoleTestPhaseDetection(VehicleInterface* vehicle, const PoleTestEnvData* envData, StopTimingComponent* stopTimer);

    void Update() override;
    /// Phase Invalid and the count of shifts into reverse cleared; serves restart and reset alike.
    void Reset() override;
    /// Also stops hearing the gear.
    void Release() override;
    int movingBackGearCount() const { return movingBackGearCount_; }

    void OnGearChanged(GearEnum gear);
    void OnStopped(float seconds, int id) override;

private:
    int movingBackGearCount_ = 0;
    Connection gear_;
};

class PoleTestExaminer : public K2Examer {
public:
    PoleTestExaminer(VehicleInterface* vehicle, const PoleTestEnvData* envData, StopTimingComponent* stopTimer,
                     bool isExam, const K2ExamTextAudio* table);

    void Release() override;
    void ReStart() override;
    void OnStopped(float stoppedTime, int id) override { K2Examer::OnStopped(stoppedTime, id); }
    void SetPhase(PoleTestPhase phase);
    void SetEnvData(const PoleTestEnvData* envData) { envData_ = envData; }
    PoleTestPhase currentPhase() const { return currentPhase_; }

private:
    const PoleTestEnvData* envData_;
    PoleTestPhase currentPhase_ = PoleTestPhase::Invalid;
};

}  // namespace vesk
