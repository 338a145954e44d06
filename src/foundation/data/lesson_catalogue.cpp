/*
 * Finds a lesson's entry or title in two steps: the private `list` maps the chapter to one of six
 * vectors, then the entry is searched by lesson or taken by position. Failed look-ups give null or
 * an empty string, never an exception.
 */
#include "foundation/data/lesson_catalogue.h"

#include "engine/core/log.h"

namespace vesk::data {

// The pointer leads into this object, and so does the entry that `GetData` returns; changing the
// vector can invalidate that entry.
const std::vector<ui::LessonData>* LessonData::list(Chapter chapter) const {
    switch (chapter) {
        case Chapter::BasicPractice: return &basicPractice;
        case Chapter::K2: return &k2;
        case Chapter::K3: return &k3;
        case Chapter::AdvancedPractice: return &advanced;
        case Chapter::B2K2: return &B2_K2;
        case Chapter::B2K3: return &B2_K3;
        default: return nullptr;
    }
}

const ui::LessonData* LessonData::GetData(LessonType lesson, Chapter chapter) const {
    // Invalid arguments mean "nothing chosen" and return quietly; a real chapter without a list,
    // such as K4, is logged below.
    if (lesson == LessonType::Invalid || chapter == Chapter::Invalid) return nullptr;
    const auto* entries = list(chapter);
    if (!entries) {
        log::error("Unprocessed chapter {}", enumName(chapter));
        return nullptr;
    }
    for (const auto& entry : *entries)
        if (entry.lesson == lesson) return &entry;
    return nullptr;
}

std::string LessonData::GetLessonTitle(Chapter chapter, LessonType lesson) const {
    const auto* entries = list(chapter);
    if (!entries) {
        log::error("Unprocessed Chapter {}", enumName(chapter));
        return {};
    }
    for (const auto& entry : *entries)
        if (entry.lesson == lesson) return entry.title;
    return {};
}

std::string LessonData::GetLessonTitle(Chapter chapter, int index) const {
    // These three chapters all have a list, which is what allows the dereference on the next line
    // without a null check.
    if (chapter != Chapter::BasicPractice && chapter != Chapter::K2 && chapter != Chapter::K3) return {};
    const auto& entries = *list(chapter);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
    return entries[static_cast<std::size_t>(index)].title;
}

}  // namespace vesk::data
