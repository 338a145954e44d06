/*
 * Builds usage records as request paths and sends them without making the caller wait. The event
 * methods escape their values and join them into a field list; Log adds the common fields, starts
 * SendData when there is a log host and returns the path either way. The outcome of a request is
 * logged and nothing is retried.
 */
#include "services/net_logger.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/settings/local_data.h"

namespace vesk::services {

namespace {

constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastPrintable = 126;
// "%" and "+" are listed because the escaped form gives them a meaning: a literal plus becomes
// "%2b", distinct from the "+" for a space.
constexpr std::string_view kReserved = "&;:<>=?/!#%+$,{}|^[]@\"'\\`";

template <class E>
std::string nameOrNumber(E value) {
    auto name = enumName(value);
    return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

}  // namespace

std::string NetLogger::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        // Plain char may be signed, and a byte such as 0xC3 would then give a negative index into
        // kHex; here it becomes "%c3".
        auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') {
            out += '+';
        } else if (byte < kFirstPrintable || byte > kLastPrintable || kReserved.find(ch) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

void NetLogger::LogStartLesson(LessonType lesson, LessonMode mode, const std::string& env) {
    Log(fmt::format("ID={}&Lesson={}&Mode={}&Env={}", escape(LocalData::Instance().UserId()),
                    escape(nameOrNumber(lesson)), escape(nameOrNumber(mode)), escape(env)));
}

void NetLogger::LogRoast(const std::string& roast) {
    Log(fmt::format("ID={}&Roast={}", escape(LocalData::Instance().UserId()), escape(roast)));
}

// Inserts the parameters as given, so values must be escaped first: feedback "a&b" has to arrive
// as "Roast=a%26b", or the b would start a new field.
std::string NetLogger::Log(const std::string& parameters) {
    auto city = LocalData::Instance().GetSelectedCity();
    auto path = fmt::format("{}{}&Basic={}&Location={}&Version={}", kTrackPath, parameters, escape(deviceModel_),
                            escape(fmt::format("{} {}", city.name, city.id)), version_);
    if (host_) routines_.start(SendData(path));
    return path;
}

Task<> NetLogger::SendData(std::string path) {
    auto response = co_await host_->get(path);
    switch (response.outcome) {
        case net::HttpOutcome::Success: log::info("Send result: Success"); break;
        case net::HttpOutcome::ProtocolError: log::info("Send result: ProtocolError"); break;
        case net::HttpOutcome::ConnectionError: log::info("Send result: ConnectionError"); break;
        case net::HttpOutcome::DataError: log::info("Send result: DataProcessingError"); break;
    }
}

}  // namespace vesk::services
