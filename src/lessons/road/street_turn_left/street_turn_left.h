#pragma once
/// The left turn (260) as a lesson: its arrow round the main junction shows in the demonstration and in practice,
/// and its examiner hears the junction's light.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/street_turn_left/street_turn_left_examiner.h"

namespace vesk {

/// Where the left turn's arrow lies: at the inner lane before the main junction's stop line, heading north.
struct StreetTurnLeftMark {
    static constexpr std::string_view key = "streetturnleft_turn";
    static constexpr float x = 1.83f, y = 0.01f, z = 200.07f, yaw = 0;
};

using StreetTurnLeftEducation = MarkedPart<K3Education, StreetTurnLeftMark>;
using StreetTurnLeftExercise = MarkedPart<K3LightPart<K3Exercise, StreetTurnLeftExaminer>, StreetTurnLeftMark>;
using StreetTurnLeftExam = K3LightPart<K3Exam, StreetTurnLeftExaminer>;

using StreetTurnLeft =
    K3ItemLesson<LessonType::StreetTurnLeft, StreetTurnLeftEducation, StreetTurnLeftExercise, StreetTurnLeftExam>;

}  // namespace vesk
