/*
 * Builds two flat arc strips behind the car, one for each side. `Update` turns the steering value
 * into a road-wheel angle, and once that has moved far enough `regenerateMesh` works out a radius
 * and sweep per side and `CreateMesh` fills the vertices. The strips hang on child objects of the
 * car, so driving moves them without a rebuild.
 */
#include "vehicle/mirrors/reverse_trajectory.h"

#include <cmath>
#include <numbers>

#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "vehicle/mirrors/car_trail_material.h"

namespace vesk {

namespace {
constexpr float kAngleStep = 0.1f;      // degrees
constexpr float kSmallestAngle = 0.1f;  // degrees
}  // namespace

ReverseTrajectory::ReverseTrajectory(scene::SceneObject& parentTrans, float maxSteerAngle, Vec3 localOffset)
    : maxSteerAngle(maxSteerAngle) {
    // One material serves both lines, because the arc lies in the vertices and not in material
    // parameters.
    auto material = loadTrailMaterial(kReverseTrajectoryMaterial);
    auto make = [&](const char* name, float side, std::shared_ptr<render::Mesh>& mesh) -> scene::SceneObject& {
        auto& o = parentTrans.addChild(name);
        o.setLocalPosition({localOffset.x + side * 0.49f * wheelWidth, localOffset.y + kLift, localOffset.z});
        o.setLocalRotation(identityQuat());
        mesh = std::make_shared<render::Mesh>();
        o.addComponent<render::MeshRenderer>(mesh, material);
        return o;
    };
    meshObjectLeft_ = Handle<scene::SceneObject>(&make("meshLeft", -1, meshLeft_));
    meshObjectRight_ = Handle<scene::SceneObject>(&make("meshRight", 1, meshRight_));
}

void ReverseTrajectory::visible(bool value) {
    visible_ = value;
    for (auto* o : {meshObjectLeft_.get(), meshObjectRight_.get()})
        if (o)
            if (auto* r = o->getComponent<render::MeshRenderer>()) r->setEnabled(value);
}

void ReverseTrajectory::Update(float steering) {
    // Steering is not followed while hidden. `preAngle_` keeps the last built angle, so the first
    // `Update` after showing catches up.
    if (!visible_) return;
    float a = -kDrawnLock * steering;
    // An angle of 0 would divide by zero in `regenerateMesh`. At 0.1 degrees the radius is about
    // 1547 m, which looks straight.
    if (std::abs(a) < kSmallestAngle) a = a > 0 ? -kSmallestAngle : kSmallestAngle;
    angle_ = a;
    if (std::abs(preAngle_ - a) > kAngleStep) {
        regenerateMesh(a);
        preAngle_ = a;
    }
}

void ReverseTrajectory::regenerateMesh(double angleDegrees) {
    const double rad = angleDegrees * std::numbers::pi / 180.0;
    // The radius is signed and its sign carries the side of the turn. At 35 degrees with the
    // default sizes r is 3.86 m, left 3.11 m and right 4.61 m; the sweeps are about 55 and 37
    // degrees, so both lines are 3 m long.
    const double r = wheelBase * std::cos(rad) / std::sin(rad);
    auto sweep = [&](double d) { return lineLength / (2 * std::numbers::pi * d) * 360.0; };
    const double left = r - wheelWidth / 2.0, right = r + wheelWidth / 2.0;
    meshLeft_->setData(CreateMesh(left + lineWidth / 2.0, left - lineWidth / 2.0, sweep(left)));
    meshRight_->setData(CreateMesh(right + lineWidth / 2.0, right - lineWidth / 2.0, sweep(right)));
}

render::MeshData ReverseTrajectory::CreateMesh(double outer, double inner, double sweepDegrees) {
    const double m = (outer + inner) / 2;
    const double sweep = sweepDegrees * std::numbers::pi / 180.0;
    for (int k = 0; k <= segments; ++k) {
        // A negative radius comes with a negative sweep, so z is negative, behind the car, for
        // either side of turn. Subtracting the middle radius starts the strip at its object's
        // origin.
        const double theta = -(static_cast<double>(k) / segments) * sweep;
        vertices_[2 * k] =
            Vec3(static_cast<float>(std::cos(theta) * outer - m), 0, static_cast<float>(std::sin(theta) * outer));
        vertices_[2 * k + 1] =
            Vec3(static_cast<float>(std::cos(theta) * inner - m), 0, static_cast<float>(std::sin(theta) * inner));
        uvs_[2 * k] = Vec2(static_cast<float>(k) * 0.05f, 0);
        uvs_[2 * k + 1] = Vec2(static_cast<float>(k) * 0.05f, 1);
    }
    for (int k = 0; k < segments; ++k) {
        auto c = static_cast<std::uint32_t>(2 * k);
        // Two triangles join row k to row k + 1. The array sizes follow from `segments`: 2 x 21
        // vertices and 6 x 20 indices, so they must change together.
        const std::array<std::uint32_t, 6> tri{c, c + 3, c + 1, c + 2, c + 3, c};
        for (std::size_t i = 0; i < tri.size(); ++i) triangles_[static_cast<std::size_t>(6 * k) + i] = tri[i];
    }
    render::MeshData mesh;
    // The arrays are a workspace shared by both lines; copying them out keeps the left mesh intact
    // when the right one is computed.
    mesh.positions.assign(vertices_.begin(), vertices_.end());
    mesh.uvs.assign(uvs_.begin(), uvs_.end());
    mesh.normals.assign(vertices_.size(), kUp);
    mesh.indices.assign(triangles_.begin(), triangles_.end());
    return mesh;
}

render::MeshData ReverseTrajectory::CreateMesh(double radius, double sweepDegrees) {
    return CreateMesh(radius + lineWidth / 2.0, radius - lineWidth / 2.0, sweepDegrees);
}

}  // namespace vesk
