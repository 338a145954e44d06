/*
 * Bends a straight strip into a guide line for each side of the car and lays it on the ground.
 * `Update` turns steering into an angle, `arcs` gives a circle per side, `applyArc` bends the
 * strip and `layOnGround` finds the heights and hands the vertices to the mesh. Bending must come
 * before laying, which reads the bent rows. Bending is repeated only when the angle changes
 * enough, laying also when the car has moved.
 */
#include "vehicle/mirrors/reverse_trajectory2.h"

#include <cmath>

#include "engine/physics/scene/physics_scene.h"
#include "engine/physics/scene/rigidbody.h"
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
    // `arcs` divides by the sine of the angle, so 0 must never reach it; an input of exactly 0
    // becomes the positive smallest angle.
    if (std::abs(a) < ReverseTrajectory2::kSmallestAngle)
        return a > 0 ? -ReverseTrajectory2::kSmallestAngle : ReverseTrajectory2::kSmallestAngle;
    return a;
}

constexpr float kStillDistance = 0.001f;    // m the car may settle without the lines being laid again
// This comes to a turn of roughly 0.05 degrees.
constexpr float kStillFacing = 0.9999999f;  // the least |cos| of half the turn it may settle by, likewise
// With the depth below, the search runs from 2 m above to 2 m below the height of the car's
// origin, enough for ramps and kerbs.
constexpr float kProbeAbove = 2.0f;         // m over the car's ground that a probe for the ground starts
constexpr float kProbeDepth = 4.0f;         // m that it looks down
// 0.7 corresponds to a slope of about 45 degrees.
constexpr float kLevelEnough = 0.7f;        // the least upward share of a normal that is ground, not a cone's side

constexpr physics::LayerMask kNotGround = physics::layerBit(scene::Layers::Indicator) |
                                          physics::layerBit(scene::Layers::PoleCollider) |
                                          physics::layerBit(scene::Layers::TrafficLightCollider);

/// The height of the ground under `at`, searched from above the car's own ground; none where nothing lies below.
std::optional<float> groundHeight(const physics::World& physics, const physics::RigidBody* car, Vec3 at,
                                  float carGround) {
    auto hit = physics.raycast({at.x, carGround + kProbeAbove, at.z}, -kUp, kProbeDepth,
                               physics::kAllLayers & ~kNotGround, car);
    // Only the hit returned is judged: if it is too steep there is no second search beneath it,
    // and the caller falls back to the car's plane.
    if (!hit || hit->normal.y < kLevelEnough) return std::nullopt;
    return hit->point.y;
}

/// The height of the plane the car stands on, under `at`: where the lines lie with no ground found.
float carPlaneHeight(const scene::SceneObject& car, Vec3 at) {
    const Vec3 n = car.up();
    const Vec3 o = car.position();
    // The plane through the car's origin with normal n, solved for y. On a slope rising 1 in 10
    // along z, a point 3 m further along z lies 0.3 m higher. The car must not lie on its side,
    // where n.y is 0.
    return o.y - (n.x * (at.x - o.x) + n.z * (at.z - o.z)) / n.y;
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
    // This straight strip stays unchanged as the source for every bend; each line gets its own
    // copies.
    strip_ = CreateMesh(segments, lineWidth, lineLength_, forward_);
    auto make = [&](const char* name, float side, Line& line) {
        auto& o = transParent.addChild(name);
        o.setLocalPosition({localOffset.x + side * kSideShare * wheelWidth, localOffset.y, localOffset.z});
        o.setLocalRotation(identityQuat());
        o.setLayer(scene::Layers::Indicator);
        line.object = Handle<scene::SceneObject>(&o);
        // Each line needs its own material, since the two sides have different arcs.
        line.material = loadTrailMaterial(kCarTrailMaterial);
        if (!forward_) line.material->setFloat("_StartAngle", 0);
        line.bent = strip_;
        line.laid = strip_.positions;
        // One sample for each `kGroundStep` rows plus one for the far end. `segments` must be a
        // multiple of the step, or the last rows would look for a sample past the end.
        line.groundAt.resize(segments / kGroundStep + 1);
        line.mesh = std::make_shared<render::Mesh>(strip_);
        o.addComponent<render::MeshRenderer>(line.mesh, line.material);
    };
    make("meshLeft", -1, left_);
    make("meshRight", 1, right_);
}

