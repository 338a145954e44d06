/*
 * Covers small helpers that stand alone: time text, lesson numbers, guide marks, practice areas
 * and object visibility. They have no state in common, and each test builds its own records.
 * Several cases compare addresses, because the accessors return references or pointers into the
 * record and not copies.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/data/env_data.h"
#include "foundation/data/time_utils.h"
#include "foundation/data/yard_indicator_data.h"

namespace vesk {
namespace {

TEST(TimeUtils, TimeTextCarriesTheOffsetInWholeHours) {
    using namespace std::chrono;
    auto when = sys_days(year(2024) / 5 / 1) + hours(5) + minutes(45) + seconds(12);
    // 05:45:12 plus eight hours is 13:45:12 on the same day. Ten hours back crosses midnight to
    // 19:45:12 on 30 April, so the date has to be shifted along with the time.
    EXPECT_EQ(TimeUtils::FormatTime(when, hours(8)), "2024-05-01T13:45:12+8");
    EXPECT_EQ(TimeUtils::FormatTime(when, hours(-10)), "2024-04-30T19:45:12-10");
    EXPECT_EQ(TimeUtils::ConvertToTime("2024-05-01T05:45:12"), when);
    EXPECT_EQ(TimeUtils::ConvertToTime("2024-02-30 05:45:12"), std::nullopt);
    EXPECT_EQ(TimeUtils::ConvertToTime("yesterday"), std::nullopt);
}

TEST(LessonTypes, StoredNumbersAreCheckedAgainstTheLessons) {
    EXPECT_TRUE(isLessonType(206));
    EXPECT_TRUE(isLessonType(999));
    EXPECT_FALSE(isLessonType(215 + 1000));
    // The numbers of the lessons have gaps, so a stored number cannot be checked by range alone.
    EXPECT_FALSE(isLessonType(223));
    EXPECT_EQ(enumName(LessonType::K3Exam), "K3Exam");
    EXPECT_EQ(enumFromName<LessonType>("RoundAbout"), LessonType::RoundAbout);
}

TEST(GuideMarks, TheAutomaticLayoutIsUsedOnlyWhereItHasMarks) {
    K2EnvIndicatorData marks;
    marks.cheFang = {{"left", "right"}};
    marks.daoChe = {{}};
    // One filled name is enough for the automatic layout to count as having marks, even with blank
    // names beside it and an empty row after it.
    marks.daoCheC2 = {{"top", "", "", ""}, {}};
    marks.poDaoUnused = {{"stop", "edge"}};
    EXPECT_EQ(&marks.CheFang(GearType::Auto), &marks.cheFang);
    EXPECT_EQ(&marks.DaoChe(GearType::Auto), &marks.daoCheC2);
    EXPECT_EQ(&marks.DaoChe(GearType::Manual), &marks.daoChe);
    // The marks in poDaoUnused are filled in but not considered for the automatic layout. Clear
    // leaves them alone as well, as the last check shows.
    EXPECT_EQ(&marks.PoDao(GearType::Auto), &marks.poDao);
    marks.Clear();
    EXPECT_TRUE(marks.cheFang.empty() && marks.daoCheC2.empty());
    EXPECT_EQ(marks.poDaoUnused.size(), 1u);
}

TEST(BasicPractice, EachLessonHasItsOwnAreaAndObjects) {
    BasicPracticeEnvData areas;
    EXPECT_EQ(areas.GetEnvData(LessonType::SideParkingLeft), &areas.sideParkingLeft);
    EXPECT_EQ(areas.GetEnvData(LessonType::Xie60ParkingRight), &areas.xie60ParkingRight);
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes out of scope.
    int sink = log::addErrorSink([&](std::string_view l) { errors.emplace_back(l); });
    EXPECT_EQ(areas.GetEnvData(LessonType::DaoChe), nullptr);
    log::removeErrorSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>{"Unprocessed lesson DaoChe"});

    BasicPracticeLessonOnlyData objects{"br", "bl", "sr", "sl", "xr", "xl"};
    int shown = 0;
    for (auto [name, visible] : objects.visibility(LessonType::SideParkingLeft)) {
        // The flag adds 1 when true, so the sum counts the visible objects and catches a result
        // that has no entry for the lesson.
        shown += visible;
        EXPECT_EQ(visible, name == "sl") << name;
    }
    EXPECT_EQ(shown, 1);
    for (auto [name, visible] : objects.visibility(LessonType::Invalid)) EXPECT_FALSE(visible) << name;
}

}  // namespace
}  // namespace vesk
