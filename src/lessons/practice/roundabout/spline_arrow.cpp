/*
 * Draws a guide arrow that grows along a spline, as a ribbon with a head and, where wanted, a copy
 * of the learner's car following behind. The ribbon is built once at the start; from then on T
 * alone drives the growth, passed to the material and used to move the head and the car. Both are
 * added at least a frame later, so a change of T before that reaches only the material.
 * CenterCircleIndicator builds on the same steps and also switches on exit marks as T passes their
 * thresholds.
 */
#include "lessons/practice/roundabout/spline_arrow.h"

#include <cmath>
#include <limits>

#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace {
constexpr float kShortest = 0.001f;  // m: a shorter spline has no ribbon
constexpr float kProbe = 0.01f;      // m along the spline to find a direction where it has none
constexpr float kShown = 0.001f;     // T above which the head shows
constexpr float kSmallestNormal = std::numeric_limits<float>::min();

Vec3 unitOr(Vec3 v, Vec3 otherwise) {
    float l = glm::length(v);
    return l > 0 ? v / l : otherwise;
}

// The lengths of the matrix's axis columns, so the scale of parent objects is included.
Vec3 worldScale(const scene::SceneObject& o) {
    const Mat4& m = o.worldMatrix();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}
}  // namespace

std::optional<RibbonMesh> SplineArrow::generateMesh(const animation::Spline* spline, Vec3 scale) {
    if (!spline || spline->knots().size() < 2) return std::nullopt;
    const float length = spline->length();
    if (length <= kShortest) return std::nullopt;
    // Rounded up so that the ribbon reaches the end. At 2 segments per metre, 2.2 m gives n = 5
    // and a step of about 0.227: six rows, the last held at t = 1 by the min below.
    const int n = static_cast<int>(std::ceil(length * SegmentsPerMeter));
    RibbonMesh out;
    out.segments = n;
    auto& m = out.mesh;
    const float step = (1 / SegmentsPerMeter) / length;
    float t = 0;
    for (int i = 0; i <= n; ++i) {
        Vec3 p = spline->position(t);
        Vec3 d = spline->tangent(t);
        Vec3 up = spline->up(t);
        // Where the spline has no tangent, the direction comes from a point 1 cm ahead. At the
        // very end nothing lies ahead, so the point behind is used, reversed, and kForward is the
        // last resort.
        if (glm::length(d) == 0) {
            float s = spline->distanceAt(t);
            d = unitOr(spline->positionAtDistance(s + kProbe) - p, Vec3(0));
            if (glm::length(d) == 0) d = unitOr(-(spline->positionAtDistance(s - kProbe) - p), kForward);
        }
        Vec3 side = glm::cross(up, d);
        float squared = glm::dot(side, side);
        // When up and direction are parallel the cross product vanishes; a zero side pinches the
        // ribbon there instead of filling it with NaN.
        side = squared > kSmallestNormal ? side / std::sqrt(squared) : Vec3(0);
        // Dividing by the scale cancels the object's own scaling, so the ribbon keeps its width in
        // the world.
        Vec3 offset = side / scale * kHalfWidth;
        m.positions.push_back(p - offset);
        m.positions.push_back(p + offset);
        m.normals.push_back(up);
        m.normals.push_back(up);
        m.uvs.push_back({0, t});
        m.uvs.push_back({1, t});
        // Falls from 1 at the start but never reaches 0: with n = 4 the rows get 1, 0.8, 0.6, 0.4
        // and 0.2.
        float b = 1 - static_cast<float>(i) / static_cast<float>(n + 1);
        out.fade.push_back({b, b});
        out.fade.push_back({b, b});
        t = std::min(1.0f, t + step);
    }
    // Each pass joins one pair of vertices to the next with two triangles; the last, k = 2(n - 1),
    // ends on vertex 2n + 1, the final one.
    for (int k = 0; k <= 2 * (n - 1); k += 2) {
        auto u = static_cast<std::uint32_t>(k);
        m.indices.insert(m.indices.end(), {u + 2, u + 1, u, u + 2, u + 3, u + 1});
    }
    return out;
}

void SplineArrow::start() {
    starting_ = startSteps();
}

