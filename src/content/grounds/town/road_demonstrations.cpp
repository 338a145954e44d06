/*
 * Turns the JSON of driving demonstrations into EduPath objects under one shared root. For each
 * lesson, route() starts at the map's spawn point and follows the listed points and arcs, and a
 * spline is laid through the result. Speeds and control cues are given in metres along the way and
 * stored as fractions of the spline's length. An entry that throws is logged and left out, and the
 * others are still built.
 */
#include "content/grounds/town/road_demonstrations.h"

#include <cmath>

#include "engine/assets/json_reader.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "lessons/road/network/edu_path.h"

namespace vesk::content {

namespace {

constexpr float kArcStep = 2.0f;  // m between the points of an arc

using assets::JsonReader;
using assets::readOr;
using assets::require;

// A JSON pair holds x and z; the route lies at height 0.
Vec3 flat(const JsonReader& p) {
    return {p[0].as<float>(), 0, p[1].as<float>()};
}

/// Points of an arc from `from` heading `in`, every `kArcStep` m, to the side (+1 right, -1 left).
void addArc(std::vector<Vec3>& out, Vec3 from, Vec3 in, int side, float radius, float degrees) {
    in = glm::normalize(Vec3(in.x, 0, in.z));
    // For a heading of +z the cross product is +x, the right; `side` -1 turns it to the left.
    const Vec3 right = glm::cross(kUp, in) * static_cast<float>(side);
    const Vec3 centre = from + right * radius;
    const float span = degrees * kDegToRad;
    // At 8 m and 90 degrees the arc is 12.6 m long and gets 7 steps. At least 2 are made, so the
    // last two points always belong to the arc itself.
    const int steps = std::max(2, static_cast<int>(std::ceil(radius * span / kArcStep)));
    // Starts at 1 because the caller's route already ends in `from`. Turning right from the origin
    // while heading +z, with radius 8 and 90 degrees, the arc ends at x 8, z 8.
    for (int i = 1; i <= steps; ++i) {
        float a = span * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(centre - right * (radius * std::cos(a)) + in * (radius * std::sin(a)));
    }
}

// A number passes through as it is; a word other than "left" or "right" gives 0.
int turnLight(const JsonReader& v) {
    if (v.value().is_number()) return v.as<int>();
    const auto s = v.as<std::string>();
    return s == "left" ? -1 : s == "right" ? 1 : 0;
}

int look(const JsonReader& v) {
    const auto s = v.as<std::string>();
    return s == "left" ? -1 : s == "right" ? 1 : s == "both" ? 2 : 0;
}

std::vector<Vec3> route(const JsonReader& item, const RoadData& map, LessonType lesson) {
    const auto lane = enumFromName<InnerOrOuterLane>(readOr<std::string>(item, "lane", "Outer"));
    // A missing lane and an unknown lane name both end up as Outer.
    const SpawnPoint spawn =
        map.GetSpawnPoint(lesson, lane.value_or(InnerOrOuterLane::Outer), readOr(item, "back", 3.0f));
    std::vector<Vec3> route{Vec3(spawn.position.x, 0, spawn.position.z)};
    Vec3 heading = quatFromEuler(spawn.rotation) * kForward;
    for (const auto& step : item["route"].items()) {
        if (step.value().is_object()) {
            // Written as side, radius in metres, degrees, such as "right", 8, 90; any side but
            // "right" turns left.
            const auto a = step["arc"];
            const int side = a[0].as<std::string>() == "right" ? 1 : -1;
            const Vec3 from = route.back();
            addArc(route, from, heading, side, a[1].as<float>(), a[2].as<float>());
            // The last chord serves as the heading for a following arc; its length does not
            // matter, since addArc() normalises it.
            heading = route.back() - route[route.size() - 2];
            continue;
        }
        const Vec3 p = flat(step);
        heading = p - route.back();
        route.push_back(p);
    }
    return route;
}

}  // namespace

std::vector<Vec3> demonstrationRoute(const nlohmann::json& item, const RoadData& map, LessonType lesson) {
    return route(JsonReader(item, kRoadDemosPath, std::string(enumName(lesson))), map, lesson);
}

void buildRoadDemonstrations(scene::Scene& scene, const RoadData& map, const nlohmann::json& demos) {
    // Beside demonstrations laid by others, under the same root.
    auto* existing = scene.find(EduPath::kRoot);
    auto& root = existing ? *existing : scene.addRoot(std::string(EduPath::kRoot));
    for (const auto& [name, json] : demos.items()) {
        const JsonReader item(json, kRoadDemosPath, name);
        const auto lesson = enumFromName<LessonType>(name);
        if (!lesson) {
            log::error("No lesson type {} for a demonstration", name);
            continue;
        }
        try {
            auto spline = animation::Spline::fromPoints(route(item, map, *lesson), false);
            const float length = spline.length();
            // Must come before the divisions by `length` below; written as a negation, it also
            // catches a NaN.
            if (!(length > 0 && std::isfinite(length))) throw std::runtime_error("a route of no length, or no end");
            EduPathData data;
            // A key at 30 m on a route of 120 m is stored at 0.25.
            for (const auto& key : item["speed"].items())
                data.speed.points.emplace_back(key[0].as<float>() / length, key[1].as<float>());
            // One state runs through all the cues, and each point takes it as it stands after its
            // own changes. The order of the list therefore matters: a gear set in one cue still
            // holds in later cues that do not name it.
            K3SplineUIData state = K3SplineUIData::Default();
            for (const auto& cue : item["cues"].items()) {
                // Lasting controls carry over; a look, the horn and a narration step do not.
                state.LookLeftRight(0);
                state.Horn(0);
                state.TextAudio(-1);
                if (auto v = cue.find("light")) state.TurnLight(turnLight(*v));
                if (auto v = cue.find("throttle")) state.Throttle(v->as<int>());
                if (auto v = cue.find("brake")) state.CarBreak(v->as<int>());
                if (auto v = cue.find("handbrake")) state.HandBreak(v->as<int>());
                if (auto v = cue.find("gear")) state.Gear(v->as<int>());
                if (auto v = cue.find("horn")) state.Horn(v->as<int>());
                if (auto v = cue.find("look")) state.LookLeftRight(look(*v));
                if (auto v = cue.find("clutch")) state.Clutch(v->as<float>());
                if (auto v = cue.find("headlight")) state.HeadLight(v->as<int>());
                if (auto v = cue.find("text")) state.TextAudio(v->as<int>());
                data.ui.points.emplace_back(require<float>(cue, "at") / length, state.data);
            }
            // The spline is moved away here, so its length has to be read earlier.
            data.splineContainer = std::make_shared<SplineContainerPath>(std::move(spline));
            data.audioTextAsset = AssetRef{K3Narration::Key(name, false)};
            data.audioTextAsset_Auto = AssetRef{K3Narration::Key(name, true)};
            // The child is added only after everything has been read, so an entry that fails on
            // the way leaves no half-made object behind.
            auto& object = root.addChild(name);
            object.addComponent<EduPath>().data = std::move(data);
        } catch (const std::exception& e) {
            log::error("The demonstration of {} cannot be laid: {}", name, e.what());
        }
    }
}

}  // namespace vesk::content
