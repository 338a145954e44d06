#pragma once
/// The night-lighting item in the road scene (lesson 251): nothing is judged on the road; the run ends 30 m along
/// the item's area. Its demonstration plays the lesson's timeline while the car drives the path. The lobby opens
/// lesson 251 in the light simulation instead.

#include "lessons/road/base/area_run_examiner.h"
#include "lessons/road/base/k3_item.h"

namespace vesk {

class SimulateNightLightingExaminer : public AreaRunExaminer {
public:
    SimulateNightLightingExaminer(VehicleInterface* vehicle, const SimulateNightLightingEnvData* envData, bool isExam)
        : AreaRunExaminer(vehicle, envData, isExam) {}
};

using SimulateNightLightingEducation = K3Education;
using SimulateNightLightingExercise =
    K3ItemPart<K3Exercise, SimulateNightLightingExaminer, SimulateNightLightingEnvData>;
using SimulateNightLightingExam = K3ItemPart<K3Exam, SimulateNightLightingExaminer, SimulateNightLightingEnvData>;

class SimulateNightLighting
    : public K3Item<SimulateNightLightingEducation, SimulateNightLightingExercise, SimulateNightLightingExam> {
public:
    explicit SimulateNightLighting(const LaunchData& launchData);

    const SimulateNightLightingEnvData* simulateNightLightingEnvData = nullptr;

protected:
    void OnCreated() override;
    /// The area answers no to every point: the run announces its start as it begins.
    bool InStartZone(Vec3) const override { return true; }
    AssetRef EducationTimeline() const override { return timelineAsset(); }
};

}  // namespace vesk