Task<> SplineArrow::startSteps() {
    if (path) spline_ = *path;
    if (auto ribbon = generateMesh(spline(), worldScale(object()))) {
        auto mesh = std::make_shared<render::Mesh>(std::move(ribbon->mesh));
        if (auto* renderer = object().getComponent<render::MeshRenderer>()) {
            renderer->mesh = mesh;
            if (material) renderer->material = material;
        } else {
            object().addComponent<render::MeshRenderer>(mesh, material);
        }
    }
    if (material) material->setFloat(kShowT, T);
    co_await Init();
    inited_ = true;
}

Task<> SplineArrow::Init() {
    // The head is a template of the asset store, loaded in the background.
    co_await NextFrame();
    auto& head = object().addChild("Arrow");
    if (arrowTemplate) arrowTemplate(head);
    head.setActive(false);
    arrow_ = Handle<scene::SceneObject>(&head);
    if (showCar) {
        createEduCar();
        // Turns the gap in metres into a share of the spline: 5 m on a 50 m spline would be 0.1.
        // The length check avoids dividing by zero.
        if (auto* s = spline(); s && s->length() > 0) carOffsetT = kCarBehind / s->length();
    }
}

// Without a vehicle body or a world no copy is made, and car_ stays empty.
void SplineArrow::createEduCar() {
    auto* vehicle = Context::vehicle.get();
    auto* body = vehicle ? vehicle->object().findInDescendants("Body") : nullptr;
    auto* world = object().world();
    if (!body || !world) return;
    // The copy is placed by a holder at the height the arrows use; the model stands on the ground inside it.
    auto& holder = object().addChild("EduCar");
    auto& copy = world->instantiate(*body, &holder);
    copy.setLocalPosition({0, -kCarHeight, 0});
    // A model only: the copy's mirror cameras and lamps stay dark.
    std::vector<render::CameraView*> cameras;
    copy.getComponentsInChildren(cameras, true);
    for (auto* c : cameras) c->setEnabled(false);
    car_ = Handle<scene::SceneObject>(&holder);
}

void SplineArrow::update() {
    // Work is done only when T has changed since the last frame.
    if (T == preT) return;
    preT = T;
    ++updates_;
    OnTUpdated();
}

void SplineArrow::OnTUpdated() {
    if (material) material->setFloat(kShowT, T);
    const auto* s = spline();
    if (!s) return;
    // The head and the car copy come with the template; until then there is nothing to move.
    if (auto* head = arrow_.get()) {
        // Happens once: the head stays shown even if T falls back to 0.
        if (T > kShown && !arrowVisible_) {
            head->setActive(true);
            arrowVisible_ = true;
        }
        Vec3 at = object().transformPoint(s->position(T));
        Vec3 along = object().transformDirection(s->tangent(T));
        head->setPose(at, lookRotation(unitOr(along, kForward)));
    }
    if (auto* copy = car_.get(); copy && showCar) {
        // The clamp keeps the car at the start until T has passed the offset. With an offset of
        // 0.1, T = 0.05 gives 0 and T = 0.6 gives 0.5.
        float behind = std::clamp(T - carOffsetT, 0.0f, 1.0f);
        Vec3 at = object().transformPoint(s->position(behind));
        Vec3 along = s->tangent(behind);
        copy->setPose({at.x, kCarHeight, at.z}, lookRotation(unitOr(along, kForward)));
    }
}

Task<> CenterCircleIndicator::Init() {
    co_await SplineArrow::Init();
    createEduCar();
    if (auto* copy = car_.get()) {
        auto* world = object().world();
        auto* start = world ? world->activeScene().find(kStartCar) : nullptr;
        // Without the start object the copy stays where it was created.
        if (start) copy->setPose(start->position(), start->rotation());
    }
    if (auto* mark = in1.get()) mark->setActive(true);
}

void CenterCircleIndicator::OnTUpdated() {
    SplineArrow::OnTUpdated();
    scene::SceneObject* mark = nullptr;
    // Tested from the last exit down, so the furthest threshold passed decides; this relies on
    // kExits rising. Marks lit earlier stay on, as nothing here hides them.
    if (T > kExits[3])
        mark = out4.get();
    else if (T > kExits[2])
        mark = out3.get();
    else if (T > kExits[1])
        mark = out2.get();
    else if (T > kExits[0])
        mark = out1.get();
    if (mark) mark->setActive(true);
}

}  // namespace vesk
