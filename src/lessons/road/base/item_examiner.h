#pragma once
/// What the road items' examiners share: the item's place on the road map and its checklist, the started, checked
/// and finished states, the looks and the foot brake counted between the start and the check, the time spent above
/// the speed limit and the last traffic-light state the lesson passed on. Each item adds its own zone rules and its
/// check.

#include "engine/core/math.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/traffic_light_state.h"
#include "lessons/framework/steps/k3_exam_steps.h"
#include "lessons/road/base/k3_examer.h"
#include "lessons/road/network/road_data.h"

namespace vesk {

class ItemExaminer : public K3Examer {
public:
    /// Which head turns the item counts.
    enum Looks : int { LeftOnly = 1, RightOnly = 2, BothWays = 3 };

    ItemExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam, LessonType lesson, Looks looks);

    /// The light the car's zone belongs to; the lesson passes it on entering the zone and at each change.
    void SetTrafficLightState(TrafficLightState state) { trafficLightState_ = state; }
    /// Finishes the item as it stands.
    void SetFinish() { finish(); }

    bool isStarted() const { return isStarted_; }
    bool isChecked() const { return isChecked_; }
    bool isFinish() const { return isFinish_; }
    bool lookedLeft() const { return lookedLeft_; }
    bool lookedRight() const { return lookedRight_; }
    float timeSpeedOver30km() const { return timeSpeedOver30km_; }
    TrafficLightState trafficLightState() const { return trafficLightState_; }

protected:
    /// The item's steps, in the order the checklist shows them.
    virtual K3StepTable GetCheckSteps() const = 0;
    /// Started and not yet checked: the span in which looks, brake and signal count.
    bool counting() const { return isStarted_ && !isChecked_ && !isFinish_; }

    /// Adds the frame's time when the car runs above the speed limit.
    void countSpeed();
    /// Marks the item started and lists its steps.
    void start();
    /// Marks the item finished and reports it, once.
    void finish();
    /// Raises a fault with its step marked wrong first (no step for `K3ExamSteps::Invalid`).
    void fail(K3ExamSteps step, K3KouFen code);
    /// Every state and count back to its start.
    void resetItem();

    virtual void OnLookLeft();
    virtual void OnLookRight();

    const RoadData* envData_;
    LessonType lesson_;
    bool isStarted_ = false;
    bool isFinish_ = false;
    bool isChecked_ = false;
    float timeSpeedOver30km_ = 0;  ///< s
    bool lookedLeft_ = false;
    bool lookedRight_ = false;
    bool isSlowdown_ = false;
    TrafficLightState trafficLightState_ = TrafficLightState::Invalid;
};

}  // namespace vesk
