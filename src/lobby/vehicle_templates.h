#pragma once
/// The car templates that the vehicle catalogue names ("vehicles/saloon"): each builds the car's object tree,
/// with its physics car and lesson car, as a root of a scene. The content layer fills the table.

#include <functional>
#include <map>
#include <string>

#include "engine/core/math.h"

namespace vesk::scene {
class Scene;
class SceneObject;
}  // namespace vesk::scene

namespace vesk::lobby {

using VehicleTemplate = std::function<scene::SceneObject&(scene::Scene& scene, const Transform& pose)>;

struct VehicleTemplates {
    static std::map<std::string, VehicleTemplate, std::less<>>& table();
    static void add(std::string key, VehicleTemplate make) { table()[std::move(key)] = std::move(make); }
    /// None for a key nobody registered.
    static const VehicleTemplate* find(std::string_view key);
};

}  // namespace vesk::lobby
