#pragma once
/// A road item's demonstration in the road scene: the path, speed profile, cues and narration that the lesson car
/// drives in Education, on the object "EduPaths/<lesson type name>". Its narration lists are loaded by key through
/// `K3AudioTextPlayHelper::loadList`.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "foundation/data/lesson_type.h"
#include "vehicle/car/demo_path.h"

namespace vesk {

class EduPath : public scene::Component {
public:
    static constexpr std::string_view kRoot = "EduPaths";

    EduPathData data;

    /// "EduPaths/<name of the lesson type>".
    static std::string ObjectPath(LessonType lesson);
    /// The lesson type's path in the running world; null when the scene has none.
    static const EduPathData* Find(LessonType lesson);
};

/// A narration list's key: "narration/<item>/manual" or ".../automatic", read from "data/narration/<item>.json",
/// whose "manual" and "automatic" lists hold each step's caption; a step's clip is its caption spoken.
struct K3Narration {
    static std::string Key(std::string_view item, bool automatic);
    /// The list of such a key from the main asset store; null for another key or a list that cannot be read
    /// (logged).
    static std::shared_ptr<const K3EduData> Read(const std::string& key);
};

}  // namespace vesk
