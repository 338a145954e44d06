/*
 * Finds a lesson's demonstration path in the current scene and loads the captions spoken along it.
 * Both are addressed by built strings: the path by an object name made from the lesson type, the
 * narration by a key that Key joins and Read splits again.
 */
#include "lessons/road/network/edu_path.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace vesk {

std::string EduPath::ObjectPath(LessonType lesson) {
    return fmt::format("{}/{}", kRoot, enumName(lesson));
}

const EduPathData* EduPath::Find(LessonType lesson) {
    auto* world = scene::World::current();
    auto* object = world ? world->find(ObjectPath(lesson)) : nullptr;
    auto* path = object ? object->getComponent<EduPath>() : nullptr;
    // The pointer leads into the component, so it must not be kept beyond the component's life.
    return path ? &path->data : nullptr;
}

std::string K3Narration::Key(std::string_view item, bool automatic) {
    return fmt::format("narration/{}/{}", item, automatic ? "automatic" : "manual");
}

namespace {

/// "narration/<item>/<list>" into the file and the list's name.
bool splitKey(const std::string& key, std::string& file, std::string& list) {
    // "narration/meeting/manual" gives the file data/narration/meeting.json and the list "manual".
    // A key with a single slash has first equal to last and is refused.
    auto first = key.find('/');
    auto last = key.rfind('/');
    if (key.rfind("narration/", 0) != 0 || first == last) return false;
    file = fmt::format("data/narration/{}.json", key.substr(first + 1, last - first - 1));
    list = key.substr(last + 1);
    return true;
}

}  // namespace

std::shared_ptr<const K3EduData> K3Narration::Read(const std::string& key) {
    std::string file, list;
    if (!splitKey(key, file, list)) return nullptr;
    auto& store = assets::AssetStore::main();
    try {
        const auto json = store.readJson(file);
        std::vector<K3EduData::DataItem> steps;
        // A missing list or a line that is not a string throws into the catch below, so the caller
        // gets the whole list or null.
        for (const auto& line : json.at(list)) {
            auto text = line.get<std::string>();
            steps.push_back({text, AssetRef{text}});
        }
        return std::make_shared<const K3EduData>(std::move(steps));
    } catch (const std::exception& e) {
        log::error("No narration {}: {}", key, e.what());
        return nullptr;
    }
}

}  // namespace vesk
