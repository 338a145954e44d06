#pragma once
/// The right turn (257) as a lesson: its arrow round the corner shows in the demonstration and in practice; the
/// light is not judged.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/street_turn_right/street_turn_right_examiner.h"

namespace vesk {

/// Where the right turn's arrow lies: at the eastbound outer lane's stop line before the main junction.
struct StreetTurnRightMark {
    static constexpr std::string_view key = "streetturnright_turn";
    static constexpr float x = -12.19f, y = 0.01f, z = 208.96f, yaw = 90;
};

using StreetTurnRightEducation = MarkedPart<K3Education, StreetTurnRightMark>;
using StreetTurnRightExercise = MarkedPart<K3ItemPart<K3Exercise, StreetTurnRightExaminer>, StreetTurnRightMark>;
using StreetTurnRightExam = K3ItemPart<K3Exam, StreetTurnRightExaminer>;

using StreetTurnRight =
    K3ItemLesson<LessonType::StreetTurnRight, StreetTurnRightEducation, StreetTurnRightExercise, StreetTurnRightExam>;

}  // namespace vesk
