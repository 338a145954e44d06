/*
 * Drives the result screen through LessonFinishUI as a finished lesson would: a run is built,
 * success is worked out from chapter, mode and score, and the host picks the page. The tests then
 * tap buttons and rows and check that the record list and the photo view stay in step. Pages are
 * reused between runs, so several tests show a second run on the same page to catch state left
 * over from the first.
 */
#include <gtest/gtest.h>

#include "lessons/framework/lesson_utils.h"
#include "lessons/framework/results/lesson_finish_ui.h"
#include "results_fixture.h"

namespace vesk {
namespace {

using E = LessonFinishElementType;

// The pages at the size the result sheet gives them, so that buttons, rows and photos take room.
constexpr std::string_view kSheet = R"(
    .LessonFinishRoot { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
    .LessonFinishSuccess, .LessonFinishFailed, .LessonFinishEducation {
        position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
    .LessonFinishFailed_BottomButtons, .LessonFinishSuccess_BottomButtons { flex-direction: row; }
    .AttitudeButton { width: 240px; height: 96px; }
    .RecordContainer { flex-direction: row; height: 400px; }
    .RecordImage { width: 590px; height: 360px; }
    .RecordImageItem { position: absolute; left: 0; top: 0; width: 590px; height: 360px; }
    .RecordListContainer { width: 800px; height: 400px; }
    .RecordList { flex-grow: 1; }
)";

// Each pair is a fault code and its number of photos. AddKoufen is called once for each photo, and
// calls with the same code gather in one record: {4, 2}, {9, 3} makes five calls but two records,
// with 2 and 3 photos. A count of 0 would add nothing.
ExamDataPtr runWith(const std::vector<std::pair<int, int>>& faults) {
    auto exam = std::make_shared<ExamData>();
    for (auto [code, photos] : faults)
        for (int i = 0; i < photos; ++i)
            exam->AddKoufen(code, "reason " + std::to_string(code), 10, std::make_shared<Photo>(nullptr));
    return exam;
}

// The middle button is hidden and shares its action with the third, so a layout test can check
// that its room is given up.
BottomButtonInfos buttons() {
    BottomButtonInfos infos{};
    infos[0].Set(true, ui::Attitude::Negative, "退出", int(E::Exit));
    infos[1].Set(false, ui::Attitude::Positive, "再次观看", int(E::PlayAgain));
    infos[2].Set(true, ui::Attitude::Positive, "再练一次", int(E::PlayAgain));
    return infos;
}

struct ResultPagesTest : testing::PanelTest {
    LessonFinishUI& host = root.make<LessonFinishUI>();
    std::vector<E> pressed;

    ResultPagesTest() {
        sheet(kSheet);
        host.addClass("LessonFinishRoot");
        host.buttonCallback = [this](E e) { pressed.push_back(e); };
    }
    // Without a run an empty one is passed, so the page has data to read. The 100 ms at the end
    // lay the page out and also count towards any entrance timing a test measures afterwards.
    void show(LessonMode mode, Chapter chapter, int score, ExamDataPtr exam = nullptr) {
        bool success = LessonUtils::IsSuccess(chapter, mode, score);
        host.SetInfo(mode, success, LessonFinishBasicInfo{"加油", "倒车入库", "65分", "考试模式", "默认车辆"},
                     buttons(), exam ? exam : std::make_shared<ExamData>());
        host.Show();
        run(100);
    }
    // A page that has not been built yet counts as not displayed.
    static bool displayed(const ui::Element* page) { return page && page->displayedInHierarchy(); }
};

TEST_F(ResultPagesTest, EachRunGetsItsPageAndEarlierPagesStayAliveButHidden) {
    struct Case {
        LessonMode mode;
        Chapter chapter;
        int score;
        const char* page;
    };
    // For K2, 95 and 99 fail and 100 passes, while BasicPractice passes with 40 and Education gets
    // its own page even at 0. The failed page comes first and again last, so its return after the
    // other pages is covered too.
    const Case cases[] = {
        {LessonMode::Exam, Chapter::K2, 95, "FailedView"},
        {LessonMode::Exam, Chapter::K2, 100, "SuccessView"},
        {LessonMode::Exercise, Chapter::BasicPractice, 40, "SuccessView"},
        {LessonMode::Education, Chapter::K2, 0, "EduView"},
        {LessonMode::Exercise, Chapter::K2, 99, "FailedView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        show(c.mode, c.chapter, c.score);
        for (const char* name : {"FailedView", "SuccessView", "EduView"}) {
            auto* page = host.find(name);
            if (std::string_view(name) == c.page) {
                ASSERT_NE(page, nullptr);
                EXPECT_TRUE(displayed(page));
            } else if (page) {
                EXPECT_FALSE(displayed(page));
            }
        }
    }
    EXPECT_NE(host.successView(), nullptr);
    EXPECT_NE(host.failedView(), nullptr);
    EXPECT_NE(host.educationView(), nullptr);
}

TEST_F(ResultPagesTest, AHiddenButtonTakesNoRoomAndTheOthersReportTheirAction) {
    show(LessonMode::Exam, Chapter::K2, 95, runWith({{4, 1}}));
    auto& row = host.failedView()->buttons();
    EXPECT_FALSE(row.button(1).displayedInHierarchy());
    // The exact match of the edges shows that the hidden button leaves no gap.
    EXPECT_EQ(row.button(2).worldBound().x, row.button(0).worldBound().right()) << "the third moves up to the first";
    tap(centre(row.button(2)));
    tap(centre(row.button(0)));
    EXPECT_EQ(pressed, (std::vector<E>{E::PlayAgain, E::Exit}));
}

TEST_F(ResultPagesTest, AButtonListOfAnotherLengthIsRefusedAndChangesNothing) {
    show(LessonMode::Exam, Chapter::K2, 95, runWith({{4, 1}}));
    auto& page = *host.failedView();
    // Two infos for a row of three buttons.
    std::vector<BottomButtonInfo> two(2);
    page.SetInfo(nullptr, two, runWith({{4, 1}}));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "bottomButtonInfos not correct.");
    // The check comes before any change, so the texts of the earlier call are still in place.
    EXPECT_EQ(page.buttons().button(0).text(), "退出");
    EXPECT_TRUE(page.buttons().button(0).displayedInHierarchy());
}

TEST_F(ResultPagesTest, SelectingARowShowsItsPhotosFromTheFirst) {
    auto exam = runWith({{4, 2}, {9, 3}});
    show(LessonMode::Exam, Chapter::K2, 50, exam);
    auto& page = *host.failedView();
    auto& photos = page.recordImage();
    const auto& records = exam->kouFenRecord().records();
    // No row has been tapped yet: showing a run selects its first record by itself.
    EXPECT_EQ(photos.pagePhoto(KoufenRecordImageView::Center), records[0].photos[0]);
    EXPECT_EQ(photos.label().text(), "1/2");

    auto* second = page.recordList().rowFor(1);
    ASSERT_NE(second, nullptr);
    tap(centre(*second));
    EXPECT_EQ(page.recordList().selectedIndex(), 1);
    EXPECT_EQ(photos.pagePhoto(KoufenRecordImageView::Center), records[1].photos[0]);
    EXPECT_EQ(photos.pagePhoto(KoufenRecordImageView::Right), records[1].photos[1]);
    EXPECT_EQ(photos.label().text(), "1/3");
    EXPECT_TRUE(second->selected());
    EXPECT_FALSE(page.recordList().rowFor(0)->selected());
}

TEST_F(ResultPagesTest, ANewRunSelectsItsFirstRowBesideItsFirstPhotos) {
    show(LessonMode::Exam, Chapter::K2, 50, runWith({{4, 1}, {9, 1}}));
    auto& page = *host.failedView();
    // Moves the selection off the first row, so that a selection left over from this run would
    // show up in the next.
    tap(centre(*page.recordList().rowFor(1)));
    ASSERT_EQ(page.recordList().selectedIndex(), 1);

    auto next = runWith({{12, 1}, {21, 1}});
    show(LessonMode::Exam, Chapter::K2, 60, next);
    // The page reference was taken before the second run and still serves, because the host keeps
    // the same page.
    EXPECT_EQ(page.recordList().selectedIndex(), 0);
    EXPECT_TRUE(page.recordList().rowFor(0)->selected());
    EXPECT_FALSE(page.recordList().rowFor(1)->selected()) << "one row only is shown selected";
    EXPECT_EQ(page.recordImage().pagePhoto(KoufenRecordImageView::Center), next->kouFenRecord().records()[0].photos[0]);
    // Row 1 was also the choice in the first run, so this tap changes the photos only if the new
    // run really moved the selection to row 0.
    tap(centre(*page.recordList().rowFor(1)));
    EXPECT_EQ(page.recordImage().pagePhoto(KoufenRecordImageView::Center), next->kouFenRecord().records()[1].photos[0]);
}

TEST_F(ResultPagesTest, APageWithNoPhotoIsClearedAndAFreedRunLeavesNoRows) {
    auto exam = runWith({{4, 2}});
    show(LessonMode::Exam, Chapter::K2, 50, exam);
    auto& page = *host.failedView();
    // Makes sure that a side page holds a photo, so the next run has something to clear.
    ASSERT_NE(page.recordImage().pagePhoto(KoufenRecordImageView::Right), nullptr);

    // A run whose deduction has one photo, and none taken at all.
    auto bare = std::make_shared<ExamData>();
    bare->AddKoufen(4, "reason", 10, nullptr);
    show(LessonMode::Exam, Chapter::K2, 90, bare);
    for (auto role : {KoufenRecordImageView::Left, KoufenRecordImageView::Center, KoufenRecordImageView::Right}) {
        EXPECT_EQ(page.recordImage().pagePhoto(role), nullptr);
        // The page element holds a photo of its own, which must go as well as the one assigned to
        // the role.
        EXPECT_EQ(page.recordImage().page(role).current(), nullptr);
    }

    // A restart frees the run: the table shows nothing of it.
    bare->ReStart();
    // The list is refreshed by hand so that its rows are bound again after the data has gone. The
    // row element for index 0 still exists, but with no record behind it the row must fall back to
    // an empty text and index -1.
    page.recordList().listView().refreshItems();
    auto* row = page.recordList().rowFor(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->reason().text(), "");
    EXPECT_EQ(row->index(), -1);
}

TEST_F(ResultPagesTest, TheSuccessEntranceSlidesTheFactsToOneEdgeAndARestartPlaysItAgainFromTheStart) {
    show(LessonMode::Exam, Chapter::K2, 100);
    auto& page = *host.successView();
    auto offset = [](const ui::Element& e) {
        auto v = e.inlineStyle(ui::StyleProperty::Translate);
        return v ? std::get<ui::LengthPair>(*v).x.value : 0.0f;
    };
    // About 250 ms after the page appeared, counting the 100 in show. The lines start one after
    // another, so the first is on its way while the fourth still stands at the full slide
    // distance.
    run(150);
    EXPECT_GT(offset(*page.infoLabels()[0]), 0.0f) << "sliding in from the right";
    EXPECT_NEAR(offset(*page.infoLabels()[3]), LessonFinish_Success::kLabelSlide, 0.01f) << "the last waits its turn";
    // Enough for the last of the staggered lines to arrive as well.
    run(1200);
    EXPECT_TRUE(page.background().hasClass(LessonFinish_Success::BackgroundUSS_Fadein));
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(page.infoLabels()[k]->hasClass(LessonFinish_Success::BasicInfoLableUSS_Fadein));
        EXPECT_NEAR(offset(*page.infoLabels()[k]), 0.0f, 0.01f) << "every line ends on the card's edge";
    }
    host.ReStart();
    // The class must come off on restart, since adding it again to an element that still has it
    // would change nothing and play no fade.
    EXPECT_FALSE(page.background().hasClass(LessonFinish_Success::BackgroundUSS_Fadein));
    host.Show();
    run(150);
    // A line left where the first entrance ended would read 0 here.
    EXPECT_GT(offset(*page.infoLabels()[0]), 0.0f) << "the slide starts again from the right";
}

}  // namespace
}  // namespace vesk
