/*
 * Checks the result screen's rules as plain functions of points, mode, lesson and chapter, with no
 * window or panel behind them. The headline, the next step, the row of buttons and the new
 * proficiency are each computed from arguments alone, so the cases are independent and can run in
 * any order. Button actions travel as integers made from the element enum, with -1 for a button
 * that has none. The last test holds the separate question of what counts as a success, which is
 * stricter in an exam than the headline's pass.
 */
#include "lessons/framework/results/result_rules.h"

#include <gtest/gtest.h>

#include "lessons/framework/lesson_utils.h"

namespace vesk {
namespace {

using E = LessonFinishElementType;

// 80 and 79 sit on either side of the pass mark. A demonstration has no points to judge, so even 0
// gives its own headline.
TEST(ResultRulesTest, TheHeadlineFollowsThePointsAndADemonstrationIsAlwaysComplete) {
    EXPECT_EQ(ResultRules::Title(LessonMode::Exam, 100), "完美通过");
    EXPECT_EQ(ResultRules::Title(LessonMode::Exercise, 85), "通过");
    EXPECT_EQ(ResultRules::Title(LessonMode::Exam, 80), "通过");
    EXPECT_EQ(ResultRules::Title(LessonMode::Exam, 79), "就差一点哦");
    EXPECT_EQ(ResultRules::Title(LessonMode::Exam, 69), "加油");
    EXPECT_EQ(ResultRules::Title(LessonMode::Education, 0), "教学完成");
    EXPECT_EQ(ResultRules::ModeText(LessonMode::Invalid), "练习模式");
}

TEST(ResultRulesTest, TheNextStepDependsOnPointsChapterAndMode) {
    struct Case {
        int score;
        LessonType lesson;
        Chapter chapter;
        LessonMode mode;
        bool visible;
        const char* text;
        // An int and not the enum, because it is compared with metaData and has to hold -1 as
        // well.
        int action;
    };
    // At full marks a K2 lesson moves from demonstration to exercise to exam and then repeats.
    // Basic practice repeats after a perfect exercise and offers no exam. The whole test continues
    // even with 60 points.
    const Case cases[] = {
        {85, LessonType::DaoChe, Chapter::K2, LessonMode::Exercise, true, "再练一次", int(E::PlayAgain)},
        {60, LessonType::WuXiang, Chapter::K2, LessonMode::Exam, true, "继续", int(E::Continue)},
        {100, LessonType::DaoChe, Chapter::K2, LessonMode::Education, true, "开始练习", int(E::StartExercise)},
        {100, LessonType::DaoChe, Chapter::K2, LessonMode::Exercise, true, "开始考试", int(E::StartExam)},
        {100, LessonType::DaoChe, Chapter::K2, LessonMode::Exam, true, "再练一次", int(E::PlayAgain)},
        {100, LessonType::BackParkingRight, Chapter::BasicPractice, LessonMode::Exercise, true, "再练一次",
         int(E::PlayAgain)},
        {100, LessonType::CheFang, Chapter::B2K2, LessonMode::Exercise, true, "开始考试", int(E::StartExam)},
        // A perfect run with nothing to offer: a button without an action is not shown.
        {100, LessonType::CheFang, Chapter::B2K2, LessonMode::Education, false, "", -1},
        {100, LessonType::Invalid, Chapter::AdvancedPractice, LessonMode::Invalid, false, "", -1},
    };
    for (const auto& c : cases) {
        auto next = ResultRules::NextStep(c.score, c.lesson, c.chapter, c.mode);
        // The trace leaves out the lesson, which is enough while no two rows share score, chapter
        // and mode.
        SCOPED_TRACE(testing::Message() << c.score << " " << int(c.chapter) << " " << int(c.mode));
        EXPECT_EQ(next.visible, c.visible);
        EXPECT_EQ(next.text, c.text);
        EXPECT_EQ(next.metaData, c.action);
    }
}

TEST(ResultRulesTest, AWholeTestOffersToContinueTwiceAndOthersWatchAgainOnlyAfterADemonstration) {
    // Index 0 leaves, 1 is the middle button and 2 is the next step.
    auto whole = ResultRules::Buttons(70, LessonType::WuXiang, Chapter::K2, LessonMode::Exam);
    EXPECT_EQ(whole[0].text, "退出");
    EXPECT_EQ(whole[0].attitude, ui::Attitude::Negative);
    EXPECT_EQ(whole[1].text, "继续");
    EXPECT_EQ(whole[2].text, "继续");
    EXPECT_EQ(whole[1].metaData, int(E::Continue));

    auto exercise = ResultRules::Buttons(85, LessonType::DaoChe, Chapter::K2, LessonMode::Exercise);
    EXPECT_FALSE(exercise[1].visible);
    auto demo = ResultRules::Buttons(100, LessonType::DaoChe, Chapter::K2, LessonMode::Education);
    EXPECT_TRUE(demo[1].visible);
    EXPECT_EQ(demo[1].text, "再次观看");
}

TEST(ResultRulesTest, ProficiencyRisesByModeAndPointsUpToEachModesLimit) {
    struct Case {
        LessonMode mode;
        int score;
        int current;
        // Empty means there is nothing to store, which differs from storing the same number again.
        std::optional<int> after;
    };
    // The limit is held against the current value, not the sum: a demonstration takes 45 to 55 but
    // leaves 50 alone. An exam's sum is cut at 100, so 95 becomes 100.
    const Case cases[] = {
        {LessonMode::Exam, 100, 30, 90},
        {LessonMode::Exam, 100, 95, 100},
        {LessonMode::Exam, 85, 95, 100},
        {LessonMode::Exam, 85, 100, std::nullopt},
        {LessonMode::Exam, 79, 10, std::nullopt},
        {LessonMode::Exercise, 100, 30, 50},
        {LessonMode::Exercise, 100, 60, 70},
        {LessonMode::Exercise, 100, 90, std::nullopt},
        {LessonMode::Exercise, 85, 85, 95},
        {LessonMode::Exercise, 85, 90, std::nullopt},
        {LessonMode::Education, 0, 45, 55},
        {LessonMode::Education, 100, 50, std::nullopt},
        {LessonMode::Invalid, 100, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.score << " " << c.current);
        EXPECT_EQ(ResultRules::ProficiencyAfter(c.mode, c.score, c.current), c.after);
    }
}

TEST(ResultRulesTest, EveryBasicPracticeRunAndEveryPerfectRunIsASuccess) {
    EXPECT_TRUE(LessonUtils::IsSuccess(Chapter::BasicPractice, LessonMode::Exercise, 40));
    EXPECT_TRUE(LessonUtils::IsSuccess(Chapter::K2, LessonMode::Exam, 100));
    // 95 points earn a pass headline yet are no success.
    EXPECT_FALSE(LessonUtils::IsSuccess(Chapter::K2, LessonMode::Exam, 95));
    EXPECT_TRUE(LessonUtils::IsSuccess(Chapter::K2, LessonMode::Education, 0));
}

}  // namespace
}  // namespace vesk
