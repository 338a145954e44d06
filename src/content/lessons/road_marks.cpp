#include "content/lessons/road_marks.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "lessons/road/base/road_mark.h"

namespace vesk::content {

namespace {
constexpr float kLift = 0.04f;         // m above the road, over its paint
constexpr float kShaft = 0.45f;        // m wide
constexpr float kHeadLength = 1.4f;    // m
constexpr float kHeadWidth = 1.3f;     // m
constexpr float kOvertakeLead = 4.0f;  // m ahead of the car front
constexpr float kLaneShift = 3.5f;     // m across, one lane
constexpr float kPi = 3.14159265f;
constexpr Vec4 kBlue{0.16f, 0.51f, 0.89f, 1};

std::shared_ptr<render::Material> markMaterial() {
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->colour = kBlue;
    m->depthBias = 6;
    m->castsShadow = false;
    return m;
}

/// A flat arrow along `line` (on the ground, y ignored), its head at the last point.
void arrow(render::MeshBuilder& b, std::vector<Vec3> line, float lift) {
    for (auto& p : line) p.y = lift;
    const Vec3 tip = line.back();
    const Vec3 dir = glm::normalize(tip - line[line.size() - 2]);
    const Vec3 side = glm::cross(kUp, dir);
    const Vec3 base = tip - dir * kHeadLength;
    line.back() = base;
    b.ribbon(line, kShaft);
    render::MeshData head;
    head.positions = {base + side * (kHeadWidth / 2), tip, base - side * (kHeadWidth / 2)};
    head.normals.assign(3, kUp);
    head.indices = {0, 1, 2, 0, 2, 1};
    b.add(head);
}

/// From the origin along +z, then across by `shift` (negative: to the left).
std::vector<Vec3> laneChange(float shift, float lead) {
    std::vector<Vec3> line;
    constexpr int kSteps = 12;
    constexpr float kStraight = 1.5f, kAcross = 6.0f;  // m
    line.push_back({0, 0, lead});
    for (int i = 0; i <= kSteps; ++i) {
        float u = static_cast<float>(i) / kSteps;
        line.push_back({shift * 0.5f * (1 - std::cos(kPi * u)), 0, lead + kStraight + kAcross * u});
    }
    return line;
}

/// A route in the mark's own frame (x right, z ahead), from its origin: straights and bends.
struct Route {
    std::vector<Vec3> line{Vec3(0)};
    Vec3 heading{0, 0, 1};

    Route& ahead(float metres) {
        line.push_back(line.back() + heading * metres);
        return *this;
    }
    Route& to(Vec3 p) {
        heading = glm::normalize(p - line.back());
        line.push_back(p);
        return *this;
    }
    /// A bend of `radius` to the right (positive) or left (negative).
    Route& bend(float radius, float degrees) {
        constexpr int kSteps = 16;
        const float r = std::abs(radius), sign = radius < 0 ? -1.0f : 1.0f;
        const Vec3 right = glm::cross(kUp, heading) * sign, in = heading, centre = line.back() + right * r;
        const float sweep = degrees * kPi / 180;
        for (int i = 1; i <= kSteps; ++i) {
            float a = sweep * static_cast<float>(i) / kSteps;
            line.push_back(centre - right * (r * std::cos(a)) + in * (r * std::sin(a)));
        }
        heading = glm::normalize(line.back() - line[line.size() - 2]);
        return *this;
    }
};

void mark(scene::SceneObject& root, const char* key, std::vector<Vec3> line, Vec3 offset,
          const std::shared_ptr<render::Material>& material) {
    auto& o = root.addChild(key);
    auto& shape = o.addChild("Arrow");
    shape.setLocalPosition(offset);
    render::MeshBuilder b;
    arrow(b, std::move(line), 0);
    shape.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), material);
    o.setLayer(scene::Layers::Indicator, true);
}
}  // namespace

void buildRoadMarkTemplates(scene::Scene& scene) {
    auto& root = scene.addRoot(std::string(RoadMark::kRoot));
    root.setActive(false);
    auto blue = markMaterial();
    const Vec3 onRoad{0, kLift, 0};
    mark(root, "changelane_toleft", laneChange(-kLaneShift, 0), onRoad, blue);
    mark(root, "changelane_toright", laneChange(kLaneShift, 0), onRoad, blue);
    mark(root, "overtake_toleftlane", laneChange(-kLaneShift, kOvertakeLead), onRoad, blue);
    mark(root, "overtake_torightlane", laneChange(kLaneShift, kOvertakeLead), onRoad, blue);
    // The turns, each from where its item puts it: the left from (1.83, 200.07) heading north, to its stop line
    // and round the main junction into the westbound inner lane; the right from (-12.19, 208.96) heading east,
    // round the corner into the southbound outer lane; the turn-around from (-258.08, 216.56) heading west, past
    // the stop line and round into the eastbound outer lane.
    constexpr float kLeftRadius = 13, kRightRadius = 6.35f, kTurnAroundRadius = 3.8f;  // m
    mark(root, "streetturnleft_turn", Route().to({0.17f, 0, 3.5f}).bend(-kLeftRadius, 90).ahead(5).line, onRoad, blue);
    mark(root, "streetturnright_turn", Route().ahead(0.2f).bend(kRightRadius, 90).ahead(5).line, onRoad, blue);
    mark(root, "turnaround_turn", Route().ahead(8).bend(-kTurnAroundRadius, 180).ahead(4).line, onRoad, blue);
}

}  // namespace vesk::content
