#pragma once
/// The physics world: bodies, colliders standing on their own, trigger zones and wheel colliders, stepped at the
/// clock's fixed step. Layers 0..31 carry names and a matrix of which layers touch. Trigger entries and exits are
/// found after each step (also after a teleport into or out of a zone) and told once the step is over.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace vesk::physics {

class WheelCollider;
struct WheelSettings;

inline constexpr float kStep = static_cast<float>(Clock::kFixedStep);  ///< s
inline constexpr Vec3 kEarthGravity{0.0f, -9.81f, 0.0f};               ///< m/s²

struct RaycastHit {
    Handle<Collider> collider;
    std::uint64_t colliderId = 0;
    int layer = 0;
    Handle<Trackable> owner;
    Handle<RigidBody> body;  ///< empty for a collider standing on its own
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0;  ///< m from the origin
};

enum class TriggerQuery { Ignore, Collide };

/// A collider that entered or left a trigger zone.
struct TriggerContact {
    Handle<Collider> trigger;
    Handle<Collider> other;
    Handle<RigidBody> body;  ///< the body `other` belongs to
};

class World : public Trackable {
public:
    World();
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    /// Advances by one fixed step of `kStep`: wheels, bodies, then trigger contacts, which are told last.
    void step();
    std::uint64_t stepCount() const { return steps_; }

    void setLayerName(int layer, std::string name);
    const std::string& layerName(int layer) const;
    /// -1 when no layer has that name.
    int layerFromName(std::string_view name) const;
    /// Every layer touches every other until told otherwise.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// The layers that `layer` touches.
    LayerMask collisionMask(int layer) const { return matrix_.at(static_cast<std::size_t>(layer)); }

    std::unique_ptr<RigidBody> addBody(const BodySettings& settings);
    /// Ground, ramps, lines, poles: never moves by itself.
    std::unique_ptr<Collider> addStatic(const Shape& shape, const ColliderSettings& settings);
    /// A zone that reports what enters and leaves it, and stops nothing.
    std::unique_ptr<Collider> addTrigger(const Shape& shape, const ColliderSettings& settings);
    std::unique_ptr<WheelCollider> addWheel(RigidBody& body, const WheelSettings& settings);

    /// The nearest collider on the ray, of the layers in `mask`, skipping `ignore`'s colliders and, unless asked,
    /// trigger zones. `direction` need not be of unit length.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask = kAllLayers,
                                      const RigidBody* ignore = nullptr,
                                      TriggerQuery triggers = TriggerQuery::Ignore) const;

    Signal<const TriggerContact&> triggerEntered;
    Signal<const TriggerContact&> triggerExited;

    struct Native;

private:
    friend class RigidBody;
    friend class Collider;
    friend class WheelCollider;
    void collectTriggerContacts();

    Vec3 gravity_ = kEarthGravity;
    std::uint64_t steps_ = 0;
    std::array<std::string, kLayerCount> layerNames_;
    std::array<LayerMask, kLayerCount> matrix_;
    std::vector<RigidBody*> bodies_;

    struct Overlap {
        std::uint64_t triggerId = 0;
        std::uint64_t otherId = 0;
        Handle<Collider> trigger;
        Handle<Collider> other;
        Handle<RigidBody> body;
        friend bool operator<(const Overlap& a, const Overlap& b) {
            return a.triggerId != b.triggerId ? a.triggerId < b.triggerId : a.otherId < b.otherId;
        }
    };
    std::vector<Overlap> overlaps_, nextOverlaps_;
    std::vector<TriggerContact> entered_, exited_;
    std::unique_ptr<Native> native_;
};

/// Allocations the physics library has made in this process; a step of a settled world makes none.
std::uint64_t engineAllocations();

}  // namespace vesk::physics
