#pragma once
/// The whole yard test's road guiders: arrows on the ground that show one route's way round the yard, along the
/// middle of the ring road in the direction of travel and into each item's approach lane. A route's guider asset
/// says only how the arrows go; where they lie comes from the yard's layout, so that they follow the records.

#include <nlohmann/json.hpp>

#include <string>

#include "content/grounds/yard_layout.h"
#include "engine/scene/scene_object.h"

namespace vesk::content {

struct RoadGuiderData {
    static constexpr float kLeastSpacing = 1;  ///< m
    float spacing = 12;                        ///< m between arrows along the ring
    bool anticlockwise = true;                 ///< seen from above: east along the south side
};

/// A route's guider asset; a field of the wrong type, or arrows closer than `kLeastSpacing`, is an
/// `assets::AssetError` naming `file`.
RoadGuiderData readRoadGuiderData(const nlohmann::json& json, const std::string& file);

/// Adds the arrows under `parent`, as one object named "RoadGuiders".
scene::SceneObject& buildRoadGuiders(scene::SceneObject& parent, const YardLayout& yard, const RoadGuiderData& data);

}  // namespace vesk::content
