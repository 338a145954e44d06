#pragma once
/// The steering guide lines: two strips on the ground that show where the wheels will run with the steering as it
/// is, behind the car when reversing and ahead of it in a forward gear. Each strip is made once; four parameters on
/// its material ("_Angle", "_Radius", "_StartAngle", "_PositionOffset") bend it into the arc of its wheel, and are
/// worked out again only when the steering changes. The lines sit on the layer "Indicator" and are laid each frame
/// on the ground they cross, a little above it, so that they stay in sight on a ramp, a bridge's deck or a crest.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace vesk::scene {
class SceneObject;
}
namespace vesk::render {
class Material;
class MeshRenderer;
}  // namespace vesk::render

namespace vesk {

/// The arc a line's material describes, in radians and metres of the line's own frame.
struct TrailArc {
    float angle = 0;       ///< "_Angle": the sweep over the line's length
    float radius = 0;      ///< "_Radius": signed, negative on a right turn
    float startAngle = 0;  ///< "_StartAngle"
    Vec2 offset{0};        ///< "_PositionOffset": the arc's start from its centre, in (x, z)
};

class ReverseTrajectory2 {
public:
    static constexpr int segments = 20;
    static constexpr float kLineLift = 0.06f;      ///< m above the ground beneath, over the paint
    static constexpr int kGroundStep = 4;          ///< strip rows from one ground sample to the next
    static constexpr float kSideShare = 0.49f;     ///< of the wheel width, each line from the centre
    static constexpr float kSmallestAngle = 0.1f;  ///< degrees; a straighter wheel is drawn at this angle
    static constexpr float kFrontSteerShare = 0.85f;

    float wheelBase = 2.7f;   ///< m
    float wheelWidth = 1.5f;  ///< m, between the wheels of the axle
    float lineWidth = 0.2f;   ///< m

    ReverseTrajectory2(scene::SceneObject& transParent, float maxSteerAngle, Vec3 localOffset, bool forward,
                       float wheelWidth, float wheelBase, float lineLength);

    bool visible() const { return visibleInner_; }
    void visible(bool value);
    /// Once a frame with the steering, -1 (full left) to 1: bends the lines anew when the steering changed, and lays
    /// them on the ground.
    void Update(float steering);

    float lineLength() const { return lineLength_; }
    float maxSteerAngle() const { return maxSteerAngle_; }
    bool forward() const { return forward_; }
    scene::SceneObject* meshObjectLeft() const { return left_.object.get(); }
    scene::SceneObject* meshObjectRight() const { return right_.object.get(); }
    const render::Material* materialLeft() const { return left_.material.get(); }
    const render::Material* materialRight() const { return right_.material.get(); }
    /// The road-wheel angle of the last parameter update, degrees (positive left).
    float preAngle() const { return preAngle_; }

    /// The straight strip, `width` wide and `length` long, ahead of its origin for a front guide and behind it for a
    /// reversing guide; u runs along it, v across.
    static render::MeshData CreateMesh(int segments, float width, float length, bool forward);
    /// The arcs of the left and right lines for a road-wheel angle `a` (degrees, positive left).
    static std::pair<TrailArc, TrailArc> arcs(float a, bool forward, float wheelBase, float wheelWidth,
                                              float lineLength);
    /// The strip as its material draws it: each vertex at its u along the arc, its width across.
    static render::MeshData bend(const render::MeshData& strip, const TrailArc& arc);

private:
    struct Line {
        Handle<scene::SceneObject> object;
        std::shared_ptr<render::Material> material;
        std::shared_ptr<render::Mesh> mesh;
        render::MeshData bent;        // the arc on level ground, in the line's frame
        std::vector<Vec3> laid;       // the arc as drawn, on the ground
        std::vector<float> groundAt;  // m high, at each ground sample
    };

    void applyArc(const TrailArc& arc, Line& line);
    void layOnGround(scene::SceneObject& car, Line& line);

    float lineLength_;
    float maxSteerAngle_;
    bool forward_;
    float preAngle_ = 3.4028235e38f;
    bool visibleInner_ = true;
    Handle<scene::SceneObject> transParent_;
    Line left_, right_;
    render::MeshData strip_;
    bool laid_ = false;
    Vec3 laidAt_{0};  // the car's pose when the lines were last laid
    Quat laidFacing_ = identityQuat();
};

/// The guide-line pair of a built car in one direction: ahead from "Pivots/FrontTrajectory" over the front wheels,
/// or behind from "Pivots/ReverseTrajectory" over the back wheels, measured from the car's own wheel objects.
std::unique_ptr<ReverseTrajectory2> makeGuideLines(scene::SceneObject& car, bool forward, float maxSteerAngle,
                                                   float lineLength);

}  // namespace vesk
