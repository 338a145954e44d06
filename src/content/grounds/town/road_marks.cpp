#include "content/grounds/town/road_marks.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"
#include "lessons/road/base/road_mark.h"

namespace vesk::content {

namespace {

constexpr float kLift = 0.04f;          // m above the road, over its paint
constexpr float kWidth = 0.9f;          // m of the arrow's band
constexpr float kHeadWidth = 2.0f;      // m across the head
constexpr float kHeadLength = 1.8f;     // m
constexpr float kStep = 0.5f;           // m between the points of a bend
constexpr float kLaneShift = 3.65f;     // m from one lane's middle to the next
constexpr float kShiftLength = 8.0f;    // m over which a lane-change arrow crosses
constexpr float kOvertakeAhead = 5.0f;  // m ahead of the car front
const Vec4 kGreen{0.204f, 0.780f, 0.482f, 0.62f};

/// A route in the mark's own frame (x right, z ahead), built from straights and bends.
struct Route {
    std::vector<Vec3> points{Vec3(0, kLift, 0)};
    Vec3 heading = kForward;

    Route& to(Vec3 p) {
        p.y = kLift;
        heading = glm::normalize(p - points.back());
        points.push_back(p);
        return *this;
    }
    Route& ahead(float metres) { return to(points.back() + heading * metres); }
    /// A bend to the right (+1) or left (-1).
    Route& bend(int side, float radius, float degrees) {
        const Vec3 right = glm::cross(kUp, heading) * static_cast<float>(side);
        const Vec3 centre = points.back() + right * radius;
        const Vec3 in = heading;
        const float span = degrees * kDegToRad;
        const int steps = std::max(2, static_cast<int>(std::ceil(radius * span / kStep)));
        for (int i = 1; i <= steps; ++i) {
            float a = span * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(centre - right * (radius * std::cos(a)) + in * (radius * std::sin(a)));
        }
        heading = glm::normalize(points.back() - points[points.size() - 2]);
        return *this;
    }
    /// An S from the current lane into the one `side` of it.
    Route& shift(int side) {
        const Vec3 from = points.back();
        const Vec3 across = glm::cross(kUp, heading) * static_cast<float>(side) * kLaneShift;
        const Vec3 along = heading * kShiftLength;
        const int steps = 16;
        for (int i = 1; i <= steps; ++i) {
            float u = static_cast<float>(i) / steps;
            float s = u * u * (3 - 2 * u);  // eased across
            points.push_back(from + along * u + across * s);
        }
        heading = glm::normalize(along);
        return *this;
    }
};

void addHead(render::MeshBuilder& b, Vec3 base, Vec3 dir) {
    dir = glm::normalize(Vec3(dir.x, 0, dir.z));
    const Vec3 right = glm::cross(kUp, dir);
    render::MeshData m;
    m.positions = {base - right * (kHeadWidth / 2), base + dir * kHeadLength, base + right * (kHeadWidth / 2)};
    m.normals = {kUp, kUp, kUp};
    m.indices = {0, 1, 2, 0, 2, 1};
    b.add(m);
}

void addMark(scene::SceneObject& root, const std::string& name, const Route& route) {
    render::MeshBuilder b;
    b.colour(Vec4(1));
    b.ribbon(route.points, kWidth);
    addHead(b, route.points.back(), route.heading);
    auto material = std::make_shared<render::Material>();
    material->colour = kGreen;
    material->transparent = true;
    material->castsShadow = false;
    material->depthBias = 3;
    auto& o = root.addChild(name);
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), std::move(material), false);
}

}  // namespace

void buildRoadMarks(scene::Scene& scene) {
    auto& root = scene.addRoot(std::string(RoadMark::kRoot));
    addMark(root, "changelane_toleft", Route().shift(-1).ahead(2));
    addMark(root, "changelane_toright", Route().shift(1).ahead(2));
    addMark(root, "overtake_toleftlane", Route().to({0, 0, kOvertakeAhead}).shift(-1).ahead(2));
    addMark(root, "overtake_torightlane", Route().to({0, 0, kOvertakeAhead}).shift(1).ahead(2));
    // From (1.83, 200.07) heading north: the stop line 2.5 m on, then round J1 into B's westbound inner lane.
    addMark(root, "streetturnleft_turn", Route().to({0.17f, 0, 3.5f}).bend(-1, 13, 90).ahead(5));
    // From (-12.19, 208.96) heading east: round the corner into A's southbound outer lane.
    addMark(root, "streetturnright_turn", Route().ahead(0.2f).bend(1, 6.35f, 90).ahead(5));
    // From (-258.08, 216.56) heading west: past the stop line, round into B's eastbound outer lane.
    addMark(root, "turnaround_turn", Route().ahead(8).bend(-1, 3.8f, 180).ahead(4));
    root.setActive(false);
}

}  // namespace vesk::content
