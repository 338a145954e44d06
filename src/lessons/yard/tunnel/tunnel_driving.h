#pragma once
/// Tunnel driving (lesson 211): straight through a tunnel with the headlight switched on and the horn sounded before
/// the entrance, and the headlight off and the horn again before the exit.

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/k2_indicator_manager.h"
#include "lessons/yard/base/k2_route_item.h"
#include "lessons/yard/base/yard_item_parts.h"

namespace vesk {

enum class TunnelDrivingPhase : std::int32_t { Begin = 0, InTunnel = 1, OutTunnel = 2, Finish = 3, Invalid = 4 };

/// On the road, the front past the entrance, the front past the exit, the tail 2 m beyond it.
class TunnelDrivingPhaseDetection {
public:
    static constexpr float kFinishBeyondExit = 2;  ///< m of the tail past the exit

    TunnelDrivingPhaseDetection(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData)
        : vehicle_(vehicle), envData_(envData) {}
    TunnelDrivingPhaseDetection(const TunnelDrivingPhaseDetection&) = delete;
    TunnelDrivingPhaseDetection& operator=(const TunnelDrivingPhaseDetection&) = delete;

    void Update();
    void SetEnvData(const TunnelDrivingEnvData* envData) { envData_ = envData; }
    void Reset() { phase_ = TunnelDrivingPhase::Invalid; }
    void ReStart() { phase_ = TunnelDrivingPhase::Invalid; }
    void Release();
    TunnelDrivingPhase phase() const { return phase_; }

    std::function<void(TunnelDrivingPhase)> phaseChangeCallback;

private:
    void switchTo(TunnelDrivingPhase phase);
    float localZ(VehicleInterface::Point point) const;

    VehicleInterface* vehicle_;
    const TunnelDrivingEnvData* envData_;
    TunnelDrivingPhase phase_ = TunnelDrivingPhase::Invalid;
};

/// The headlight at each portal, and a horn press before each since the last check.
class TunnelDrivingExamer : public K2Examer {
public:
    TunnelDrivingExamer(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData,
                        StopTimingComponent* stopTimingComponent, bool isExam);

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
class TunnelDrivingIndicator {
public:
    TunnelDrivingIndicator(K2IndicatorManagerPtr indicatorManager, const TunnelDrivingEnvData* envData)
        : indicatorManager_(std::move(indicatorManager)), envData_(envData) {}
    void SetPhase(TunnelDrivingPhase) {}
    void SetEnvData(const TunnelDrivingEnvData* envData) { envData_ = envData; }
    void Reset() {
        if (indicatorManager_) indicatorManager_->HideAll();
    }
    void Release() {
        if (indicatorManager_) indicatorManager_->Release();
        indicatorManager_.reset();
        envData_ = nullptr;
    }

private:
    K2IndicatorManagerPtr indicatorManager_;
    const TunnelDrivingEnvData* envData_;
};

struct TunnelDrivingItem {
    using Env = TunnelDrivingEnvData;
    using Phase = TunnelDrivingPhase;
    using Detection = TunnelDrivingPhaseDetection;
    using Examer = TunnelDrivingExamer;
    using Indicator = TunnelDrivingIndicator;
    template <class Part>
    static std::unique_ptr<Examer> MakeExamer(Part& part, VeskVehicle* car, const Env* env, bool isExam) {
        return std::make_unique<Examer>(car, env, &part.stopTimer(), isExam);
    }
};

class TunnelDrivingEducation : public YardItemEducation<TunnelDrivingItem> {
public:
    using YardItemEducation::YardItemEducation;
};

class TunnelDrivingExercise : public YardItemExercise<TunnelDrivingItem> {
public:
    using YardItemExercise::YardItemExercise;
};

class TunnelDrivingExam : public YardItemExam<TunnelDrivingItem> {
public:
    using YardItemExam::YardItemExam;
};

class TunnelDriving : public K2RouteItem<TunnelDrivingEnvData> {
public:
    explicit TunnelDriving(const LaunchData& launchData);

    SubLessonPtr CreateEducation(const EnvData* env) override;
    SubLessonPtr CreateExercise(const EnvData* env) override;
    SubLessonPtr CreateExam(const EnvData* env) override;
    void CreateUIConfig() override;

protected:
    void OnCreated() override;
};

}  // namespace vesk
