#pragma once
/// The lessons that a lesson scene can build, by lesson type. The app fills it with the yard, road and practice
/// lessons; the launcher builds from it.

#include <functional>
#include <map>

#include "lessons/framework/lesson/lesson.h"

namespace vesk {

struct LessonTable {
    using Maker = std::function<LessonPtr(const LaunchData&)>;
    static inline std::map<LessonType, Maker> makers;

    static void Add(LessonType type, Maker make) { makers[type] = std::move(make); }
    /// Adds a lesson class whose constructor takes the launch data alone.
    template <class T>
    static void Add(LessonType type) {
        Add(type, [](const LaunchData& data) -> LessonPtr { return Lesson::Create<T>(data); });
    }
    /// None for a type nobody has added.
    static LessonPtr CreateLesson(LessonType type, const LaunchData& data) {
        auto found = makers.find(type);
        return found == makers.end() ? nullptr : found->second(data);
    }
};

/// Where a lesson start is reported: the usage log, which the app wires.
struct LessonStartLog {
    static inline std::function<void(LessonType, LessonMode, const std::string& env)> LogStartLesson;
};

}  // namespace vesk
