#pragma once
/// Driving past a bus stop (lesson 255): inside the item the learner brakes, looks left and right and stays at or
/// below 40 km/h but for a second; all is judged as the car front passes the end, and the run ends once the rear
/// has passed it too.

#include "lessons/road/base/k3_item.h"

namespace vesk {

class BusStationExaminer : public K3Examer {
public:
    static constexpr float kFastTime = 1.0f;  ///< s above the limit that still pass

    BusStationExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Update() override;
    void ReStart() override;
    void OnBreakPressed(bool pressed) override;
    static K3StepTable GetCheckSteps();
    void CheckStatus();
    void SetFinish();

    bool isStarted = false, isFinish = false, isChecked = false;
    float timeSpeedOver30km = 0;  ///< s above the limit
    bool lookedLeft = false, lookedRight = false, isSlowdown = false;

private:
    const RoadData* envData_;
};

using BusStationEducation = K3Education;
using BusStationExercise = K3ItemPart<K3Exercise, BusStationExaminer>;
using BusStationExam = K3ItemPart<K3Exam, BusStationExaminer>;

class BusStation : public K3Item<BusStationEducation, BusStationExercise, BusStationExam> {
public:
    explicit BusStation(const LaunchData& launchData) : K3Item(launchData, LessonType::BusStation) {}
};

}  // namespace vesk
