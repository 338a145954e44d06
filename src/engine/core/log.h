#pragma once
/// Short diagnostic lines. The lobby switches ordinary lines off; errors and unhandled exceptions are always kept,
/// and anyone may listen to them (the drive tool reports them).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace vesk::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view line);
/// An exception that ended a routine or a callback; counted as an error.
void unhandled(std::string_view line);

/// Whether info and warning lines are printed. Errors always are.
void setEnabled(bool enabled);
bool enabled();

/// Receives every error line (also while printing is off). Returns an id for `removeErrorSink`.
int addErrorSink(std::function<void(std::string_view)> sink);
void removeErrorSink(int id);

template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace vesk::log
