/*
 * Checks the deduction tables for the yard and road exams against the enums that index them and
 * against a points list kept here. The records come from the real data files through loadData,
 * which returns a copy, so a test may change its table without touching the store. Each code is
 * tried for its place in the list, its text, its spoken line and its points. The last test builds
 * small tables by hand to pin the lookup rules for duplicate and missing entries.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "data_store.h"
#include "foundation/data/data_loading.h"

namespace vesk {
namespace {

// A spoken line is made into speech from its text, which reads digits and Latin letters badly.
void expectSpeakable(const std::string& line, const std::string& what) {
    // An empty line would pass the pattern check below, so emptiness is tested on its own. The
    // full stop is inside a character class and stands for itself.
    EXPECT_FALSE(line.empty()) << what;
    EXPECT_FALSE(std::regex_search(line, std::regex("[0-9A-Za-z.]"))) << what << ": " << line;
}

// States the expected points independently of the data file, so a changed value there shows up as
// a difference. A code in none of the sets rates 0: code 28, for example, falls through all three.
// A new code has to be added to a set unless it costs nothing.
int yardPointsFor(int code) {
    static const std::set<int> hundred{0,  3,  5,  6,  7,  11, 13, 14, 15, 16, 18, 19, 20, 25,
                                       24, 29, 30, 33, 37, 38, 39, 41, 42, 43, 44, 45, 46};
    static const std::set<int> ten{1, 4, 8, 9, 10, 17, 21, 22, 23, 26, 35, 36, 40};
    static const std::set<int> five{2, 12, 27, 31, 32, 34};
    if (hundred.contains(code)) return 100;
    if (ten.contains(code)) return 10;
    if (five.contains(code)) return 5;
    return 0;
}

TEST(DeductionTables, TheYardTableRatesEveryCodeAsTheRulesDo) {
    auto table = loadData<K2ExamTextAudio>("k2examtextaudio");
    // Stops the test on a short list, since the loop below indexes the entries directly by code.
    ASSERT_EQ(table.koufenData.size(), 47u);
    for (int code = 0; code < kYardKouFenCount; ++code) {
        auto c = static_cast<C1C2KouFen>(code);
        std::string name(enumName(c));
        EXPECT_EQ(table.koufenData[static_cast<std::size_t>(code)].type, c) << "listed in code order";
        EXPECT_FALSE(table.GetText(c).empty()) << name;
        expectSpeakable(table.GetAudio(c).key, name);
        EXPECT_EQ(table.GetPoint(c), yardPointsFor(code)) << name;
    }
    EXPECT_EQ(table.GetPoint(C1C2KouFen::DaoCheStopRight), 0);
    // The character searched for means to deduct. This entry costs no points, so its line must not
    // announce a deduction.
    EXPECT_EQ(table.GetAudio(C1C2KouFen::DaoCheStopRight).key.find("扣"), std::string::npos) << "an approving line";
}

TEST(DeductionTables, TheRoadTableRecordsEveryCode) {
    auto table = loadData<K3ExamTextAudio>("k3examtextaudio");
    ASSERT_EQ(table.koufenData.size(), 84u);
    for (int code = 0; code < kRoadKouFenCount; ++code) {
        auto c = static_cast<K3KouFen>(code);
        std::string name(enumName(c));
        EXPECT_EQ(table.koufenData[static_cast<std::size_t>(code)].type, c);
        EXPECT_FALSE(table.GetKouFenText(c).empty()) << name;
        expectSpeakable(table.GetAudioClip(c).key, name);
        // Unlike the yard table, which has an entry worth 0, each road code must cost something.
        EXPECT_GT(table.GetPoint(c), 0) << name;
    }
}

TEST(DeductionTables, EveryItemIsAnnouncedAndTheTipsAreThere) {
    auto yard = loadData<K2ExamTextAudio>("k2examtextaudio");
    // The numbers are listed singly because the range has gaps: 212, 215 and 216 are not expected
    // to have announcements here.
    for (int lesson : {205, 206, 207, 208, 209, 210, 211, 213, 214, 217, 218, 219, 220, 221, 222}) {
        auto l = static_cast<LessonType>(lesson);
        expectSpeakable(yard.GetGoAudio(l).key, fmt::format("go {}", lesson));
        expectSpeakable(yard.GetStartAudio(l).key, fmt::format("start {}", lesson));
        expectSpeakable(yard.GetFinishAudio(l).key, fmt::format("finish {}", lesson));
    }
    for (auto tip : {C1C2Tip::C2PodaoPassDirectly, C1C2Tip::ObstacleSuddenlyAppear, C1C2Tip::ApproachingCurve})
        expectSpeakable(yard.GetAudio(tip).key, std::string(enumName(tip)));
    expectSpeakable(yard.c2PodaoPassDirectly.audio.key, "slope pass");
    // A tip is looked up among the tips, not among the faults of the same number.
    EXPECT_NE(yard.GetAudio(C1C2Tip::ObstacleSuddenlyAppear), yard.GetAudio(static_cast<C1C2KouFen>(1)));

    auto road = loadData<K3ExamTextAudio>("k3examtextaudio");
    // The road lessons are consecutive, and both ends, 250 and 265, are included.
    for (int lesson = 250; lesson <= 265; ++lesson) {
        expectSpeakable(road.GetStartAudio(static_cast<LessonType>(lesson)).key, fmt::format("start {}", lesson));
        expectSpeakable(road.GetFinishAudio(static_cast<LessonType>(lesson)).key, fmt::format("finish {}", lesson));
    }
}

TEST(DeductionTables, TheFirstEntryAnswersAndAMissingOneCostsNothing) {
    K2ExamTextAudio table;
    // Two entries share a type on purpose. The lookup takes the first match, and once that is
    // erased the second answers with its 10 points.
    table.koufenData = {{C1C2KouFen::WheelOnRoadLine, "first", {"first line"}, 100},
                        {C1C2KouFen::WheelOnRoadLine, "second", {"second line"}, 10}};
    EXPECT_EQ(table.GetText(C1C2KouFen::WheelOnRoadLine), "first");
    table.koufenData.erase(table.koufenData.begin());
    EXPECT_EQ(table.GetPoint(C1C2KouFen::WheelOnRoadLine), 10);
    // A code without an entry yields 0 points, an empty text and an unset clip, so callers need no
    // check before asking.
    EXPECT_EQ(table.GetPoint(C1C2KouFen::SteerLightNo), 0);
    EXPECT_EQ(table.GetText(C1C2KouFen::SteerLightNo), "");
    EXPECT_FALSE(table.GetAudio(C1C2KouFen::SteerLightNo).isSet());

    K2ExamTextAudio authored;
    authored.CreateGoData();
    authored.CreateKouFenData();
    EXPECT_EQ(authored.goData.size(), 5u);
    // The built-in announcements cover five lessons, and a lesson outside them gives an unset
    // clip, just as in a loaded table.
    EXPECT_FALSE(authored.GetGoAudio(LessonType::WuXiang).isSet());
    EXPECT_EQ(authored.koufenData.back().type, C1C2KouFen::NotActiveHazardLightsAfterAtopping);
}

}  // namespace
}  // namespace vesk
