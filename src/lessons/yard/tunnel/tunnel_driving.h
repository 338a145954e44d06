#pragma once
/// Tunnel driving (lesson 211): straight through a tunnel with the headlight switched on and the horn sounded before
/// the entrance, and the headlight off and the horn again before the exit.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class TunnelDrivingPhase : std::int32_t { Begin = 0, InTunnel = 1, OutTunnel = 2, Finish = 3, Invalid = 4 };

/// On the road, the front past the entrance, the front past the exit, the tail 2 m beyond it.
class TunnelDrivingPhaseDetection : public YardPhaseDetection<TunnelDrivingEnvData, TunnelDrivingPhase> {
public:
    static constexpr float kFinishBeyondExit = 2;  ///< m of the tail past the exit

    /// The item takes no stops, so the stop timer is not heard.
    TunnelDrivingPhaseDetection(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData,
                                StopTimingComponent* stopTimingComponent = nullptr)
        : YardPhaseDetection(vehicle, envData, stopTimingComponent, "TunnelDriving Phase: {}") {}

    void Update() override;
};

/// The headlight at each portal, and a horn press before each since the last check.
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

/// The item shows no marks of its own; it only clears the manager's at each restart.
class TunnelDrivingIndicator : public YardIndicatorChooser<TunnelDrivingEnvData> {
public:
    using YardIndicatorChooser::YardIndicatorChooser;
    void SetPhase(TunnelDrivingPhase) {}
};

struct TunnelDrivingItem {
    using Env = TunnelDrivingEnvData;
    using Phase = TunnelDrivingPhase;
    using Detection = TunnelDrivingPhaseDetection;
    using Examer = TunnelDrivingExamer;
    using Indicator = TunnelDrivingIndicator;
    static constexpr LessonType kLesson = LessonType::TunnelDriving;
    static constexpr bool kItemTimer = false;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.Tunnel(licence); }
};

using TunnelDrivingEducation = YardItemEducation<TunnelDrivingItem>;
using TunnelDrivingExercise = YardItemExercise<TunnelDrivingItem>;
using TunnelDrivingExam = YardItemExam<TunnelDrivingItem>;

class TunnelDriving : public YardItemLesson<TunnelDrivingItem> {
public:
    using YardItemLesson::YardItemLesson;
    void CreateUIConfig() override;

protected:
    void OnCreated() override;
    /// The record's own start, with no offset.
    SpawnPoint localSpawn(const TunnelDrivingEnvData& at) override { return at.spawnPoint; }
};

}  // namespace vesk
