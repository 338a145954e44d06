#include <gtest/gtest.h>

#include "lessons/framework/exam/exam_data.h"

namespace vesk {
namespace {

PhotoPtr photo() {
    return std::make_shared<Photo>(nullptr);
}

TEST(ExamDataTest, DeductionsKeepTheirFirstOrderAndARepeatAddsAPhotoAndACount) {
    ExamData exam;
    auto first = photo(), again = photo();
    exam.AddKoufen(2000, "压线", 10, first);
    exam.AddKoufen(2001, "熄火", 10, photo());
    exam.AddKoufen(2000, "other text", 5, again);
    exam.AddKoufen(2003, "超时", 10, nullptr);
    EXPECT_EQ(exam.currentPoint, 65) << "each occurrence costs the points it comes with";
    auto& records = exam.kouFenRecord().records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, 2000);
    EXPECT_EQ(records[0].times, 2);
    EXPECT_EQ(records[0].reason, "压线");
    EXPECT_EQ(records[0].point, 10);
    EXPECT_EQ(records[0].photos, (std::vector<PhotoPtr>{first, again}));
    EXPECT_EQ(records[1].id, 2001);
    EXPECT_EQ(records[2].photos.size(), 1u) << "a missing photo keeps its place";
}

TEST(ExamDataTest, TheScoreStopsAtZeroButTheRecordKeepsTheFullPoints) {
    ExamData exam;
    exam.AddKoufen(3, "不合格", 100, nullptr);
    exam.AddKoufen(4, "压线", 10, nullptr);
    EXPECT_EQ(exam.currentPoint, 0);
    EXPECT_EQ(exam.kouFenRecord().records()[1].point, 10);
    exam.SetCurPoint(120);
    EXPECT_EQ(exam.currentPoint, 120);
}

TEST(ExamDataTest, ARestartEmptiesTheSheetWhileTheResultPageKeepsItsPhotos) {
    ExamData exam;
    auto shown = photo();
    exam.AddKoufen(1, "a", 10, shown);
    exam.ReStart();
    EXPECT_EQ(exam.currentPoint, 100);
    EXPECT_TRUE(exam.kouFenRecord().records().empty());
    EXPECT_EQ(shown->texture(), nullptr);
    // Freeing again, as the release after a restart does, is harmless.
    exam.Release();
    shown->Release();
}

}  // namespace
}  // namespace vesk

#include "lessons/framework/exam/deduction.h"

namespace vesk {
namespace {

TEST(DeductionTest, OnlyRatedFaultsAreRecordedEveryOneIsAnnouncedAndAnExamEndsBelowThePassMark) {
    std::vector<std::string> said;
    DeductionRules::announce = [&](const AssetRef& line) { said.push_back(line.key); };
    int photos = 0;
    auto take = [&] {
        ++photos;
        return std::make_shared<Photo>(nullptr);
    };
    struct Case {
        Deduction fault;
        LessonMode mode;
        int score;
        std::size_t records;
        bool ends;
    };
    ExamData sheet;
    const Case cases[] = {
        {{28, "停车正确", 0, {"好"}}, LessonMode::Exam, 100, 0, false},
        {{16, "车身出线", 10, {"车身出线"}}, LessonMode::Exam, 90, 1, false},
        {{16, "车身出线", 10, {"车身出线"}}, LessonMode::Exam, 80, 1, false},
        {{4, "中途停车", 10, {"中途停车"}}, LessonMode::Exercise, 70, 2, false},
        {{4, "中途停车", 10, {"中途停车"}}, LessonMode::Exam, 60, 2, true},
    };
    for (const auto& c : cases) {
        bool ends = DeductionRules::Apply(sheet, c.fault, c.mode, take);
        EXPECT_EQ(sheet.currentPoint, c.score) << c.fault.code;
        EXPECT_EQ(sheet.kouFenRecord().records().size(), c.records) << c.fault.code;
        EXPECT_EQ(ends, c.ends) << c.fault.code;
    }
    EXPECT_EQ(said.size(), 5u);
    EXPECT_EQ(said.front(), "好");
    EXPECT_EQ(photos, 4) << "the correct stop is not photographed";
    EXPECT_EQ(sheet.kouFenRecord().records()[0].times, 2);
    EXPECT_EQ(sheet.kouFenRecord().records()[0].photos.size(), 2u);
    DeductionRules::announce = nullptr;
}

}  // namespace
}  // namespace vesk
