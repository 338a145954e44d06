#pragma once
/// Usage records for the remote log: one GET request a record, fields in the query, fire and forget. Two events
/// are sent: the start of a lesson and the learner's feedback. With no log host set, records are dropped.

#include <string>
#include <string_view>

#include "engine/core/task.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "services/web_host.h"

namespace vesk::services {

class NetLogger {
public:
    static constexpr const char* logstore = "logstore01";
    static constexpr const char* kTrackPath = "/logstores/logstore01/track?APIVersion=0.6.0&";

    /// `logHost` may be null: then nothing is sent. `deviceModel` is empty where the platform names none.
    NetLogger(WebHost* logHost, std::string deviceModel, std::string version)
        : host_(logHost), deviceModel_(std::move(deviceModel)), version_(std::move(version)) {}

    void LogStartLesson(LessonType lesson, LessonMode mode, const std::string& env);
    void LogRoast(const std::string& roast);
    /// Appends the common fields to an event's fields and sends the record; gives the path it was sent to.
    std::string Log(const std::string& parameters);

    /// Form-escaping of a value: a space becomes "+", control bytes, bytes beyond ASCII and the characters that
    /// mean something in an address become "%" and two lower-case hexadecimal digits.
    static std::string escape(std::string_view text);

    /// Records whose requests are still under way.
    std::size_t sending() const { return routines_.size(); }

private:
    Task<> SendData(std::string path);

    WebHost* host_;
    std::string deviceModel_;
    std::string version_;
    Routines routines_;
};

}  // namespace vesk::services
