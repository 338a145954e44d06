#include "content/grounds/town/road_demonstrations.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "lessons/road/network/edu_path.h"

namespace vesk::content {

namespace {

constexpr float kArcStep = 2.0f;  // m between the points of an arc

Vec3 flat(const nlohmann::json& p) {
    return {p.at(0).get<float>(), 0, p.at(1).get<float>()};
}

/// Points of an arc from `from` heading `in`, every `kArcStep` m, to the side (+1 right, -1 left).
void addArc(std::vector<Vec3>& out, Vec3 from, Vec3 in, int side, float radius, float degrees) {
    in = glm::normalize(Vec3(in.x, 0, in.z));
    const Vec3 right = glm::cross(kUp, in) * static_cast<float>(side);
    const Vec3 centre = from + right * radius;
    const float span = degrees * kDegToRad;
    const int steps = std::max(2, static_cast<int>(std::ceil(radius * span / kArcStep)));
    for (int i = 1; i <= steps; ++i) {
        float a = span * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(centre - right * (radius * std::cos(a)) + in * (radius * std::sin(a)));
    }
}

int turnLight(const nlohmann::json& v) {
    if (v.is_number()) return v.get<int>();
    const auto s = v.get<std::string>();
    return s == "left" ? -1 : s == "right" ? 1 : 0;
}

int look(const nlohmann::json& v) {
    const auto s = v.get<std::string>();
    return s == "left" ? -1 : s == "right" ? 1 : s == "both" ? 2 : 0;
}

}  // namespace

std::vector<Vec3> demonstrationRoute(const nlohmann::json& item, const RoadData& map, LessonType lesson) {
    const auto lane = enumFromName<InnerOrOuterLane>(item.value("lane", std::string("Outer")));
    const SpawnPoint spawn =
        map.GetSpawnPoint(lesson, lane.value_or(InnerOrOuterLane::Outer), item.value("back", 3.0f));
    std::vector<Vec3> route{Vec3(spawn.position.x, 0, spawn.position.z)};
    Vec3 heading = quatFromEuler(spawn.rotation) * kForward;
    for (const auto& step : item.at("route")) {
        if (step.is_object()) {
            const auto& a = step.at("arc");
            const int side = a.at(0).get<std::string>() == "right" ? 1 : -1;
            const Vec3 from = route.back();
            addArc(route, from, heading, side, a.at(1).get<float>(), a.at(2).get<float>());
            heading = route.back() - route[route.size() - 2];
            continue;
        }
        const Vec3 p = flat(step);
        heading = p - route.back();
        route.push_back(p);
    }
    return route;
}

void buildRoadDemonstrations(scene::Scene& scene, const RoadData& map, const nlohmann::json& demos) {
    // Beside demonstrations laid by others, under the same root.
    auto* existing = scene.find(EduPath::kRoot);
    auto& root = existing ? *existing : scene.addRoot(std::string(EduPath::kRoot));
    for (const auto& [name, item] : demos.items()) {
        const auto lesson = enumFromName<LessonType>(name);
        if (!lesson) {
            log::error("No lesson type {} for a demonstration", name);
            continue;
        }
        try {
            const auto route = demonstrationRoute(item, map, *lesson);
            auto spline = animation::Spline::fromPoints(route, false);
            const float length = spline.length();
            if (length <= 0) throw std::runtime_error("an empty route");
            EduPathData data;
            for (const auto& key : item.at("speed"))
                data.speed.points.emplace_back(key.at(0).get<float>() / length, key.at(1).get<float>());
            K3SplineUIData state = K3SplineUIData::Default();
            for (const auto& cue : item.at("cues")) {
                // Lasting controls carry over; a look, the horn and a narration step do not.
                state.LookLeftRight(0);
                state.Horn(0);
                state.TextAudio(-1);
                if (cue.contains("light")) state.TurnLight(turnLight(cue["light"]));
                if (cue.contains("throttle")) state.Throttle(cue["throttle"].get<int>());
                if (cue.contains("brake")) state.CarBreak(cue["brake"].get<int>());
                if (cue.contains("handbrake")) state.HandBreak(cue["handbrake"].get<int>());
                if (cue.contains("gear")) state.Gear(cue["gear"].get<int>());
                if (cue.contains("horn")) state.Horn(cue["horn"].get<int>());
                if (cue.contains("look")) state.LookLeftRight(look(cue["look"]));
                if (cue.contains("clutch")) state.Clutch(cue["clutch"].get<float>());
                if (cue.contains("headlight")) state.HeadLight(cue["headlight"].get<int>());
                if (cue.contains("text")) state.TextAudio(cue["text"].get<int>());
                data.ui.points.emplace_back(cue.at("at").get<float>() / length, state.data);
            }
            data.splineContainer = std::make_shared<SplineContainerPath>(std::move(spline));
            data.audioTextAsset = AssetRef{K3Narration::Key(name, false)};
            data.audioTextAsset_Auto = AssetRef{K3Narration::Key(name, true)};
            auto& object = root.addChild(name);
            object.addComponent<EduPath>().data = std::move(data);
        } catch (const std::exception& e) {
            log::error("The demonstration of {} cannot be laid: {}", name, e.what());
        }
    }
}

}  // namespace vesk::content
