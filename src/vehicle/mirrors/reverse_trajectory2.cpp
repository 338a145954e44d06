#include "vehicle/mirrors/reverse_trajectory2.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "vehicle/mirrors/car_trail_material.h"

namespace vesk {

namespace {

constexpr float kAngleStep = 0.1f;  // degrees of change before the arc is worked out again

/// `a` with its magnitude raised to the smallest drawn angle, turned to the other side as the lines have it.
float drawnAngle(float a) {
    if (std::abs(a) < ReverseTrajectory2::kSmallestAngle)
        return a > 0 ? -ReverseTrajectory2::kSmallestAngle : ReverseTrajectory2::kSmallestAngle;
    return a;
}

float localPitch(const scene::SceneObject& o) {
    float p = eulerFromQuat(o.local().rotation).x;
    return p < 0 ? p + 360.0f : p;
}

}  // namespace

ReverseTrajectory2::ReverseTrajectory2(scene::SceneObject& transParent, float maxSteerAngle, Vec3 localOffset,
                                       bool forward, float wheelWidth, float wheelBase, float lineLength)
    : wheelBase(wheelBase),
      wheelWidth(wheelWidth),
      lineLength_(lineLength),
      maxSteerAngle_(maxSteerAngle),
      forward_(forward),
      transParent_(&transParent) {
    strip_ = CreateMesh(segments, lineWidth, lineLength_, forward_);
    auto make = [&](const char* name, float side, std::shared_ptr<render::Material>& material,
                    std::shared_ptr<render::Mesh>& mesh) -> scene::SceneObject& {
        auto& o = transParent.addChild(name);
        o.setLocalPosition({localOffset.x + side * kSideShare * wheelWidth, localOffset.y, localOffset.z});
        o.setLocalRotation(identityQuat());
        o.setLayer(scene::Layers::Indicator);
        material = loadTrailMaterial(kCarTrailMaterial);
        if (!forward_) material->setFloat("_StartAngle", 0);
        mesh = std::make_shared<render::Mesh>(strip_);
        o.addComponent<render::MeshRenderer>(mesh, material);
        return o;
    };
    meshObjectLeft_ = Handle<scene::SceneObject>(&make("meshLeft", -1, materialLeft_, meshLeft_));
    meshObjectRight_ = Handle<scene::SceneObject>(&make("meshRight", 1, materialRight_, meshRight_));
}

void ReverseTrajectory2::visible(bool value) {
    visibleInner_ = value;
    for (auto* o : {meshObjectLeft_.get(), meshObjectRight_.get()})
        if (o)
            if (auto* r = o->getComponent<render::MeshRenderer>()) r->setEnabled(value);
}

std::pair<TrailArc, TrailArc> ReverseTrajectory2::arcs(float a, bool forward, float wheelBase, float wheelWidth,
                                                       float lineLength) {
    const float rad = glm::radians(a);
    TrailArc left, right;
    if (forward) {
        const float r = wheelBase / std::sin(kFrontSteerShare * rad);
        auto arc = [&](float radius) {
            TrailArc t;
            t.angle = lineLength / radius;
            t.radius = radius;
            t.startAngle = wheelBase / radius;
            t.offset = {radius * std::cos(t.startAngle), radius * std::sin(t.startAngle)};
            return t;
        };
        left = arc(r - wheelWidth);
        right = arc(r);
    } else {
        const float r = wheelBase * std::cos(rad) / std::sin(rad);
        auto arc = [&](float radius) {
            TrailArc t;
            t.angle = -lineLength / radius;
            t.radius = radius;
            t.startAngle = 0;
            t.offset = {radius, 0};
            return t;
        };
        left = arc(r - wheelWidth / 2);
        right = arc(r + wheelWidth / 2);
    }
    return {left, right};
}

render::MeshData ReverseTrajectory2::CreateMesh(int segments, float width, float length, bool forward) {
    render::MeshData m;
    const float s = forward ? 1.0f : -1.0f;
    for (int k = 0; k <= segments; ++k) {
        const float along = s * length * static_cast<float>(k) / static_cast<float>(segments);
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        m.positions.push_back({-s * width / 2, 0, along});
        m.positions.push_back({s * width / 2, 0, along});
        m.uvs.push_back({u, 0});
        m.uvs.push_back({u, 1});
        m.normals.push_back(kUp);
        m.normals.push_back(kUp);
    }
    for (int k = 0; k < segments; ++k) {
        auto c = static_cast<std::uint32_t>(2 * k);
        m.indices.insert(m.indices.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    return m;
}

render::MeshData ReverseTrajectory2::bend(const render::MeshData& strip, const TrailArc& arc) {
    render::MeshData m = strip;
    const Vec2 centre = -arc.offset;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const float u = m.uvs[i].x;
        const float across = strip.positions[i].x;
        const float theta = arc.startAngle + u * arc.angle;
        const Vec2 p = centre + (arc.radius + across) * Vec2(std::cos(theta), std::sin(theta));
        m.positions[i] = {p.x, 0, p.y};
    }
    return m;
}

void ReverseTrajectory2::applyArc(const TrailArc& arc, render::Material& material, render::Mesh& mesh) {
    material.setFloat("_Angle", arc.angle);
    material.setFloat("_Radius", arc.radius);
    material.setFloat("_StartAngle", arc.startAngle);
    material.setVector("_PositionOffset", Vec4(arc.offset.x, arc.offset.y, 0, 0));
    // The renderer has no shader of its own for the lines, so the bend the parameters describe is done here.
    mesh.setData(bend(strip_, arc));
}

void ReverseTrajectory2::Update(float steering) {
    if (!visibleInner_) return;
    const float a = drawnAngle(-(maxSteerAngle_ * steering));
    if (std::abs(preAngle_ - a) > kAngleStep) {
        preAngle_ = a;
        auto [left, right] = arcs(a, forward_, wheelBase, wheelWidth, lineLength_);
        applyArc(left, *materialLeft_, *meshLeft_);
        applyArc(right, *materialRight_, *meshRight_);
    }
    auto* parent = transParent_.get();
    if (!parent) return;
    const float pitch = localPitch(*parent);
    for (auto* o : {meshObjectLeft_.get(), meshObjectRight_.get()}) {
        if (!o) continue;
        o->setLocalRotation(quatFromEuler({forward_ ? -pitch : pitch, 0, 0}));
        Vec3 world = o->position();
        o->setPosition({world.x, kLineHeight, world.z});
    }
}

std::unique_ptr<ReverseTrajectory2> makeGuideLines(scene::SceneObject& car, bool forward, float maxSteerAngle,
                                                   float lineLength) {
    auto& pivots = *car.child("Pivots");
    auto& at = *pivots.child(forward ? "FrontTrajectory" : "ReverseTrajectory");
    auto& wheelA = *car.child(forward ? "WheelFrontLeft" : "WheelBackLeft");
    auto& wheelB = *car.child(forward ? "WheelFrontRight" : "WheelBackRight");
    float width = glm::distance(wheelA.local().position, wheelB.local().position);
    float base =
        glm::distance(car.child("WheelBackLeft")->local().position, car.child("WheelFrontLeft")->local().position);
    return std::make_unique<ReverseTrajectory2>(car, maxSteerAngle, at.local().position, forward, width, base,
                                                lineLength);
}

}  // namespace vesk
