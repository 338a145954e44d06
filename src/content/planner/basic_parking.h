#pragma once
/// The six basic parking demonstrations as a demonstrator drives them, worked out from the car park's records: along
/// the aisle past the bay, then back into it, at full lock and straight (a garage or a 60-degree bay), or in an S of
/// two equal arcs (a parallel bay). Each plan starts at the lesson's spawn point and ends with the car at rest in
/// the middle of its bay, straight to it. Poses are in the bay's own area frame.

#include <array>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"
#include "foundation/data/lesson_type.h"

namespace vesk::planner {

/// The bay's corners in its area frame: front left, front right, back right, back left (the front edge is its
/// opening).
std::array<Vec2, 4> basicParkingBay(LessonType lesson, const BasicPracticeEnvData& areas);

/// Plans basic parking lesson `lesson` (100 to 105) from `start` (area frame). Throws `std::runtime_error` when the
/// bay cannot be reached so from there.
Plan planBasicParking(LessonType lesson, const BasicPracticeEnvData& areas, const SpawnPoint& start,
                      const CarShape& car);

}  // namespace vesk::planner
