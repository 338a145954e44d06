#pragma once
/// Time as text.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::TimeUtils {

/// Local time as "2024-05-01T13:45:12+8": the offset from universal time in whole hours, signed, without a leading
/// zero.
std::string GetTimeStr();
/// The same for a given moment and offset from universal time.
std::string FormatTime(std::chrono::system_clock::time_point when, std::chrono::minutes utcOffset);

/// Reads "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss" as universal time; none for other text.
std::optional<std::chrono::system_clock::time_point> ConvertToTime(std::string_view text);

}  // namespace vesk::TimeUtils
