/*
 * Prints lines to stderr with a prefix for their level; errors go to the registered sinks first
 * and ignore the on/off switch.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace vesk::log {
namespace {
bool gEnabled = true;
std::map<int, std::function<void(std::string_view)>>& sinks() {
    static std::map<int, std::function<void(std::string_view)>> s;
    return s;
}
int gNextSink = 1;
}  // namespace

void write(Level level, std::string_view line) {
    if (level == Level::Error) {
        // Copied so that a sink may add or remove sinks while it is called without upsetting this
        // loop.
        auto copy = sinks();
        for (auto& [id, sink] : copy) sink(line);
    }
    if (level != Level::Error && !gEnabled) return;
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    // The view need not end in a null, so its length is passed along. The prefixes follow the
    // order of `Level`.
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

void unhandled(std::string_view line) {
    write(Level::Error, line);
}

void setEnabled(bool enabled) {
    gEnabled = enabled;
}
bool enabled() {
    return gEnabled;
}

int addErrorSink(std::function<void(std::string_view)> sink) {
    sinks()[gNextSink] = std::move(sink);
    return gNextSink++;
}
void removeErrorSink(int id) {
    sinks().erase(id);
}

}  // namespace vesk::log
