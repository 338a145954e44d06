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