// While hidden, `Update` does nothing, so lines shown again keep their old shape and place until
// its next call.
void ReverseTrajectory2::visible(bool value) {
    visibleInner_ = value;
    for (auto* o : {left_.object.get(), right_.object.get()})
        if (o)
            if (auto* r = o->getComponent<render::MeshRenderer>()) r->setEnabled(value);
}

std::pair<TrailArc, TrailArc> ReverseTrajectory2::arcs(float a, bool forward, float wheelBase, float wheelWidth,
                                                       float lineLength) {
    const float rad = glm::radians(a);
    TrailArc left, right;
    if (forward) {
        // The turning centre lies on the line of the rear axle, so the wheelbase is the side
        // opposite the steering angle and the front wheel's radius is the hypotenuse. The right
        // line takes this radius and the left one is `wheelWidth` less.
        const float r = wheelBase / std::sin(kFrontSteerShare * rad);
        auto arc = [&](float radius) {
            TrailArc t;
            t.angle = lineLength / radius;
            t.radius = radius;
            // The line starts at the front wheel, already partway round the circle. With a radius
            // of 6 m and a wheelbase of 2.7 m that is 0.45 rad, and the offset is about (5.40,
            // 2.61).
            t.startAngle = wheelBase / radius;
            t.offset = {radius * std::cos(t.startAngle), radius * std::sin(t.startAngle)};
            return t;
        };
        left = arc(r - wheelWidth);
        right = arc(r);
    } else {
        // Here the radius is measured to the middle of the rear axle. At 45 degrees with a
        // wheelbase of 2.7 m and a width of 1.5 m, r is 2.7, left 1.95 and right 3.45.
        const float r = wheelBase * std::cos(rad) / std::sin(rad);
        auto arc = [&](float radius) {
            TrailArc t;
            // The minus sign sweeps backwards. For a 3 m line on a radius of 1.95 m it is -1.54
            // rad. A negative radius flips the sign of the angle as well, so the line still runs
            // behind the car.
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
    // The sign flips both the direction along the strip and its two edges. That is a half turn
    // about the vertical, so the triangles face the same way for forward and reverse.
    const float s = forward ? 1.0f : -1.0f;
    for (int k = 0; k <= segments; ++k) {
        const float along = s * length * static_cast<float>(k) / static_cast<float>(segments);
        // u runs from 0 at the car to 1 at the far end; `bend` uses it as the share of the arc.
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

// Reads the width from the strip's x and the place along the arc from u, so it needs the straight
// strip and not one already bent.
render::MeshData ReverseTrajectory2::bend(const render::MeshData& strip, const TrailArc& arc) {
    render::MeshData m = strip;
    // With the centre at minus the offset, the middle of the first row falls on the line's own
    // origin. For radius 1.95 and angle -1.54 the far end lies about 1.89 m to the left and 1.95 m
    // behind.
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

void ReverseTrajectory2::applyArc(const TrailArc& arc, Line& line) {
    auto& material = *line.material;
    // Angles are in radians and lengths in metres. The bent vertices do not reach the mesh until
    // `layOnGround` runs.
    material.setFloat("_Angle", arc.angle);
    material.setFloat("_Radius", arc.radius);
    material.setFloat("_StartAngle", arc.startAngle);
    material.setVector("_PositionOffset", Vec4(arc.offset.x, arc.offset.y, 0, 0));
    // The renderer has no shader of its own for the lines, so the bend the parameters describe is done here.
    line.bent = bend(strip_, arc);
}

void ReverseTrajectory2::layOnGround(scene::SceneObject& car, Line& line) {
    auto* o = line.object.get();
    if (!o) return;
    // The line's frame turns with the car but stays level; its rows take the ground's height under them.
    const Vec3 ahead = car.forward();
    const Vec3 level{ahead.x, 0, ahead.z};
    // With the nose pointing almost straight up or down there is no level direction to normalise,
    // so the old rotation stays. The rotation must be set before `rowCentre` is used, which
    // transforms points through it.
    if (glm::length(level) > 1e-4f) o->setRotation(lookRotation(glm::normalize(level), kUp));
    const Vec3 origin = o->position();
    const float carGround = car.position().y;
    auto* scene = car.world();
    // Without a world there are no probes, and every sample takes the height of the car's plane.
    const physics::World* physics = scene ? &physics::PhysicsScene::of(*scene).physics() : nullptr;
    auto* body = physics::findRigidbody(car);
    const physics::RigidBody* own = body && body->hasBody() ? &body->body() : nullptr;
    // Heights go into `laid` and never back into `bent`, so laying the same arc again does not add
    // one height to another.
    const auto& bent = line.bent.positions;
    auto rowCentre = [&](int row) {
        auto k = static_cast<std::size_t>(2 * row);
        return o->transformPoint((bent[k] + bent[k + 1]) * 0.5f);
    };
    // Only every `kGroundStep`th row is probed, which keeps the number of raycasts down; the rows
    // between are interpolated.
    for (std::size_t s = 0; s < line.groundAt.size(); ++s) {
        const Vec3 at = rowCentre(static_cast<int>(s) * kGroundStep);
        const auto h = physics ? groundHeight(*physics, own, at, carGround) : std::nullopt;
        line.groundAt[s] = h ? *h : carPlaneHeight(car, at);
    }
    for (int row = 0; row <= segments; ++row) {
        const int s = row / kGroundStep;
        // With a step of 4, for example, row 6 lies halfway between samples 1 and 2: s is 1 and t
        // is 0.5.
        const float t = static_cast<float>(row % kGroundStep) / static_cast<float>(kGroundStep);
        // A row exactly on a sample uses it alone; for the last row there is no sample s + 1 to
        // read.
        const float ground = t == 0 ? line.groundAt[static_cast<std::size_t>(s)]
                                    : glm::mix(line.groundAt[static_cast<std::size_t>(s)],
                                               line.groundAt[static_cast<std::size_t>(s + 1)], t);
        // The line's frame is level, so a world height becomes a local one by subtracting the
        // origin's height.
        const float y = ground + kLineLift - origin.y;
        for (int side = 0; side < 2; ++side) {
            auto k = static_cast<std::size_t>(2 * row + side);
            line.laid[k] = {bent[k].x, y, bent[k].z};
        }
    }
    line.mesh->setPositions(line.laid);
}

void ReverseTrajectory2::Update(float steering) {
    if (!visibleInner_) return;
    // Steering to the right is positive and gives a negative angle: with a lock of 35 degrees, 0.5
    // becomes -17.5.
    const float a = drawnAngle(-(maxSteerAngle_ * steering));
    bool bent = false;
    // The comparison is with the angle last bent, not the last call's, so slow steering adds up:
    // at 0.04 degrees a call, the third call bends the lines.
    if (std::abs(preAngle_ - a) > kAngleStep) {
        preAngle_ = a;
        auto [left, right] = arcs(a, forward_, wheelBase, wheelWidth, lineLength_);
        applyArc(left, left_);
        applyArc(right, right_);
        bent = true;
    }
    auto* car = transParent_.get();
    if (!car) return;
    // A car standing still keeps its lines where they lie.
    const Vec3 at = car->position();
    const Quat facing = car->rotation();
    // A new bend is always laid, since its rows lie over other ground. The absolute value is
    // needed because a quaternion and its negative are the same rotation.
    if (!bent && laid_ && glm::distance(at, laidAt_) < kStillDistance &&
        std::abs(glm::dot(facing, laidFacing_)) > kStillFacing)
        return;
    layOnGround(*car, left_);
    layOnGround(*car, right_);
    laid_ = true;
    // The pose is stored only when the lines are laid, so creeping in steps smaller than the limit
    // still adds up to a new laying.
    laidAt_ = at;
    laidFacing_ = facing;
}

// Takes the sizes from the car's own objects, so `Pivots`, its trajectory child and all four
// wheels must exist under the names used here.
std::unique_ptr<ReverseTrajectory2> makeGuideLines(scene::SceneObject& car, bool forward, float maxSteerAngle,
                                                   float lineLength) {
    auto& pivots = *car.child("Pivots");
    auto& at = *pivots.child(forward ? "FrontTrajectory" : "ReverseTrajectory");
    auto& wheelA = *car.child(forward ? "WheelFrontLeft" : "WheelBackLeft");
    auto& wheelB = *car.child(forward ? "WheelFrontRight" : "WheelBackRight");
    // Local positions make the distances independent of where the car stands. The width is that of
    // the axle the lines start from, while the wheelbase is measured between the two left wheels.
    float width = glm::distance(wheelA.local().position, wheelB.local().position);
    float base =
        glm::distance(car.child("WheelBackLeft")->local().position, car.child("WheelFrontLeft")->local().position);
    return std::make_unique<ReverseTrajectory2>(car, maxSteerAngle, at.local().position, forward, width, base,
                                                lineLength);
}

}  // namespace vesk
