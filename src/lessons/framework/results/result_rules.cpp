/*
 * Holds the result rules as functions without state: the same score, lesson, chapter and mode give
 * the same texts, buttons and proficiency. Buttons relies on NextStep for its third slot, and both
 * use IsWholeTest to offer going on. ProficiencyAfter returns a value for the caller to store and
 * saves nothing itself.
 */
#include "lessons/framework/results/result_rules.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace vesk {

using Element = LessonFinishElementType;

std::string ResultRules::Title(LessonMode mode, int score) {
    if (mode == LessonMode::Education) return "教学完成";
    // The thresholds run downwards and the first match wins: 100 is perfect, 85 a pass, 75 almost,
    // and 69 falls through.
    if (score >= kPerfect) return "完美通过";
    if (score >= kPass) return "通过";
    if (score >= kAlmost) return "就差一点哦";
    return "加油";
}

std::string ResultRules::ModeText(LessonMode mode) {
    switch (mode) {
        case LessonMode::Education: return "教学模式";
        case LessonMode::Exam: return "考试模式";
        default: return "练习模式";
    }
}

bool ResultRules::IsWholeTest(LessonType lesson) {
    return lesson == LessonType::WuXiang || lesson == LessonType::K2RealEnv || lesson == LessonType::K3Exam ||
           lesson == LessonType::K3RealEnv;
}

BottomButtonInfo ResultRules::NextStep(int score, LessonType lesson, Chapter chapter, LessonMode mode) {
    BottomButtonInfo next;
    auto offer = [&next](const char* text, Element element) {
        next.Set(true, ui::Attitude::Positive, text, static_cast<int>(element));
        return next;
    };
    // The score is checked before chapter and mode, so a passed exam with 90 points still offers
    // another try, or going on in a whole test.
    if (score < kPerfect)
        return IsWholeTest(lesson) ? offer("继续", Element::Continue) : offer("再练一次", Element::PlayAgain);
    switch (chapter) {
        case Chapter::K2:
        case Chapter::K3:
            if (mode == LessonMode::Education) return offer("开始练习", Element::StartExercise);
            if (mode == LessonMode::Exercise) return offer("开始考试", Element::StartExam);
            if (mode == LessonMode::Exam) return offer("再练一次", Element::PlayAgain);
            // Leaving the switch means that this chapter has no next step for the mode, and the
            // button below is hidden.
            break;
        case Chapter::BasicPractice:
        case Chapter::AdvancedPractice:
            if (mode == LessonMode::Education) return offer("开始练习", Element::StartExercise);
            if (mode == LessonMode::Exercise) return offer("再练一次", Element::PlayAgain);
            break;
        case Chapter::B2K2:
        case Chapter::B2K3:
            if (mode == LessonMode::Exercise) return offer("开始考试", Element::StartExam);
            if (mode == LessonMode::Exam) return offer("再练一次", Element::PlayAgain);
            break;
        default: log::error("Unprocessed case {}", enumName(chapter)); break;
    }
    // Nothing to offer: a button without an action is not shown.
    next.Set(false, ui::Attitude::Positive, {}, -1);
    return next;
}

// A perfect K2 demonstration gets exit, watch again and start practice. In the other modes the
// middle button is filled but hidden, unless the lesson is a whole test.
BottomButtonInfos ResultRules::Buttons(int score, LessonType lesson, Chapter chapter, LessonMode mode) {
    BottomButtonInfos buttons{};
    buttons[0].Set(true, ui::Attitude::Negative, "退出", static_cast<int>(Element::Exit));
    if (IsWholeTest(lesson))
        buttons[1].Set(true, ui::Attitude::Positive, "继续", static_cast<int>(Element::Continue));
    else
        buttons[1].Set(mode == LessonMode::Education, ui::Attitude::Positive, "再次观看",
                       static_cast<int>(Element::PlayAgain));
    buttons[2] = NextStep(score, lesson, chapter, mode);
    return buttons;
}

std::optional<int> ResultRules::ProficiencyAfter(LessonMode mode, int score, int current) {
    auto clamp = [](int value) { return std::clamp(value, 0, kMaxProficiency); };
    auto addBelow = [&](int limit) -> std::optional<int> {
        // The limit is compared with the old value, not the new one: with a limit of 50, 45
        // becomes 55, and 55 then stays.
        if (current >= limit) return std::nullopt;
        return clamp(current + kProficiencyStep);
    };
    switch (mode) {
        case LessonMode::Exam:
            // A perfect exam lifts the value to at least 90: 30 becomes 90, 85 becomes 95, and 95
            // is capped at 100.
            if (score >= kPerfect) return clamp(std::max(current + kProficiencyStep, kExamPerfectProficiency));
            if (score >= kPass) return addBelow(kMaxProficiency);
            return std::nullopt;
        case LessonMode::Exercise:
            if (score >= kPerfect) {
                if (current >= kExerciseLimit) return std::nullopt;
                // Below 40 the value jumps to 50, so 20 becomes 50; from 40 it grows by 10, so 85
                // becomes 95.
                return current < kExerciseFloor ? kExerciseRestart : clamp(current + kProficiencyStep);
            }
            // A pass short of perfect has no jump: 20 becomes 30.
            if (score >= kPass) return addBelow(kExerciseLimit);
            return std::nullopt;
        // The score plays no part for a demonstration.
        case LessonMode::Education: return addBelow(kEducationLimit);
        default: return std::nullopt;
    }
}

}  // namespace vesk
