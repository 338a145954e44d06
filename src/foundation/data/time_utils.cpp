/*
 * Writes moments as local-time text and parses date-time text into moments. GetTimeStr takes the
 * engine's wall clock and the system's zone offset and hands both to FormatTime, while
 * ConvertToTime applies no offset to what it reads.
 */
#include "foundation/data/time_utils.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>

#include "engine/core/clock.h"

namespace vesk::TimeUtils {

namespace {
constexpr int kMinutesPerHour = 60;
}  // namespace

std::string FormatTime(std::chrono::system_clock::time_point when, std::chrono::minutes utcOffset) {
    using namespace std::chrono;
    // Rounding down rather than toward zero keeps moments before 1970 in the right second and day.
    auto local = floor<seconds>(when) + utcOffset;
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss clock{local - day};
    // The clock is shifted by the full offset, but the suffix drops the minutes: 330 prints as +5.
    auto offsetHours = static_cast<int>(utcOffset.count() / kMinutesPerHour);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), offsetHours < 0 ? "-" : "+",
                       offsetHours < 0 ? -offsetHours : offsetHours);
}

std::string GetTimeStr() {
    auto now = Clock::main().wallNow();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds, so dividing by 60 gives minutes: 28800 becomes 480, which prints as
    // +8.
    return FormatTime(now, std::chrono::minutes(local.tm_gmtoff / kMinutesPerHour));
}

std::optional<std::chrono::system_clock::time_point> ConvertToTime(std::string_view text) {
    using namespace std::chrono;
    int y, mo, d, h, mi, s;
    char sep = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    // The last %c matches only when something follows the seconds and makes the count eight, so
    // text with the +8 ending of FormatTime is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi, &s, &tail) != 7)
        return std::nullopt;
    if (sep != 'T' && sep != ' ') return std::nullopt;
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() refuses days the month lacks, such as 30 February; a leap second of 60 is refused too.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return sys_days(date) + hours(h) + minutes(mi) + seconds(s);
}

}  // namespace vesk::TimeUtils
