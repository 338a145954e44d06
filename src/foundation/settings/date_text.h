#pragma once
/// Dates as the settings store keeps them: local time as "yyyyMMddHHmmss" (hours 00-23, no separators).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::settings {

std::string formatDateText(std::chrono::system_clock::time_point when);
/// Exactly fourteen digits that name a real local time; none for anything else.
std::optional<std::chrono::system_clock::time_point> parseDateText(std::string_view text);

}  // namespace vesk::settings
