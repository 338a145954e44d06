/*
 * Checks the packed forms in which user records are stored, by writing values, comparing the exact
 * stored form and reading it back. XP and income are lists of integers that each hold two numbers,
 * question states are a bit string behind a count, and records are items of named attributes. The
 * readers throw out_of_range for a wrong type or form and invalid_argument for a repeated key.
 */
#include "services/record_converters.h"

#include <gtest/gtest.h>

#include <ctime>

#include "services/user_records.h"

namespace vesk::services {
namespace {

using std::chrono::milliseconds;

Time local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so June 2024 is stored as 124 and 5.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value leaves it to mktime to find out whether daylight saving applies on that
    // date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The lesson sits above the low 16 bits and the proficiency in them: 210 * 65536 + 60 = 13762620.
// The largest lesson, 65535, gives 4294901860, which needs an unsigned 32-bit value.
TEST(XPConverter, PacksLessonAndProficiencyAndReadsThemBack) {
    struct Case {
        XPMap map;
        std::string stored;
    } cases[] = {
        {{}, "[]"},
        {{{210, 60}}, "[13762620]"},
        {{{65535, 100}}, "[4294901860]"},
        {{{206, 90}, {207, 250}}, "[13500506,13566202]"},  // above 100 is carried unchanged
    };
    for (const auto& c : cases) {
        auto entry = XPConverter::ToEntry(c.map);
        EXPECT_EQ(entry, AttributeValue::string(c.stored));
        EXPECT_EQ(XPConverter::FromEntry(entry), c.map) << c.stored;
    }
}

TEST(XPConverter, RefusesWhatIsNotItsForm) {
    EXPECT_THROW(XPConverter::FromEntry(AttributeValue::string("")), std::out_of_range);
    EXPECT_THROW(XPConverter::FromEntry(AttributeValue::number(5)), std::out_of_range);
    EXPECT_THROW(XPConverter::FromEntry(AttributeValue::string("[1,")), std::out_of_range);
    EXPECT_THROW(XPConverter::FromEntry(AttributeValue::string("[-1]")), std::out_of_range);
    // Both numbers carry lesson 210, with 60 and with 40, so the second is a repeated key.
    EXPECT_THROW(XPConverter::FromEntry(AttributeValue::string("[13762620,13762600]")), std::invalid_argument);
}

TEST(InComeConverter, CountsMonthsFromJanuary2024InLocalTime) {
    EXPECT_EQ(InComeConverter::GetIndex(local(2024, 6, 15, 12)), 5);
    // A date before January 2024 is held at index 0 and does not become negative.
    EXPECT_EQ(InComeConverter::GetIndex(local(2023, 7, 1)), 0);
    // December 2025 is 12 + 11 = 23, and its last second still belongs to it.
    EXPECT_EQ(InComeConverter::GetIndex(local(2025, 12, 31, 23, 59, 59)), 23);
    // A month ends one millisecond before the next begins, so index 0 ends just before 1 February
    // 2024.
    EXPECT_EQ(InComeConverter::GetMonthEnd(0), local(2024, 2, 1) - milliseconds(1));
    EXPECT_EQ(InComeConverter::GetMonthEnd(23), local(2026, 1, 1) - milliseconds(1));
    EXPECT_EQ(InComeConverter::GetIndex(InComeConverter::GetCurMonthEnd()),
              InComeConverter::GetIndex(std::chrono::system_clock::now()));
}

TEST(InComeConverter, StoresIndexAndCountAndReadsMonthEndsInOrder) {
    MonthCounts months{{local(2024, 6, 3), 1234}, {local(2023, 5, 1), 7}};
    auto entry = InComeConverter::ToEntry(months);
    // The month index sits above the low 32 bits: June 2024 is 5, and 5 * 2^32 + 1234 =
    // 21474837714. The 2023 entry has index 0, which leaves the bare count 7.
    EXPECT_EQ(entry.text, "[21474837714,7]");
    auto back = InComeConverter::FromEntry(entry);
    ASSERT_EQ(back.size(), 2u);
    // The day is not stored, so 3 June comes back as the end of June.
    EXPECT_EQ(back[0], (std::pair{InComeConverter::GetMonthEnd(5), 1234u}));
    EXPECT_EQ(back[1], (std::pair{local(2024, 2, 1) - milliseconds(1), 7u}));  // 2023 reads as January 2024
}

TEST(InComeConverter, TwoDaysOfOneMonthAreWrittenButCannotBeRead) {
    // Both days give index 2. The writer does not merge them, and the reader refuses the repeated
    // month.
    auto entry = InComeConverter::ToEntry({{local(2024, 3, 1), 1}, {local(2024, 3, 20), 2}});
    EXPECT_THROW(InComeConverter::FromEntry(entry), std::invalid_argument);
    EXPECT_THROW(InComeConverter::FromEntry(AttributeValue::string("")), std::out_of_range);
}

TEST(QuestionStatusDataConverter, PacksThreeBitsAQuestionBehindTheCount) {
    using data::AnswerStatus;
    std::vector<data::QuestionStatus> states{
        {AnswerStatus::Right, false}, {AnswerStatus::UnAnswered, true}, {AnswerStatus::Wrong, true}};
    auto entry = QuestionStatusDataConverter::ToEntry(states);
    // The count 3 takes four bytes, low byte first. The states follow from the lowest bit up: 001,
    // 110 and 100 make 0x0131, stored as 31 01. The top bit of each three marks a favourite; the
    // lower two hold 1 for Right, 2 for UnAnswered and 0 for Wrong. The explicit length 6 keeps
    // the zero bytes in the string.
    EXPECT_EQ(entry, AttributeValue::binary(std::string("\x03\0\0\0\x31\x01", 6)));
    auto back = QuestionStatusDataConverter::FromEntry(entry);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].answerStatus, states[i].answerStatus);
        EXPECT_EQ(back[i].isFavorite, states[i].isFavorite);
    }
    // 700 questions take 2100 bits. Question 698 fills bits 2094 to 2096, across a byte border and
    // right beside the last one, so a slip in the shifts would show there.
    std::vector<data::QuestionStatus> bank(700);
    bank[699] = {AnswerStatus::Wrong, true};
    auto large = QuestionStatusDataConverter::FromEntry(QuestionStatusDataConverter::ToEntry(bank));
    EXPECT_EQ(large.size(), 700u);
    EXPECT_TRUE(large[699].isFavorite);
    EXPECT_EQ(large[698].answerStatus, AnswerStatus::UnAnswered);
    EXPECT_TRUE(QuestionStatusDataConverter::FromEntry(QuestionStatusDataConverter::ToEntry({})).empty());
    // The count promises three questions, but no state bytes follow.
    EXPECT_THROW(QuestionStatusDataConverter::FromEntry(AttributeValue::binary(std::string("\x03\0\0\0", 4))),
                 std::out_of_range);
    EXPECT_THROW(QuestionStatusDataConverter::FromEntry(AttributeValue::string("abc")), std::out_of_range);
}

