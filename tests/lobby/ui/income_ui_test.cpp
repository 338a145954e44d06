// The agent income screen: this month's figures taken off the end of the record, the earlier months newest first,
// and the amounts written exactly in yuan.

#include "lobby/ui/income_ui.h"

#include "engine/ui/widgets/label.h"
#include "screen_fixture.h"
#include "services/record_converters.h"

namespace vesk::ui {
namespace {

using services::InComeConverter;

struct InComeUITest : testing::ScreenTest {
    InComeUI& screen = root.make<InComeUI>();
    /// The month that began `back` months before the present one.
    static services::Time monthEnd(int back) {
        return InComeConverter::GetMonthEnd(InComeConverter::GetIndex(std::chrono::system_clock::now()) - back);
    }
};

TEST(InComeYuan, HundredthsAreWrittenExactly) {
    for (auto [fen, text] : {std::pair{1234u, "12.34"},
                             {100u, "1"},
                             {120u, "1.2"},
                             {5u, "0.05"},
                             {0u, "0"},
                             {4294967295u, "42949672.95"}}) {
        EXPECT_EQ(InComeUI::yuan(fen), text) << fen;
    }
}

TEST_F(InComeUITest, TheLastMonthIsThisMonthsWhileItLasts) {
    EXPECT_EQ(screen.curMonthIncome()->text(), "0.0");
    screen.SetIncome({{monthEnd(2), 1000}, {monthEnd(1), 1234}, {monthEnd(0), 100}});
    screen.SetScanTimes({{monthEnd(1), 7}, {monthEnd(0), 3}});
    EXPECT_EQ(screen.curMonthIncome()->text(), " 1 元");
    EXPECT_EQ(screen.curMonthTimes()->text(), "3");
    ASSERT_EQ(screen.preMonthIncome()->income().size(), 2u);
    EXPECT_EQ(screen.preMonthIncome()->income()[0].second, 1234u) << "newest first";
    EXPECT_EQ(InComeList::itemText(InComeList::DateType::ScanTimes, screen.preMonthTimes()->income()[0]).substr(7),
              ": 7");

    // A record that ends with a month already over: nothing this month, every month listed.
    screen.SetIncome({{monthEnd(3), 50}, {monthEnd(2), 60}});
    EXPECT_EQ(screen.curMonthIncome()->text(), " 0 元");
    EXPECT_EQ(screen.preMonthIncome()->income().size(), 2u);

    // Only this month, or nothing: the lists keep what they showed.
    screen.SetIncome({{monthEnd(0), 999}});
    EXPECT_EQ(screen.curMonthIncome()->text(), " 9.99 元");
    EXPECT_EQ(screen.preMonthIncome()->income().size(), 2u);
    screen.SetIncome({});
    EXPECT_EQ(screen.curMonthIncome()->text(), " 9.99 元");
}

TEST(InComeList, MonthsAreWrittenYearDashMonth) {
    auto july2025 = InComeConverter::GetMonthEnd(18);
    EXPECT_EQ(InComeList::itemText(InComeList::DateType::Income, {july2025, 1234}), "2025-07: 12.34 元");
}

// The top bar's entry buttons take their own taps: a click calls back and reaches nothing under them.
TEST_F(InComeUITest, EntryButtonsCallBackAndKeepTheirTapsToThemselves) {
    sheet(
        ".InComeBtn, .AdminBtn { position: absolute; top: 0; width: 112px; height: 112px; } .AdminBtn { left: 200px; "
        "}");
    int under = 0;
    auto below = root.on(PointerEventType::Click, [&](PointerEvent&) { ++under; });
    auto& income = root.make<InComeBtnView>();
    auto& admin = root.make<AdminBtnView>();
    frame();
    for (auto [button, caption] : {std::pair<EntryBtnView*, const char*>{&income, "收入"}, {&admin, "管理员"}}) {
        int clicks = 0;
        button->clickCallback = [&] { ++clicks; };
        tap(*button);
        EXPECT_EQ(clicks, 1) << caption;
        auto* label = dynamic_cast<Label*>(button->find("Label"));
        ASSERT_NE(label, nullptr) << caption;
        EXPECT_EQ(label->text(), caption);
    }
    EXPECT_EQ(under, 0);
}

}  // namespace
}  // namespace vesk::ui
