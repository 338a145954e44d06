#pragma once
/// Shapes that bodies, the ground and trigger zones are made of. A collider belongs to a rigid body or stands on its
/// own (ground, ramps, lines, trigger zones); it has a layer, may be switched off, and names the scene object that
/// owns it. Its `id` is never reused, so that "the same line as before" can be told even after the line was rebuilt.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vesk::physics {

class RigidBody;
class World;

inline constexpr int kLayerCount = 32;
/// One bit a layer.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask layerBit(int layer) {
    return LayerMask{1} << layer;
}

struct Box {
    Vec3 halfExtents{0.5f};  ///< m
};
struct Sphere {
    float radius = 0.5f;  ///< m
};
/// Upright along local y.
struct Capsule {
    float radius = 0.5f;  ///< m
    float height = 2.0f;  ///< m, end to end, caps included
};
struct ConvexHull {
    std::vector<Vec3> points;  ///< m, local
};
/// Only for colliders that never move: ground, ramps, kerbs.
struct TriangleMesh {
    std::vector<Vec3> vertices;          ///< m, local
    std::vector<std::uint32_t> indices;  ///< three a triangle
};
using Shape = std::variant<Box, Sphere, Capsule, ConvexHull, TriangleMesh>;

struct ColliderSettings {
    Transform pose;  ///< in the body's frame for a body's collider, in the world otherwise; scale is ignored
    int layer = 0;
    Handle<Trackable> owner;  ///< the scene object that answers for this collider
    float friction = 0.6f;    ///< against other colliders; tyres have their own grip
};

class Collider : public Trackable {
public:
    ~Collider() override;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    /// Never reused within a process.
    std::uint64_t id() const { return trackingId(); }

    int layer() const { return layer_; }
    void setLayer(int layer);
    bool isTrigger() const { return trigger_; }
    bool enabled() const { return enabled_; }
    /// A switched-off collider is not hit, not touched and leaves every trigger it was in.
    void setEnabled(bool enabled);
    Handle<Trackable> owner() const { return owner_; }
    void setOwner(Handle<Trackable> owner) { owner_ = std::move(owner); }

    /// The body it belongs to; null for one that stands on its own.
    RigidBody* body() const { return body_.get(); }
    /// Its pose in the world.
    Transform pose() const;
    /// Moves a collider that stands on its own (a trigger zone carried along); at once.
    void setPose(const Transform& pose);

    struct Native;

private:
    friend class World;
    friend class RigidBody;
    Collider() = default;

    Handle<World> world_;
    Handle<RigidBody> body_;
    Transform localPose_;
    int layer_ = 0;
    bool trigger_ = false;
    bool enabled_ = true;
    Handle<Trackable> owner_;
    std::unique_ptr<Native> native_;
};

}  // namespace vesk::physics
