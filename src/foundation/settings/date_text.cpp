/*
 * Converts between a point in time and local-time digits, through std::tm both ways. The text
 * carries no zone, so it names another instant under another zone setting, and fractions of a
 * second are lost.
 */
#include "foundation/settings/date_text.h"

#include <ctime>

#include <fmt/format.h>

namespace vesk::settings {

namespace {
constexpr std::size_t kDigits = 14;  // yyyyMMddHHmmss
constexpr int kFirstYear = 1900;     // of `std::tm`

// Does no checking: the caller has already made sure of the length and of digits only.
int number(std::string_view text, std::size_t at, std::size_t length) {
    int n = 0;
    for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
}
}  // namespace

std::string formatDateText(std::chrono::system_clock::time_point when) {
    auto seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 2 are written as 2024 and 03.
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", local.tm_year + kFirstYear, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<std::chrono::system_clock::time_point> parseDateText(std::string_view text) {
    if (text.size() != kDigits) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::tm local{};
    local.tm_year = number(text, 0, 4) - kFirstYear;
    local.tm_mon = number(text, 4, 2) - 1;
    local.tm_mday = number(text, 6, 2);
    local.tm_hour = number(text, 8, 2);
    local.tm_min = number(text, 10, 2);
    local.tm_sec = number(text, 12, 2);
    // Lets mktime work out whether daylight saving applies, since the text does not say.
    local.tm_isdst = -1;
    // mktime normalises its argument in place, so the fields as read are kept for the comparison:
    // day 31 of month 02 comes back in March.
    std::tm asked = local;
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime carries a day 32 into the next month; such a text names no date.
    if (local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon || local.tm_mday != asked.tm_mday ||
        local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace vesk::settings
