#pragma once
/// The base of the yard items' phase detections: which phase of its item the car is in, told to whoever listens.

#include <functional>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

/// What the items' phase detections share: the car and area, the phase with its callback, and the stops of the
/// owning part's stop timer (its first list: 0.1 s and 2 s alike) for the items that move on at a stop.
template <class Env, class Phase>
class YardPhaseDetection {
public:
    YardPhaseDetection(VehicleInterface* vehicle, const Env* envData, StopTimingComponent* stopTimingComponent,
                       std::string_view logLine)
        : vehicle_(vehicle), envData_(envData), stopTimingComponent_(stopTimingComponent), logLine_(logLine) {}
    virtual ~YardPhaseDetection() = default;
    YardPhaseDetection(const YardPhaseDetection&) = delete;
    YardPhaseDetection& operator=(const YardPhaseDetection&) = delete;

    virtual void Update() = 0;
    /// Unsubscribes and forgets car, area and callback.
    virtual void Release() {
        stopped_.disconnect();
        stopTimingComponent_ = nullptr;
        vehicle_ = nullptr;
        envData_ = nullptr;
        phaseChangeCallback = nullptr;
    }
    virtual void SetEnvData(const Env* envData) { envData_ = envData; }
    /// Back to before the item.
    virtual void Reset() { phase_ = Phase::Invalid; }
    Phase phase() const { return phase_; }

    std::function<void(Phase)> phaseChangeCallback;

protected:
    void hearStops() {
        if (stopTimingComponent_)
            stopped_ = stopTimingComponent_->stopOverTimeCallback.connect(
                [this](float seconds, int id) { OnStopped(seconds, id); });
    }
    virtual void OnStopped(float, int) {}
    void SwitchToPhase(Phase phase) {
        log::info(fmt::runtime(logLine_), enumName(phase));
        phase_ = phase;
        // A copy: the handler may release this detection.
        invokeSlot(phaseChangeCallback, phase);
    }
    /// A point of the car in the area's frame.
    Vec3 local(VehicleInterface::Point point) const {
        return point && envData_ ? envData_->ToLocalPos(point->position()) : Vec3(0);
    }

    VehicleInterface* vehicle_;
    const Env* envData_;
    Phase phase_ = Phase::Invalid;
    StopTimingComponent* stopTimingComponent_;

private:
    Connection stopped_;
    std::string_view logLine_;
};

}  // namespace vesk
