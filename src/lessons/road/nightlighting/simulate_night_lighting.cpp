/*
 * Sets up the night-lighting item and, once created, makes its own area the current one if the
 * scene supplies area data.
 */
#include "lessons/road/nightlighting/simulate_night_lighting.h"

namespace vesk {

SimulateNightLighting::SimulateNightLighting(const LaunchData& launchData)
    : K3Item(launchData, LessonType::LightSimulate) {}

void SimulateNightLighting::OnCreated() {
    K3::OnCreated();
    if (const auto* areas = envData()) {
        simulateNightLightingEnvData = &areas->simulateNightLighting;
        curEnv = simulateNightLightingEnvData;
    }
}

}  // namespace vesk
