/*
 * Turns lesson proficiencies, monthly counts, question states and date-times into the forms the
 * user table stores, and back. Maps become JSON arrays of numbers, each with its key in the high
 * bits and its value in the low bits; question states become a bit-packed byte string. Each
 * ToEntry has a FromEntry that undoes it and throws on input it can't accept, so a caller gets a
 * complete result or none. Month indexes are worked out in local time, while the date-time text is
 * in UTC.
 */
#include "services/record_converters.h"

#include <ctime>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"

namespace vesk::services {

namespace {

// Month index 0 is January of this year. Stored entries hold only the index, so another year here
// would move every stored month.
constexpr int kBeginYear = 2024;
constexpr int kMonthsPerYear = 12;
constexpr int kTmYearBase = 1900;
constexpr int kPackShift = 32;
constexpr int kXPShift = 16;

// Parsing runs with exceptions off, so malformed text gives a discarded value that fails the array
// test and ends in the same error as valid JSON of another type. "[]" passes and gives an empty
// result, which is how an empty map survives a round trip.
nlohmann::json readArray(const AttributeValue& entry, const char* what) {
    if (entry.kind != AttributeValue::Kind::String || entry.text.empty())
        throw std::out_of_range(fmt::format("{} must be a non-empty string", what));
    auto parsed = nlohmann::json::parse(entry.text, nullptr, false);
    if (!parsed.is_array()) throw std::out_of_range(fmt::format("{} is not a JSON array: {}", what, entry.text));
    return parsed;
}

std::tm localTm(Time when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// First moment of a month in local time. `monthIndex` counts from 0 and may exceed 11: year 2024
// with index 14 is 1 March 2025.
Time localTime(int year, int monthIndex) {
    std::tm tm{};
    tm.tm_year = year - kTmYearBase;
    tm.tm_mon = monthIndex;  // mktime carries months beyond December into the next years
    tm.tm_mday = 1;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace

// Both halves are widened to unsigned 32 bits first; a 16-bit lesson would be promoted to int, and
// a large one shifted by 16 would overflow it. Lesson 3 at 80 gives 3 * 65536 + 80 = 196688.
AttributeValue XPConverter::ToEntry(const XPMap& value) {
    auto array = nlohmann::json::array();
    for (auto [lesson, proficiency] : value)
        array.push_back(static_cast<std::uint32_t>(lesson) << kXPShift | static_cast<std::uint32_t>(proficiency));
    return AttributeValue::string(array.dump());
}

XPMap XPConverter::FromEntry(const AttributeValue& entry) {
    XPMap map;
    for (const auto& n : readArray(entry, "XP")) {
        // The range is tested at 64 bits, before the narrowing below could drop high bits and turn
        // a bad number into a plausible lesson.
        if (!n.is_number_unsigned() || n.get<std::uint64_t>() > UINT32_MAX)
            throw std::out_of_range("XP holds something other than unsigned 32-bit numbers");
        auto packed = n.get<std::uint32_t>();
        auto lesson = static_cast<std::uint16_t>(packed >> kXPShift);
        if (!map.emplace(lesson, static_cast<std::uint16_t>(packed & ValueMask)).second)
            throw std::invalid_argument(fmt::format("XP holds lesson {} twice", lesson));
    }
    return map;
}

// March 2025 gives (2025 - 2024) * 12 + 2 = 14.
std::int32_t InComeConverter::GetIndex(Time date) {
    if (date < localTime(kBeginYear, 0)) return 0;
    auto tm = localTm(date);
    return (tm.tm_year + kTmYearBase - kBeginYear) * kMonthsPerYear + tm.tm_mon;
}

// Stepping back from the start of the next month avoids any table of month lengths. Index 11 asks
// for month 12 of 2024, which is 1 January 2025, and so yields 31 December 2024, 23:59:59.999.
Time InComeConverter::GetMonthEnd(std::int32_t index) {
    return localTime(kBeginYear, index + 1) - std::chrono::milliseconds(1);
}

Time InComeConverter::GetCurMonthEnd() {
    return GetMonthEnd(GetIndex(Clock::main().wallNow()));
}

// Only the month of each date is kept, so June 2024 with count 3 becomes 5 * 4294967296 + 3 =
// 21474836483. The dates must lie in different months, since FromEntry refuses a repeated index.
AttributeValue InComeConverter::ToEntry(const MonthCounts& value) {
    auto array = nlohmann::json::array();
    for (const auto& [date, count] : value)
        array.push_back(static_cast<std::int64_t>(GetIndex(date)) << kPackShift | static_cast<std::int64_t>(count));
    return AttributeValue::string(array.dump());
}

MonthCounts InComeConverter::FromEntry(const AttributeValue& entry) {
    MonthCounts months;
    // The result is a vector and can't reject a repeated month itself, so the indexes already read
    // are kept here.
    std::set<std::int64_t> seen;
    for (const auto& n : readArray(entry, "income")) {
        if (!n.is_number_integer()) throw std::out_of_range("income holds something other than whole numbers");
        auto packed = n.get<std::int64_t>();
        auto index = packed >> kPackShift;
        if (!seen.insert(index).second) throw std::invalid_argument(fmt::format("income holds month {} twice", index));
        // The date returned is the end of the month, whatever day ToEntry was given.
        months.emplace_back(GetMonthEnd(static_cast<std::int32_t>(index)),
                            static_cast<std::uint32_t>(static_cast<std::uint64_t>(packed) & ValueMask));
    }
    return months;
}

namespace {
constexpr int kCountBytes = 4;
constexpr int kBitsPerQuestion = 3;
constexpr int kBitsPerByte = 8;
constexpr unsigned kAnswerMask = 0b011;
// Sits directly above the two answer bits, so the flag and the answer can be combined with a plain
// OR.
constexpr unsigned kFavouriteBit = 0b100;
// The range check in FromEntry relies on UnAnswered being the highest answer state.
constexpr unsigned kLastAnswer = static_cast<unsigned>(data::AnswerStatus::UnAnswered);
}  // namespace

AttributeValue QuestionStatusDataConverter::ToEntry(const std::vector<data::QuestionStatus>& value) {
    auto count = static_cast<std::uint32_t>(value.size());
    // The bit count is rounded up to whole bytes: 3 questions need 9 bits, so 2 bytes after the 4
    // of the count. Starting from zeros lets the loop below write only the bits that are set.
    std::string bytes(kCountBytes + (value.size() * kBitsPerQuestion + kBitsPerByte - 1) / kBitsPerByte, '\0');
    for (int i = 0; i < kCountBytes; ++i) bytes[i] = static_cast<char>((count >> (kBitsPerByte * i)) & 0xFF);
    for (std::size_t q = 0; q < value.size(); ++q) {
        unsigned bits = static_cast<unsigned>(value[q].answerStatus) | (value[q].isFavorite ? kFavouriteBit : 0);
        for (int b = 0; b < kBitsPerQuestion; ++b) {
            if (!(bits & (1u << b))) continue;
            // A question may straddle two bytes: question 2 starts at bit 6, so its favourite flag
            // is bit 8, the lowest bit of the second data byte.
            std::size_t bit = q * kBitsPerQuestion + b;
            bytes[kCountBytes + bit / kBitsPerByte] |= static_cast<char>(1u << (bit % kBitsPerByte));
        }
    }
    return AttributeValue::binary(std::move(bytes));
}

std::vector<data::QuestionStatus> QuestionStatusDataConverter::FromEntry(const AttributeValue& entry) {
    const auto& bytes = entry.text;
    if (entry.kind != AttributeValue::Kind::Binary || bytes.size() < kCountBytes)
        throw std::out_of_range("question states must be bytes that begin with their count");
    std::uint32_t count = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes of the count.
    for (int i = 0; i < kCountBytes; ++i)
        count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (kBitsPerByte * i);
    // The exact length is checked before the vector is allocated, so a false count can't cause a
    // huge allocation or a read past the end.
    if (bytes.size() != kCountBytes + (std::size_t(count) * kBitsPerQuestion + kBitsPerByte - 1) / kBitsPerByte)
        throw std::out_of_range("question states of the wrong length");
    std::vector<data::QuestionStatus> out(count);
    for (std::size_t q = 0; q < count; ++q) {
        unsigned bits = 0;
        for (int b = 0; b < kBitsPerQuestion; ++b) {
            std::size_t bit = q * kBitsPerQuestion + b;
            if (static_cast<unsigned char>(bytes[kCountBytes + bit / kBitsPerByte]) & (1u << (bit % kBitsPerByte)))
                bits |= 1u << b;
        }
        // Two bits can hold a number above the last state, so this comes before the cast to the
        // enum.
        if ((bits & kAnswerMask) > kLastAnswer) throw std::out_of_range("an answer state that does not exist");
        out[q] = {static_cast<data::AnswerStatus>(bits & kAnswerMask), (bits & kFavouriteBit) != 0};
    }
    return out;
}

std::string formatTableTime(Time when) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    constexpr long long kMsPerSecond = 1000;
    // Division truncates towards zero, so times before 1970 need one second less and a positive
    // remainder: -1 ms becomes second -1 and 999 ms, not second 0 and -1 ms.
    auto seconds = static_cast<std::time_t>(ms / kMsPerSecond - (ms % kMsPerSecond < 0 ? 1 : 0));
    auto rest = ((ms % kMsPerSecond) + kMsPerSecond) % kMsPerSecond;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + kTmYearBase, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, rest);
}

Time parseTableTime(const std::string& text) {
    std::tm tm{};
    int ms = 0;
    char zone = 0;
    constexpr int kFields = 8;
    // All eight conversions must succeed, the last being the zone letter, so text that stops after
    // the milliseconds is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &ms, &zone) != kFields ||
        zone != 'Z')
        throw std::out_of_range("not a date-time: " + text);
    tm.tm_year -= kTmYearBase;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift the result by the local offset.
    return std::chrono::system_clock::from_time_t(timegm(&tm)) + std::chrono::milliseconds(ms);
}

}  // namespace vesk::services
