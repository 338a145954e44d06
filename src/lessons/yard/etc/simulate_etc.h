#pragma once
/// The toll-gate lesson (212): a yard lesson with no item of its own. It never has a current area, so no mode part
/// is made: nothing is demonstrated or examined, and the car can be driven round the yard until the learner leaves.
/// The lobby does not list it.

#include "lessons/yard/base/k2.h"

namespace vesk {

class SimulateETC : public K2 {
public:
    explicit SimulateETC(const LaunchData& launchData) : K2(launchData, LessonType::SimulateETC, Chapter::K2) {}

    /// The yard has no area for it: the car starts where the whole yard test starts, on the ring road.
    SpawnPoint GetSpawnPoint(int index) override;
};

}  // namespace vesk
