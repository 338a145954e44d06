#pragma once
/// The turn-around (259) as a lesson: its arrow round the west junction shows in the demonstration and in practice.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/turn_around/turn_around_examiner.h"

namespace vesk {

/// Where the turn-around's arrow lies: in the westbound inner lane just before the west junction's stop line.
struct TurnAroundMark {
    static constexpr std::string_view key = "turnaround_turn";
    static constexpr float x = -258.08f, y = 0.01f, z = 216.56f, yaw = -90;
};

using TurnAroundEducation = MarkedPart<K3Education, TurnAroundMark>;
using TurnAroundExercise = MarkedPart<K3ItemPart<K3Exercise, TurnAroundExaminer>, TurnAroundMark>;
using TurnAroundExam = K3ItemPart<K3Exam, TurnAroundExaminer>;

using TurnAround = K3ItemLesson<LessonType::TurnAround, TurnAroundEducation, TurnAroundExercise, TurnAroundExam>;

}  // namespace vesk