TEST(UserRecords, KeepAbsentApartFromEmptyAndReadBackWhatTheyWrite) {
    auto info = UserInfo::Create("u1");
    auto item = info.toItem();
    // An empty string is written as an attribute, while a field without a value is left out of the
    // item.
    EXPECT_EQ(item.at("GpId"), AttributeValue::string(""));
    EXPECT_FALSE(item.contains("WcId"));
    EXPECT_FALSE(item.contains("Sex"));
    auto back = UserInfo::fromItem(item);
    EXPECT_EQ(back.ID, "u1");
    EXPECT_EQ(back.SK, "ui");
    EXPECT_EQ(back.GpId, "");
    // Compared in whole milliseconds, because the stored time keeps nothing finer.
    EXPECT_FALSE(back.WcId);
    EXPECT_EQ(std::chrono::time_point_cast<milliseconds>(*back.Ti),
              std::chrono::time_point_cast<milliseconds>(*info.Ti));

    item["Sex"] = AttributeValue::number(2);
    EXPECT_EQ(UserInfo::fromItem(item).Sex, 2);
    // The same digit as text is refused: the attribute's type must fit, not just its content.
    item["Sex"] = AttributeValue::string("2");
    EXPECT_THROW(UserInfo::fromItem(item), std::out_of_range);

    auto treasure = Treasure::Create("u1").toItem();
    EXPECT_EQ(treasure.at("XP").text, "[]");
    EXPECT_EQ(treasure.at("B2XP").text, "[]");
    EXPECT_EQ(WeChatEntry::Create("union", "u1").toItem().at("ID").text, "wc#union");
    EXPECT_EQ(AppleEntry::Create("apple", "u1").toItem().at("SK").text, "ap");
}

TEST(UserRecords, TableTimesAreUtcWithMilliseconds) {
    // 1717243506 s is 12:05:06 UTC on 1 June 2024, so the expected text does not depend on the
    // machine's time zone.
    Time when = std::chrono::system_clock::from_time_t(1717243506) + milliseconds(789);
    EXPECT_EQ(formatTableTime(when), "2024-06-01T12:05:06.789Z");
    EXPECT_EQ(parseTableTime("2024-06-01T12:05:06.789Z"), when);
    EXPECT_THROW(parseTableTime("20240601"), std::out_of_range);
}

}  // namespace
}  // namespace vesk::services
