#pragma once
/// The lesson catalogue: the lessons of each chapter in the order the lesson list shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"
#include "foundation/data/env_data.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"

namespace vesk::ui {

/// One lesson of the catalogue.
struct LessonData {
    LessonType lesson = LessonType::Invalid;
    AssetRef image;
    std::string title;
    std::string description;
    AssetRef scene;
    std::int32_t exp = 0;            ///< the learner's proficiency, filled in by the lesson list
    SpawnPoint spawnPoint;           ///< in the frame of the lesson's area
    std::vector<AssetRef> timeline;  ///< demonstration tracks, one per variant (gearbox, route)
    std::string city;
    AssetRef cityData;
};

}  // namespace vesk::ui

namespace vesk::data {

struct LessonData {
    std::vector<ui::LessonData> basicPractice, k2, k3, advanced, B2_K2, B2_K3;
    AssetRef k2RealEnvImage, k3RealEnvImage, toBeContinuedImage;

    /// The chapter's entry for the lesson, or none.
    const ui::LessonData* GetData(LessonType lesson, Chapter chapter) const;
    /// The title of the chapter's entry for the lesson, or empty.
    std::string GetLessonTitle(Chapter chapter, LessonType lesson) const;
    /// The title of the entry at a position of the basic practice, yard or road list, or empty.
    std::string GetLessonTitle(Chapter chapter, int index) const;

private:
    const std::vector<ui::LessonData>* list(Chapter chapter) const;
};

}  // namespace vesk::data
