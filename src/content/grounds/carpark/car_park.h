#pragma once
/// The car park of basic parking practice, built from its six area records: one aisle with garages, parallel bays
/// and 60-degree bays on either side, painted and paved, cars parked in most bays beside the six that are practised
/// in, and lawns, trees and lamp posts round it. Each practised bay has its own highlight under "LessonOnlyObjects",
/// which the lesson shows for itself alone.

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "foundation/data/env_data.h"

namespace vesk::content {

/// A bay of the car park, its corners in the world (front left, front right, back right, back left).
struct CarParkBay {
    std::array<Vec3, 4> corners;
    bool practised = false;  ///< one of the six lessons' own; left free
    bool occupied = false;   ///< a parked car stands in it
};

struct CarPark {
    std::vector<CarParkBay> bays;
    /// The names of the children of "LessonOnlyObjects", one for each lesson.
    BasicPracticeLessonOnlyData lessonOnly;
};

/// Fills `scene` with "Environment" (ground, paving, paint, bays, parked cars, scenery, "SpawnPoints"),
/// "LessonOnlyObjects" and "Lighting".
CarPark buildCarPark(scene::Scene& scene, const BasicPracticeEnvData& areas);

}  // namespace vesk::content
