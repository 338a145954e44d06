#pragma once
/// Base of every road examiner: it hears the driver-input bus (throttle, foot brake, gear) and reports faults as
/// road deduction codes, each worth 100 points, and the end of the item. Each item adds its own steps and rules,
/// and releases the further subscriptions it makes.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/kou_fen.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/vehicle_enums.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "lessons/framework/steps/k3_exam_steps.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

class K3Examer {
public:
    static constexpr float SpeedLimit = 40.0f;  ///< km/h; the items count the time spent faster
    static constexpr int kPoints = 100;         ///< what every road fault costs

    K3Examer(VehicleInterface* vehicle, StopTimingComponent* stopTimingComponent, bool isExam);
    virtual ~K3Examer();
    K3Examer(const K3Examer&) = delete;
    K3Examer& operator=(const K3Examer&) = delete;

    virtual void Update() {}
    virtual void Release();
    virtual void ReStart() {}
    /// (seconds stopped, stop id)
    virtual void OnStopped(float, int) {}
    /// On each press and each release.
    virtual void OnThrottlePressed(bool) {}
    virtual void OnBreakPressed(bool) {}
    virtual void OnGearChanged(GearEnum) {}
    virtual void OnWheelHitEdge(WheelType) {}

    bool isExam() const { return isExam_; }
    /// Released by its part: it reports nothing more.
    bool released() const { return released_; }
    VehicleInterface* vehicle() const { return vehicle_; }

    std::function<void(K3KouFen, int)> kouFenCallback;
    /// The end of the item.
    std::function<void()> finishCallback;

protected:
    /// Passes a fault on when someone listens.
    void KouFen(K3KouFen code);
    /// Tells the owner the item has ended. The owner may release this examiner meanwhile: call it last.
    void Finish();
    /// Shows the item's checklist under the catalogue's title of `lesson`.
    static void ShowSteps(LessonType lesson, K3StepTable steps);
    static void SetStep(K3ExamSteps step, bool ok);
    /// The front and back points of the car, in the world; the origin when the car has none.
    Vec3 frontPos() const;
    Vec3 backPos() const;
    Vec3 rightPos() const;
    float speed() const;

    /// The item's own subscriptions, dropped on release.
    Connections listens_;

    VehicleInterface* vehicle_;
    StopTimingComponent* stopTimingComponent_;

private:
    Connection stopped_;
    Connections bus_;
    bool isExam_ = false;
    bool released_ = false;
};

}  // namespace vesk
