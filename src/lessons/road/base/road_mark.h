#pragma once
/// A road guide mark made from its template: arrows on the road for a lane change, an overtaking, a turn or a
/// turn-around. The templates are inactive objects under the road scene's root "RoadMarks", named by their keys
/// ("changelane_toleft"). A copy arrives a frame after it is asked for, as a load from the store would; the load
/// belongs to the mark, so a mark released before it arrives never appears.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"

namespace vesk {

class RoadMark {
public:
    static constexpr std::string_view kRoot = "RoadMarks";

    /// Starts the load of `key`; `loaded` runs with the copy, or with none when the scene has no such template.
    RoadMark(std::string key, std::function<void(scene::SceneObject*)> loaded);
    ~RoadMark() { Release(); }
    RoadMark(const RoadMark&) = delete;
    RoadMark& operator=(const RoadMark&) = delete;

    /// The copy; null until it has arrived and after `Release`.
    scene::SceneObject* object() const { return object_.get(); }
    bool loading() const { return load_.valid() && !load_.done(); }
    const std::string& key() const { return key_; }
    /// Stops a load under way and removes the copy.
    void Release();

    /// The template of `key` in the running world; null when there is none.
    static const scene::SceneObject* Find(std::string_view key);

private:
    Task<> load(std::function<void(scene::SceneObject*)> loaded);

    std::string key_;
    Handle<scene::SceneObject> object_;
    Task<> load_;
};

}  // namespace vesk
