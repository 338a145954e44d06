#pragma once
/// How the maps of the user records are kept in single string attributes: compact JSON arrays of packed numbers.
/// A stored value of the wrong kind, an empty or malformed one, or a repeated key is an error that ends the load.

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/data/question_bank.h"
#include "services/user_table.h"

namespace vesk::services {

/// Proficiency (0 to 100) per lesson number.
using XPMap = std::map<std::uint16_t, std::uint16_t>;

/// Each entry as lesson << 16 | proficiency: lesson 210 at 60 is stored as "[13762620]".
struct XPConverter {
    static constexpr std::uint32_t ValueMask = 0xFFFF;

    static AttributeValue ToEntry(const XPMap& value);
    /// Throws `std::out_of_range` for a missing, empty, malformed or non-string value, `std::invalid_argument` for
    /// a lesson stored twice.
    static XPMap FromEntry(const AttributeValue& entry);
};

using Time = std::chrono::system_clock::time_point;

/// A count per month, keyed by the month's last millisecond, in the order the months were read.
using MonthCounts = std::vector<std::pair<Time, std::uint32_t>>;

/// Each entry as month index << 32 | count, months counted in local time from January 2024.
struct InComeConverter {
    static constexpr std::uint64_t ValueMask = 0xFFFFFFFF;

    /// 0 for January 2024 and every date before it; June 2024 is 5.
    static std::int32_t GetIndex(Time date);
    /// The last millisecond of month `index` in local time.
    static Time GetMonthEnd(std::int32_t index);
    static Time GetCurMonthEnd();

    static AttributeValue ToEntry(const MonthCounts& value);
    /// Errors as `XPConverter::FromEntry`; two numbers of one month are an `std::invalid_argument`.
    static MonthCounts FromEntry(const AttributeValue& entry);
};

/// The state of every question of a theory bank as bytes: the number of questions (4 bytes, least significant
/// first), then 3 bits a question from the lowest bit up: the answer in two, the favourite flag in one.
struct QuestionStatusDataConverter {
    static AttributeValue ToEntry(const std::vector<data::QuestionStatus>& value);
    /// Throws `std::out_of_range` for a value that is not bytes of this form.
    static std::vector<data::QuestionStatus> FromEntry(const AttributeValue& entry);
};

/// Date-times as the table keeps them: UTC, "2024-06-01T04:05:06.789Z".
std::string formatTableTime(Time when);
/// Throws `std::out_of_range` for text of another form.
Time parseTableTime(const std::string& text);

}  // namespace vesk::services
