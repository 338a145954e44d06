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

/// A quarter turn of `radius` to the left (negative) or right, then a little on.
std::vector<Vec3> turn(float radius, float degrees) {
    std::vector<Vec3> line;
    constexpr int kSteps = 16;
    const float r = std::abs(radius), sign = radius < 0 ? -1.0f : 1.0f;
    const float sweep = degrees * kPi / 180;
    for (int i = 0; i <= kSteps; ++i) {
        float a = sweep * static_cast<float>(i) / kSteps;
        line.push_back({sign * r * (1 - std::cos(a)), 0, r * std::sin(a)});
    }
    return line;
}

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
    constexpr float kLeftRadius = 10.5f, kRightRadius = 6.5f, kTurnAroundRadius = 4.0f;  // m
    mark(root, "streetturnleft_turn", turn(-kLeftRadius, 90), onRoad, blue);
    mark(root, "streetturnright_turn", turn(kRightRadius, 90), onRoad, blue);
    mark(root, "turnaround_turn", turn(-kTurnAroundRadius, 180), onRoad, blue);
}

}  // namespace vesk::content
