/*
 * Checks the score sheet of an exam and the rules that write to it. Deductions lower a running
 * score from 100 and are kept as one record per fault id, in the order of first occurrence. The
 * rules sit on top: they announce a fault, decide whether it is recorded and photographed, and
 * answer whether the exam is over. The sheet is tested alone first, then through the rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lessons/framework/exam/deduction.h"
#include "lessons/framework/exam/exam_data.h"

namespace vesk {
namespace {

// Each call makes a distinct object without a texture, so tests tell photos apart by pointer.
PhotoPtr photo() {
    return std::make_shared<Photo>(nullptr);
}

TEST(ExamDataTest, DeductionsKeepTheirFirstOrderAndARepeatAddsAPhotoAndACount) {
    ExamData exam;
    auto first = photo(), again = photo();
    exam.AddKoufen(2000, "压线", 10, first);
    exam.AddKoufen(2001, "熄火", 10, photo());
    // A repeat keeps the record's first text and points but costs its own: 100 - 10 - 10 - 5 - 10
    // leaves 65.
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
    // Setting the score directly is not held to the starting 100.
    exam.SetCurPoint(120);
    EXPECT_EQ(exam.currentPoint, 120);
}

TEST(ExamDataTest, ARestartEmptiesTheSheetWhileTheResultPageKeepsItsPhotos) {
    ExamData exam;
    // The test shares ownership, so the photo object can still be asked after the sheet has let go
    // of it.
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

TEST(DeductionTest, OnlyRatedFaultsAreRecordedEveryOneIsAnnouncedAndAnExamEndsBelowThePassMark) {
    std::vector<std::string> said;
    auto announce = [&](const AssetRef& line) { said.push_back(line.key); };
    int photos = 0;
    // Counts its calls, which shows whether the rules ask for a photo only when a fault is
    // recorded.
    auto take = [&] {
        ++photos;
        return std::make_shared<Photo>(nullptr);
    };
    // The score and the number of records are totals after the fault, not changes made by it.
    struct Case {
        Deduction fault;
        LessonMode mode;
        int score;
        std::size_t records;
        bool ends;
    };
    // The cases of a run share one sheet, so their order matters: each starts from the score the
    // one before left.
    struct Run {
        const char* name;
        std::vector<Case> cases;
    };
    const Run runs[] = {
        // A yard run: the table's points are what a fault costs.
        {"yard",
         {
             {{28, "停车正确", 0, {"好"}, {}}, LessonMode::Exam, 100, 0, false},
             {{16, "车身出线", 10, {"车身出线"}, {}}, LessonMode::Exam, 90, 1, false},
             {{16, "车身出线", 10, {"车身出线"}, {}}, LessonMode::Exam, 80, 1, false},
             {{4, "中途停车", 10, {"中途停车"}, {}}, LessonMode::Exercise, 70, 2, false},
             {{4, "中途停车", 10, {"中途停车"}, {}}, LessonMode::Exam, 60, 2, true},
         }},
        // A road run: the table says whether a fault counts, the examiner what it costs.
        {"road",
         {
             {{40, "未观察", 0, {"未观察"}, 100}, LessonMode::Exam, 100, 0, false},
             {{41, "闯红灯", 10, {"闯红灯"}, 100}, LessonMode::Exam, 0, 1, true},
         }},
    };
    for (const auto& run : runs) {
        ExamData sheet;
        for (const auto& c : run.cases) {
            // In exam mode a score of 80 lets the yard run go on, while 60 ends it. On the road
            // the table's 10 points only make the fault count; the examiner's 100 are taken, and
            // the score drops to 0 at once.
            bool ends = DeductionRules::Apply(sheet, c.fault, c.mode, take, announce);
            EXPECT_EQ(sheet.currentPoint, c.score) << run.name << " " << c.fault.code;
            EXPECT_EQ(sheet.kouFenRecord().records().size(), c.records) << run.name << " " << c.fault.code;
            EXPECT_EQ(ends, c.ends) << run.name << " " << c.fault.code;
        }
        if (std::string_view(run.name) == "yard") {
            // Code 16 came twice: one record with two photos.
            EXPECT_EQ(sheet.kouFenRecord().records()[0].times, 2);
            EXPECT_EQ(sheet.kouFenRecord().records()[0].photos.size(), 2u);
        } else {
            EXPECT_EQ(sheet.kouFenRecord().records()[0].point, 100) << "recorded at the examiner's points";
        }
    }
    EXPECT_EQ(said,
              (std::vector<std::string>{"好", "车身出线", "车身出线", "中途停车", "中途停车", "未观察", "闯红灯"}))
        << "every fault is announced, in order, those worth nothing too";
    // Three codes are recorded in the yard and on the road, 16 and 4 twice each and 41 once, which
    // makes five. Codes 28 and 40 carry no points.
    EXPECT_EQ(photos, 5) << "a fault worth nothing is not photographed";
}

}  // namespace
}  // namespace vesk
