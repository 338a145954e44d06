/*
 * Drives a question pager with simulated fingers on a panel that needs no window, and checks which
 * question is in the centre, how answers are counted and what the pages show. The fixture owns the
 * panel, the pager and a bank of four questions; a test sends pointer input straight into the
 * panel and then steps frames, because layout and page turns advance only with them. Asserting
 * before the frames have run would read bounds or an index from the middle of a turn. The plain
 * tests further down build single widgets or call helpers without that fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/document.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "lightsim/theory/k1k4_view.h"
#include "screen_fixture.h"

namespace vesk::lightsim::k1k4 {
namespace {

constexpr double kFrameMs = 1000.0 / 60;

// Answers are zero-based choice indices, so {1} means B and {0, 2} means A and C. All four choices
// are filled in for every type, which lets a test see that the page itself hides C and D for a
// true/false question.
K1K4DataItem question(QuestionTypes type, std::vector<std::int32_t> answers, std::string text = "题") {
    K1K4DataItem q = K1K4DataItem::Default();
    q.question = std::move(text);
    q.questionType = type;
    q.answers = std::move(answers);
    q.choiceA = "甲";
    q.choiceB = "乙";
    q.choiceC = "丙";
    q.choiceD = "丁";
    return q;
}

/// The pager on a portrait panel with a bank of four questions: single, multiple, true/false, single.
struct PagerTest : ::testing::Test {
    // Declared before the panel, which is handed a pointer to it: members are destroyed in reverse
    // order, so the text engine outlives the panel.
    ui::testing::SquareText text{testing::kGlyphWidthShare};
    ui::Panel panel{ui::PanelSettings{{1080, 1920}}};
    ui::Document& doc = panel.createDocument("main");
    K1K4PageView& pager = doc.root().make<K1K4PageView>();
    std::shared_ptr<K1K4Data> bank = std::make_shared<K1K4Data>();
    double now = 0;

    PagerTest() {
        panel.setScreenSize({1080, 1920});
        panel.setTextEngine(&text);
        // The page is exactly as wide as the panel, so one page is 1080 units and the drag
        // distances in the tests can be written as fractions of that width.
        doc.addStyleSheet(ui::StyleSheet::parse(R"(
            .PageRoot { position: absolute; left: 0; top: 0; width: 1080px; height: 1920px; overflow: hidden; }
            .ContentContainer { position: absolute; left: 0; top: 140px; width: 1080px; height: 1500px; }
            .ScrollView { width: 1080px; height: 1500px; }
            .AnswerItem { width: 900px; height: 112px; }
            .AnswerListContainer { width: 1080px; height: 720px; }
            .AnswerList { width: 1080px; height: 720px; }
        )"));
        // The right answers in order are B, then A and C, then A, then D. The tests below rely on
        // this order when they tap.
        bank->data = {question(QuestionTypes::SingleChoice, {1}), question(QuestionTypes::MultipleChoice, {0, 2}),
                      question(QuestionTypes::TrueOrFalse, {0}), question(QuestionTypes::SingleChoice, {3})};
        pager.SetData(bank);
        // One frame up front gives the pages their layout before a test asks for a width or a
        // bound.
        frame();
    }
    // Runs before the fixture's members are destroyed, so what the test destroyed is deleted while
    // the panel and the bank still exist.
    void TearDown() override { ui::deleteDestroyed(); }
    void frame() {
        panel.update(kFrameMs / 1000);
        panel.endFrame();
        now += kFrameMs;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void finger(ui::PointerAction a, Vec2 at) { panel.handle(ui::PointerInput{a, 0, at, false, 0}); }
    /// A drag across the page by `dx`, one move a frame.
    void drag(float dx, int steps = 10, float y = 900) {
        const float x0 = 540 - dx / 2;  // centred on the page, so the finger stays on the screen
        finger(ui::PointerAction::Down, {x0, y});
        for (int i = 1; i <= steps; ++i) {
            // The frame before each move gives the drag its duration: 60 steps last one second, 3
            // steps 50 ms. The step count therefore sets the speed, and with it whether the
            // release is a fling.
            frame();
            finger(ui::PointerAction::Move, {x0 + dx * static_cast<float>(i) / steps, y});
        }
        finger(ui::PointerAction::Up, {x0 + dx, y});
        // A second of frames lets the turn or the spring back come to rest before the caller
        // asserts.
        frames(60);
    }
    // The page must be laid out and on the screen, since the tap lands at the centre of the
    // choice's world bounds. Down and Up come at the same point with no frame between them, so no
    // drag can start.
    void tapChoice(PageContent& page, int i) {
        auto b = page.choice(i)->worldBound();
        const Vec2 c{b.x + b.width / 2, b.y + b.height / 2};
        finger(ui::PointerAction::Down, c);
        finger(ui::PointerAction::Up, c);
        frame();
    }
};

TEST_F(PagerTest, SlowDragsTurnPastHalfAWidthAndSpringBackShortOfIt) {
    EXPECT_EQ(pager.pageWidth(), 1080);
    constexpr int kSlow = 60;  // moves under 1000 units a second
    // 432 units in one second: too short for half a page (540) and too slow for a fling, so the
    // page returns. The next drag covers 648 units at the same pace and turns on distance alone.
    drag(-0.4f * 1080, kSlow);
    EXPECT_EQ(pager.dataIndex(), 0);
    drag(-0.6f * 1080, kSlow);
    EXPECT_EQ(pager.dataIndex(), 1);
    EXPECT_EQ(pager.pageCenter()->questionIndex(), 1);
    EXPECT_EQ(pager.pageRight()->questionIndex(), 2);
    drag(7, 1);  // a press that barely moves turns nothing
    EXPECT_EQ(pager.dataIndex(), 1);
    drag(0.6f * 1080, kSlow);
    EXPECT_EQ(pager.dataIndex(), 0);
}

TEST_F(PagerTest, AFlingTurnsAShortDragButNotPastTheEnds) {
    drag(-200, 3);  // 200 units in three frames: well over 1000 units a second
    EXPECT_EQ(pager.dataIndex(), 1);
    // A positive distance goes back: 400 units in two frames is short of half a page but far over
    // the fling speed.
    drag(400, 2);
    EXPECT_EQ(pager.dataIndex(), 0);
    // Against the first page the pages stay put and the hint shows.
    drag(300, 2);
    EXPECT_EQ(pager.dataIndex(), 0);
    ASSERT_NE(pager.message(), nullptr);
    EXPECT_EQ(pager.message()->label()->text(), "已经是第一页了");
    EXPECT_EQ(pager.pageCenter()->worldBound().x, 0);
    // Five drags over four questions give the indices 1, 2, 3, 3, 3; the last two push against the
    // end.
    for (int i = 0; i < 5; ++i) {
        drag(-0.7f * 1080);
        ASSERT_EQ(pager.dataIndex(), std::min(i + 1, 3)) << i << " " << pager.pageCenter()->worldBound().x;
    }
    EXPECT_EQ(pager.dataIndex(), 3) << "one past the last is never reached";
    EXPECT_EQ(pager.pageCenter()->worldBound().x, 0);
}

TEST_F(PagerTest, AnsweringJudgesOnceAndOnlyTheCentrePageCounts) {
    auto* first = pager.pageCenter();
    tapChoice(*first, 0);  // wrong: B is right
    EXPECT_EQ(pager.wrongCount(), 1);
    EXPECT_TRUE(first->choice(0)->hasClass(AnswerItem::WrongUSS));
    EXPECT_TRUE(first->choice(1)->hasClass(AnswerItem::CorrectUSS));
    tapChoice(*first, 1);  // answered: ignored
    EXPECT_EQ(pager.correctCount(), 0);
    EXPECT_EQ(pager.wrongCount(), 1);

    drag(-0.7f * 1080);  // the multiple-choice question
    // A press on a multiple-choice question only collects the choice; the counts stay as they
    // were.
    tapChoice(*pager.pageCenter(), 0);
    EXPECT_EQ(pager.curAnswers(), std::vector<int>{0});
    drag(-0.7f * 1080);  // away: what was pressed there is dropped
    EXPECT_TRUE(pager.curAnswers().empty());
    auto* tf = pager.pageCenter();
    EXPECT_FALSE(tf->choice(2)->displayedInHierarchy()) << "true/false shows A and B only";
    tapChoice(*tf, 0);
    EXPECT_EQ(pager.correctCount(), 1);

    // A press on a page that is not in the centre answers nothing.
    pager.pageRight()->choiceClickCallback(1);
    // Still two in all: the first question wrong and the third right. The multiple-choice question
    // was left unjudged and adds nothing.
    EXPECT_EQ(pager.correctCount() + pager.wrongCount(), 2);

    drag(0.7f * 1080);
    drag(0.7f * 1080);
    // The centre page is asked for again instead of using `first`, so the check does not depend on
    // which page object holds the question after the turns.
    EXPECT_TRUE(pager.pageCenter()->choice(0)->hasClass(AnswerItem::WrongUSS)) << "the first page as it was left";
}

TEST_F(PagerTest, StudyModeShowsEveryAnswerAndAnEmptyBankIsNone) {
    pager.SetMode(K1K4Mode::Recite);
    frame();
    // With the first question in the centre, the right page holds the second one, whose answers
    // are 0 and 2, hence the tip "A,C". It is marked without a tap.
    auto* multi = pager.pageRight();
    EXPECT_TRUE(multi->choice(0)->hasClass(AnswerItem::CorrectUSS));
    EXPECT_TRUE(multi->choice(2)->hasClass(AnswerItem::CorrectUSS));
    EXPECT_EQ(std::string(multi->correctAnswerTip()->label()->text()), "答案：A,C");
    EXPECT_TRUE(multi->analysis()->displayedInHierarchy());
    // Leaving study mode must hide the analysis again on a page that was already filled and has no
    // answer yet.
    pager.SetMode(K1K4Mode::Exam);
    frame();
    EXPECT_FALSE(multi->analysis()->displayedInHierarchy());

    K1K4PageView& empty = doc.root().make<K1K4PageView>();
    empty.SetData(std::make_shared<K1K4Data>());
    frame();
    EXPECT_EQ(empty.pageCenter()->data(), nullptr);
    EXPECT_EQ(empty.dataIndex(), 0);
}

TEST(K1K4Page, StarsRatesAndTheGridShowWhatTheyAreGiven) {
    QuestionAnalysis analysis;
    // The stars are held between 1 and 5: 0 still lights one, and 7 lights five.
    for (auto [difficulty, stars] : {std::pair{0, 1}, {1, 1}, {3, 3}, {7, 5}}) {
        analysis.SetDifficity(difficulty);
        EXPECT_EQ(analysis.litStars(), stars) << difficulty;
    }
    // The rate is already a percentage, so 0.5 reads "0.5%" and not "50%"; a whole number is
    // written without decimals.
    analysis.SetErrorRate(0.5f);
    EXPECT_EQ(std::string(analysis.errorRate()->text()), "0.5%");
    analysis.SetErrorRate(12.0f);
    EXPECT_EQ(std::string(analysis.errorRate()->text()), "12%");

    K1K4PageViewFooter footer;
    AnswerStatusList list;
    list.SetData(footer.data());
    // 200 entries in rows of six make 34 rows. Row 33 starts at 33 * 6 = 198, holds 198 and 199,
    // and fills the places after them with -1.
    ASSERT_EQ(list.rowCount(), 34u);
    EXPECT_EQ(list.row(33)[1], 199);
    EXPECT_EQ(list.row(33)[2], -1);
    EXPECT_EQ(footer.data()[0].answerStatus, AnswerStatus::Right);
    EXPECT_EQ(footer.data()[23].answerStatus, AnswerStatus::Wrong);
    EXPECT_TRUE(footer.data()[23].isFavorite);
    EXPECT_EQ(footer.data()[1].answerStatus, AnswerStatus::UnAnswered);

    AnswerRecord record;
    record.Add(3, {1});
    // The first answer to a question stands; adding another for the same question changes nothing.
    record.Add(3, {2});
    EXPECT_EQ(record.Get(3), std::vector<int>{1});
    EXPECT_EQ(record.Get(4), std::nullopt);
    // A repeated index is not folded away: {1} and {1, 1} differ.
    EXPECT_FALSE(Utils::CheckSingleAnswerCorrect({1}, {1, 1}));
}

}  // namespace
}  // namespace vesk::lightsim::k1k4

namespace vesk::lightsim::k1k4 {
namespace {

TEST_F(PagerTest, SeveralPicturesTakeTurnsEvery125Milliseconds) {
    auto& image = doc.root().make<QuestionImage>();
    frame();
    image.Set({AssetRef{"a.svg"}, AssetRef{"b.svg"}, AssetRef{"c.svg"}});
    frames(2);
    EXPECT_EQ(image.shown(), "a.svg");
    frames(8);  // 133 ms later
    EXPECT_EQ(image.shown(), "b.svg");
    // 25 frames since the pictures were set are about 417 ms, or three full turns of 125 ms, which
    // leads back to the first of three.
    frames(15);
    EXPECT_EQ(image.shown(), "a.svg") << "round again after the third";
    image.Set({});
    frame();
    EXPECT_FALSE(image.displayedInHierarchy());
}

// The system bars of a portrait phone give the pages spacers: the status bar's height as the safe area leaves it,
// the navigation bar's scaled from pixels to panel units; a desktop leaves both at 0.
TEST(SystemBarSpacers, FollowTheSafeAreaAndTheNavigationBar) {
    struct Case {
        Vec2 screen;
        host::SafeArea safe;
        int navigationBar;
        float statusBar, navigation;
    };
    // Insets add up in the status bar's spacer: 80 and 120 give 200. The navigation bar is scaled
    // by the panel's width over the screen's, so 48 pixels on a 540 wide screen become 48 * 1080 /
    // 540 = 96.
    for (const auto& c : {Case{{1080, 1920}, {}, 0, 0, 0}, Case{{1080, 2400}, {0, 80, 0, 0}, 0, 80, 0},
                          Case{{1080, 2400}, {0, 80, 0, 120}, 0, 200, 0}, Case{{540, 960}, {}, 48, 0, 96},
                          Case{{2400, 1080}, {80, 0, 0, 0}, 0, 80, 0}}) {
        auto s = systemBarSpacers(c.screen, {1080, 1920}, c.safe, c.navigationBar);
        EXPECT_FLOAT_EQ(s.statusBar, c.statusBar) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(s.navigationBar, c.navigation) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
}  // namespace vesk::lightsim::k1k4
