#pragma once
/// The earlier form of the reversing guide: two arcs behind the car that it builds as meshes itself, rebuilt when
/// the steering changes. It always turns at 35 degrees of road wheel, whatever the car's own lock.

#include <array>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace vesk::scene {
class SceneObject;
}

namespace vesk {

class ReverseTrajectory {
public:
    static constexpr int segments = 20;
    static constexpr int vertices_count = 42;
    static constexpr int triangle_count = 120;
    static constexpr float kDrawnLock = 35.0f;  ///< degrees of road wheel at full steering
    static constexpr float kLift = 0.01f;       ///< m above the given offset

    float wheelBase = 2.7f;   ///< m
    float wheelWidth = 1.5f;  ///< m
    float lineWidth = 0.2f;   ///< m
    float lineLength = 3.0f;  ///< m
    float maxSteerAngle;      ///< kept, not used for the drawn angle

    ReverseTrajectory(scene::SceneObject& parentTrans, float maxSteerAngle, Vec3 localOffset);

    bool visible() const { return visible_; }
    void visible(bool value);
    void Update(float steering);
    /// The last drawn road-wheel angle, degrees (positive left).
    float angle() const { return angle_; }
    const render::Mesh* meshLeft() const { return meshLeft_.get(); }
    const render::Mesh* meshRight() const { return meshRight_.get(); }

    /// An arc strip from `outer` and `inner` radii, sweeping `sweepDegrees` behind the line's origin.
    render::MeshData CreateMesh(double outer, double inner, double sweepDegrees);
    render::MeshData CreateMesh(double radius, double sweepDegrees);

private:
    void regenerateMesh(double angleDegrees);

    float angle_ = -40.0f;
    float preAngle_ = 3.4028235e38f;
    bool visible_ = true;
    Handle<scene::SceneObject> meshObjectLeft_, meshObjectRight_;
    std::shared_ptr<render::Mesh> meshLeft_, meshRight_;
    std::array<Vec3, vertices_count> vertices_{};
    std::array<std::uint32_t, triangle_count> triangles_{};
    std::array<Vec2, vertices_count> uvs_{};
};

}  // namespace vesk
