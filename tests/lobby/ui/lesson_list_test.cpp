// The lesson list: rows of three, the placeholder and entry tiles, proficiency colours, the banner and the gain.

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/data/context.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/gain_proficiency_view.h"
#include "lobby/ui/lesson_item_view.h"
#include "lobby/ui/lesson_list_view.h"
#include "lobby/ui/real_env_select_ui.h"
#include "screen_fixture.h"

namespace vesk::ui {
namespace {

// The defaults leave proficiency at zero and the city empty, so a test spells out only the fields
// it checks.
LessonData item(LessonType lesson, std::string title = "课", std::int32_t exp = 0, std::string city = {}) {
    LessonData d;
    d.lesson = lesson;
    d.title = std::move(title);
    d.exp = exp;
    d.city = std::move(city);
    return d;
}

struct LessonListTest : testing::ScreenTest {
    LessonListView& list = root.make<LessonListView>();
    // Owns the entries that `items` points into. Both are members, so they stay alive through the
    // frames and taps that follow a SetData.
    std::vector<LessonData> catalogue;
    std::vector<const LessonData*> items;

    // The sheet stacks rows that lay three tiles side by side. Tiles get a fixed 400 by 300 so
    // that centre() finds a real spot to tap, and nothing may shrink to fit the 1080 of the root.
    LessonListTest() {
        sheet(
            ".LessonList { flex-grow: 1; } .LessonList_Row { flex-direction: row; flex-shrink: 0; }"
            ".LessonItem { width: 400px; height: 300px; flex-shrink: 0; }");
        list.setStyle("flex-grow", "1");
        root.setStyle("height", "1080px");
    }
    // Replaces the whole list and lays it out. The catalogue is completed before the first address
    // is taken, because a push_back may move the entries and leave earlier pointers dangling.
    // SetData comes last, when every pointer in `items` is good again, and the frame gives the new
    // tiles their layout.
    void fill(std::vector<LessonType> lessons) {
        catalogue.clear();
        for (auto l : lessons) catalogue.push_back(item(l));
        items.clear();
        for (auto& e : catalogue) items.push_back(&e);
        list.SetData(&items);
        frame();
    }
    // Both numbers count from zero. The cast is unchecked and relies on a row's children being
    // LessonItemViews, which holds for the unused places of a short row too.
    LessonItemView& tile(std::size_t row, std::size_t position) {
        return static_cast<LessonItemView&>(list.rowData().at(row).visualElement->child(position));
    }
    // Reads the inline style alone, so an element on which nobody set a visibility counts as not
    // visible. The style value is a variant and the enum is kept in it as an int, hence the cast
    // on the other side.
    static bool visible(const Element& e) {
        auto v = e.inlineStyle(StyleProperty::Visibility);
        return v && std::get<int>(*v) == static_cast<int>(Visibility::Visible);
    }
};

// Seven items need three rows: 3 + 3 + 1. The last row still has three children, but only position
// 0 is visible, the others keeping the columns' places. An index counts through the rows, so row
// 1, position 2 is 1 * 3 + 2 = 5.
TEST_F(LessonListTest, SevenItemsMakeThreeRowsWithTheLastOneHoldingOneTile) {
    fill({LessonType::DaoChe, LessonType::CheFang, LessonType::PoDao, LessonType::QuXian, LessonType::ZhiJiao,
          LessonType::NarrowRoad, LessonType::ToBeContinued});
    ASSERT_EQ(list.rowData().size(), 3u);
    EXPECT_TRUE(visible(tile(2, 0)));
    EXPECT_FALSE(visible(tile(2, 1)));
    EXPECT_FALSE(visible(tile(2, 2)));
    EXPECT_EQ(tile(2, 0).mode(), LessonItemView::Mode::ToBeContined);
    EXPECT_EQ(tile(1, 2).index, 5);
}

// Filled by hand instead of through fill(), as these tiles need a city, titles and a proficiency.
// For the entry tile the proficiency label must be absent, not just hidden, so a caller has to
// check expLabel() for null before using it.
TEST_F(LessonListTest, TileModesFollowTheLesson) {
    catalogue = {item(LessonType::K2RealEnv, "实景", 0, "广州"), item(LessonType::ToBeContinued),
                 item(LessonType::DaoChe, "倒车入库", 60)};
    items = {&catalogue[0], &catalogue[1], &catalogue[2]};
    list.SetData(&items);
    frame();
    auto& entry = tile(0, 0);
    EXPECT_EQ(entry.mode(), LessonItemView::Mode::RealEnvLessonEntry);
    ASSERT_NE(entry.cityNameView(), nullptr);
    EXPECT_EQ(entry.cityNameView()->text(), "广州");
    EXPECT_EQ(entry.expLabel(), nullptr) << "an entry tile shows no proficiency";
    EXPECT_EQ(tile(0, 1).mode(), LessonItemView::Mode::ToBeContined);
    ASSERT_NE(tile(0, 2).expLabel(), nullptr);
    EXPECT_EQ(tile(0, 2).expLabel()->text(), "熟练度60");
}

// The cases sit on both sides of each limit: 49 is still blue and 50 orange, 89 still orange and
// 90 purple. At 0 the label exists but is empty and hidden. The mode is set before the
// proficiency, and no panel or layout is needed, since the tint is read from the inline style.
TEST(LessonItemView, ProficiencyTintsTheBorderAndIsWrittenAboveZero) {
    struct Case {
        std::int32_t exp;
        Colour tint;
        const char* text;
    };
    for (const auto& c : {Case{0, LessonItemView::Blue, ""}, Case{49, LessonItemView::Blue, "熟练度49"},
                          Case{50, LessonItemView::Orange, "熟练度50"}, Case{89, LessonItemView::Orange, "熟练度89"},
                          Case{90, LessonItemView::Purple, "熟练度90"}}) {
        LessonItemView tile;
        tile.SetMode(LessonItemView::Mode::NormalLesson);
        tile.setExp(c.exp);
        auto tint = tile.topBorder().inlineStyle(StyleProperty::ImageTint);
        ASSERT_TRUE(tint) << c.exp;
        EXPECT_EQ(std::get<Colour>(*tint), c.tint) << c.exp;
        ASSERT_NE(tile.expLabel(), nullptr);
        EXPECT_EQ(tile.expLabel()->text(), c.text) << c.exp;
        EXPECT_EQ(UIUtils::IsShow(tile.expLabel()), c.exp > 0) << c.exp;
    }
}

TEST_F(LessonListTest, ANewListTakesTheBannerAwayAndTheGainLandsOnTheSelectedTile) {
    // The selection is static state shared by all lists, so it is set before the fill that should
    // find it and put back to the default at the end of the test.
    Context::selectedLesson.lesson = LessonType::CheFang;
    fill({LessonType::DaoChe, LessonType::CheFang});
    list.ShowChangeEnvView({"广州", "白云考场", Attitude::Negative, "更改场地", false});
    frame();
    ASSERT_NE(list.changeEnvView(), nullptr);
    // The same lessons again: it is the new SetData that removes the banner, not a change in what
    // is listed.
    fill({LessonType::DaoChe, LessonType::CheFang});
    EXPECT_EQ(list.changeEnvView(), nullptr);

    ASSERT_EQ(list.selectedItem(), &tile(0, 1));
    // Starts from a known 40, so a matching gain of 10 must give 50. DaoChe has a tile in this
    // list as well, yet its gain must not reach the selected CheFang tile.
    tile(0, 1).setExp(40);
    list.SetGainedExp(LessonType::DaoChe, 10);
    EXPECT_EQ(tile(0, 1).exp(), 40) << "another lesson's gain changes nothing";
    list.SetGainedExp(LessonType::CheFang, 10);
    EXPECT_EQ(tile(0, 1).exp(), 50);

    // A list without the selected lesson leaves no tile selected, however long the old one lives.
    fill({LessonType::DaoChe});
    EXPECT_EQ(list.selectedItem(), nullptr);
    Context::selectedLesson = SelectedLesson::Default();
}

TEST_F(LessonListTest, TapsReportTheItemsIndex) {
    fill({LessonType::DaoChe, LessonType::CheFang, LessonType::PoDao, LessonType::QuXian});
    std::vector<std::int32_t> taps;
    // Assigned after the rows were built, and it must still be the one that the taps reach. Row 1,
    // position 0 reports 1 * 3 + 0 = 3 and row 0, position 2 reports 2, in the order of the taps.
    list.OnItemClicked = [&taps](std::int32_t i) { taps.push_back(i); };
    frame();
    tap(tile(1, 0));
    tap(tile(0, 2));
    EXPECT_EQ(taps, (std::vector<std::int32_t>{3, 2}));
}

struct GainTest : testing::ScreenTest {
    GainTest() {
        panel.setScreenSize({2400, 1080});  // a phone's 20:9, wider than the reference panel
        // The background covers the panel and centres its child, so the resting place of the
        // content is the panel's own middle, whatever its width.
        sheet(
            ".GainProficiencyBG { position: absolute; left: 0; top: 0; right: 0; bottom: 0; align-items: center;"
            " justify-content: center; } .GainProficiencyContent { width: 400px; height: 220px; }");
    }
};

TEST_F(GainTest, RestsInTheMiddleOfAWideScreenAndLandsOnItsTarget) {
    auto& view = root.make<GainProficiencyView>();
    // Lets the view be laid out before Show, which has to work out a flight from the middle to the
    // target.
    run(50);
    const Vec2 target{300, 200};
    std::optional<Vec2> landed;
    // The position is taken inside the callback, so it is the one at the moment of landing. The
    // optional stays empty if the callback never comes, which the ASSERT below tells apart from a
    // wrong place.
    view.Show("倒车入库", 90, target, [&] { landed = centre(view.content()); });
    run(50);
    EXPECT_NEAR(centre(view.content()).x, panel.size().x / 2, 1) << "in the middle of the screen";
    // Waits out the hold and the flight, with 100 to spare for the steps of the frames.
    run(GainProficiencyView::kHoldMs + GainProficiencyView::kFlyMs + 100);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->x, target.x, 2);
    EXPECT_NEAR(landed->y, target.y, 2);
}

// A single-site tile: it shows the site, looks pressed only while pressed, and answers a
// tap.
TEST_F(LessonListTest, ASiteTileShowsItsSiteAndAnswersATap) {
    // Placed absolutely, the tile takes no room from the list that shares the root and has a
    // centre to press.
    sheet(".RealEnvListItem { position: absolute; left: 600px; top: 600px; width: 400px; height: 300px; }");
    auto& tile = root.make<RealEnvListItem>();
    data::RealEnvItem site;
    site.name = "示例考场";
    site.id = 7;
    site.image = AssetRef{"images/sites/7.svg"};
    tile.SetData(site);
    int taps = 0;
    tile.clickCallback = [&] { ++taps; };
    frame();
    EXPECT_EQ(tile.text(), "示例考场");
    EXPECT_EQ(tile.realEnvId(), 7);
    // Down and Up are sent apart, not as one tap, so the pressed class can be read in between.
    finger(PointerAction::Down, centre(tile));
    EXPECT_TRUE(tile.hasClass(RealEnvListItem::kPressedUss));
    finger(PointerAction::Up, centre(tile));
    EXPECT_FALSE(tile.hasClass(RealEnvListItem::kPressedUss));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace vesk::ui
