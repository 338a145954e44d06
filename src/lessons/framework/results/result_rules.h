#pragma once
/// How a finished run is worded and what it offers next: the headline, the mode's name, the next-step button, and
/// the learner's new proficiency for the lesson.

#include <optional>
#include <string>

#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "lessons/framework/results/lesson_finish_info.h"

namespace vesk {

struct ResultRules {
    static constexpr int kPerfect = 100;  ///< points
    static constexpr int kPass = 80;      ///< points
    static constexpr int kAlmost = 70;    ///< points
    static constexpr int kProficiencyStep = 10;
    static constexpr int kExamPerfectProficiency = 90;
    static constexpr int kExerciseLimit = 90;
    static constexpr int kExerciseFloor = 40;  ///< below it a perfect exercise sets `kExerciseRestart`
    static constexpr int kExerciseRestart = 50;
    static constexpr int kEducationLimit = 50;
    static constexpr int kMaxProficiency = 100;

    /// "教学完成" after a demonstration; "完美通过", "通过", "就差一点哦" or "加油" by the points otherwise.
    static std::string Title(LessonMode mode, int score);
    /// "教学模式", "练习模式" or "考试模式"; any other value reads as practice.
    static std::string ModeText(LessonMode mode);
    /// The whole yard and road tests, whose runs go on after the result.
    static bool IsWholeTest(LessonType lesson);
    /// The third button. A perfect run with no next step for its chapter and mode gets a hidden button.
    static BottomButtonInfo NextStep(int score, LessonType lesson, Chapter chapter, LessonMode mode);
    /// The three bottom buttons of a finished run.
    static BottomButtonInfos Buttons(int score, LessonType lesson, Chapter chapter, LessonMode mode);
    /// The proficiency after a run that scored `score`, or none when it stays as it is.
    static std::optional<int> ProficiencyAfter(LessonMode mode, int score, int current);
};

}  // namespace vesk
