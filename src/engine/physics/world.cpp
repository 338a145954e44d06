/*
 * Simulates cars and the things they touch in fixed steps, with Bullet doing the collision search
 * and the solving. Each Bullet object carries a tag and a pointer back to its collider or body,
 * and the layer, ray and trigger rules read the current state through them. A step applies pending
 * rotations, casts the wheels' suspension, solves the tyres, runs Bullet, rolls the wheels, then
 * compares trigger overlaps with the step before and reports the changes. Callers own bodies,
 * colliders and wheels; the world and the bodies keep plain pointers to them, which destructors
 * take out. Bullet places a body by its centre of mass, so poses are shifted on the way in and
 * out.
 */
#include "engine/physics/world.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "engine/physics/wheel_collider.h"

namespace vesk::physics {

namespace {

// Relaxed order is enough, as the count guards no other memory.
std::atomic<std::uint64_t> allocations{0};

void* countedAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void countedFree(void* memory) {
    std::free(memory);
}

// Both allocate with malloc, so memory taken before the counter was installed is freed the same way.
void installAllocationCounter() {
    // A static local runs this once however many worlds are built; Bullet's allocator is shared by
    // the whole process.
    static const bool installed = [] {
        btAlignedAllocSetCustom(countedAlloc, countedFree);
        return true;
    }();
    (void)installed;
}

constexpr float kHullMargin = 0.005f;  // m; a hull grows by its margin
// The tag says which type the user pointer has, so it must be set together with the pointer. A
// wrong tag would cast to the wrong class.
constexpr int kStandaloneTag = 1;
constexpr int kBodyTag = 2;

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat fromBt(const btQuaternion& q) {
    // Here w comes first, while Bullet's constructor takes it last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform toBt(const Transform& t) {
    return btTransform(toBt(glm::normalize(t.rotation)), toBt(t.position));
}
Transform fromBt(const btTransform& t) {
    Transform out;
    out.position = fromBt(t.getOrigin());
    out.rotation = fromBt(t.getRotation());
    return out;
}
// Multiplied on the right of a pose, this moves the origin along the pose's own axes. With a
// centre of mass at (0, -0.2, 0), an unturned body posed at height 1 has its Bullet origin at 0.8,
// and shifting by the negated offset gives 1 again.
btTransform shifted(Vec3 offset) {
    return btTransform(btQuaternion::getIdentity(), toBt(offset));
}

Collider* standaloneOf(const btCollisionObject* object) {
    return object->getUserIndex() == kStandaloneTag ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}
RigidBody* bodyOf(const btCollisionObject* object) {
    return object->getUserIndex() == kBodyTag ? static_cast<RigidBody*>(object->getUserPointer()) : nullptr;
}

void checkLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("no such layer");
}

// The child's position is turned by the parent before it is added: a child at (0, 0, 1) under a
// parent at (5, 0, 0) turned half round about y lands at (5, 0, -1).
Transform compose(const Transform& parent, const Transform& child) {
    Transform out;
    out.position = parent.position + parent.rotation * child.position;
    out.rotation = glm::normalize(parent.rotation * child.rotation);
    return out;
}

}  // namespace

// The shape reads the mesh, and the mesh reads the vertices and indices by raw pointer, so the two
// vectors must not be resized once the mesh is built.
struct Collider::Native {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionObject> object;  // only for a collider standing on its own
};

// The body points at the compound without owning it. Declared second, the body is destroyed first.
struct RigidBody::Native {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
};

namespace {

// Throws on bad input before anything is registered with a world, so a failed call leaves no trace
// there.
std::unique_ptr<Collider::Native> makeShape(const Shape& shape) {
    auto native = std::make_unique<Collider::Native>();
    if (auto* box = std::get_if<Box>(&shape)) {
        native->shape = std::make_unique<btBoxShape>(toBt(box->halfExtents));
    } else if (auto* sphere = std::get_if<Sphere>(&shape)) {
        native->shape = std::make_unique<btSphereShape>(sphere->radius);
    } else if (auto* capsule = std::get_if<Capsule>(&shape)) {
        // Height counts the round caps, while Bullet wants only the straight part: height 1.8 with
        // radius 0.3 gives 1.2. A capsule lower than its two caps becomes a sphere.
        float cylinder = std::max(0.0f, capsule->height - 2 * capsule->radius);
        native->shape = std::make_unique<btCapsuleShape>(capsule->radius, cylinder);
    } else if (auto* hull = std::get_if<ConvexHull>(&shape)) {
        if (hull->points.empty()) throw std::invalid_argument("a convex hull needs points");
        auto convex = std::make_unique<btConvexHullShape>();
        // With false the box is not recomputed for each point; the one call after the loop does it
        // for all of them.
        for (Vec3 p : hull->points) convex->addPoint(toBt(p), false);
        convex->recalcLocalAabb();
        convex->setMargin(kHullMargin);
        native->shape = std::move(convex);
    } else {
        const auto& mesh = std::get<TriangleMesh>(shape);
        if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
            throw std::invalid_argument("a triangle mesh needs whole triangles");
        // Bullet does not check indices, so one out of range would read past the vertices during a
        // step. Passing this loop also proves that there is at least one vertex, as there is at
        // least one index.
        for (std::uint32_t i : mesh.indices) {
            if (i >= mesh.vertices.size()) throw std::invalid_argument("a triangle names a vertex it does not have");
        }
        // Copied because Bullet keeps pointers to the arrays rather than their contents, and the
        // caller's mesh may go away.
        for (Vec3 v : mesh.vertices) native->vertices.push_back(toBt(v));
        native->indices.assign(mesh.indices.begin(), mesh.indices.end());
        // The strides are in bytes. A btVector3 holds four scalars, so its full size is needed to
        // step over the unused fourth.
        native->mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(native->indices.size() / 3), native->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(native->vertices.size()), &native->vertices[0][0], static_cast<int>(sizeof(btVector3)));
        native->shape = std::make_unique<btBvhTriangleMeshShape>(native->mesh.get(), true);
    }
    return native;
}

// Which layers an object stands on, and whether it is a trigger zone; no layers when it is switched off.
struct Presence {
    LayerMask layers = 0;
    bool trigger = false;
};

// A body answers with the layers of its enabled colliders together and is never a trigger; an
// object with neither tag stands on no layer and so touches nothing.
Presence presenceOf(const btCollisionObject* object) {
    if (auto* collider = standaloneOf(object)) {
        return {collider->enabled() ? layerBit(collider->layer()) : 0, collider->isTrigger()};
    }
    if (auto* body = bodyOf(object)) return {body->layers(), false};
    return {};
}

// Two triggers never touch. Otherwise one layer of a that collides with one layer of b is enough.
// Only the rows of a's layers are read, so the answer does not depend on the order of the pair
// only because setLayersCollide keeps the matrix symmetric.
bool touches(const World& world, const btCollisionObject* a, const btCollisionObject* b) {
    Presence pa = presenceOf(a);
    Presence pb = presenceOf(b);
    if (!pa.layers || !pb.layers || (pa.trigger && pb.trigger)) return false;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if ((pa.layers & layerBit(layer)) && (world.collisionMask(layer) & pb.layers)) return true;
    }
    return false;
}

// Leaves out pairs of colliders that do not touch by layer, or are switched off, before contacts are sought.
class LayerDispatcher final : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* configuration, const World& world)
        : btCollisionDispatcher(configuration), world_(world) {}
    // Asked again for each overlapping pair in every step, so a changed layer or matrix takes
    // effect without adding the object anew.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && touches(world_, a, b);
    }

private:
    const World& world_;
};

// Two things that never move by themselves need no pair.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return bodyOf(static_cast<const btCollisionObject*>(a->m_clientObject)) ||
               bodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

// The nearest hit that passes the layer mask, the ignored body and the trigger rule; for a body, the part of its
// shape that was hit decides.
class RayFilter final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, LayerMask mask, const RigidBody* ignore, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), ignore_(ignore), triggers_(triggers) {
        // The default cast against convex shapes is off by millimetres, enough to jolt a wheel.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Replaces Bullet's test of groups and masks. A body passes here if any of its layers is in
    // the mask; which part was hit is known only in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (auto* collider = standaloneOf(object)) {
            return collider->enabled() && (triggers_ || !collider->isTrigger()) &&
                   (mask_ & layerBit(collider->layer()));
        }
        auto* body = bodyOf(object);
        return body && body != ignore_ && (mask_ & body->layers());
    }

    // Returning the old closest fraction refuses the hit and leaves the ray its length, so things
    // behind the refused part can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = standaloneOf(result.m_collisionObject);
        if (auto* body = bodyOf(result.m_collisionObject)) {
            // For a compound, Bullet puts the child's index in the triangle field; shapeColliders_
            // has the same order as the children.
            int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            collider = body->shapeCollider(part);
            if (!collider || !(mask_ & layerBit(collider->layer()))) return m_closestHitFraction;
        }
        // Bullet reports only hits nearer than the closest so far, so the last collider stored is
        // the nearest and matches the point and normal kept by the base class.
        hit = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider* hit = nullptr;

private:
    LayerMask mask_;
    const RigidBody* ignore_;
    bool triggers_;
};

}  // namespace

// The world holds references to the four members above it, so it must be declared after them: it
// is then built last of the five and destroyed before them.
struct World::Native {
    explicit Native(const World& owner)
        : dispatcher(&configuration, owner), world(&dispatcher, &broadphase, &solver, &configuration) {
        // With this callback set, Bullet no longer compares groups and masks for pairs, so the -1,
        // -1 given when objects are added shuts nothing out.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Whatever stands on its own is re-boxed when it is moved, not every step.
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration configuration;
    LayerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
};

namespace {
// Room taken once, so that steps within these numbers allocate nothing for the lists; more
// overlaps still work, as the vectors grow.
constexpr std::size_t kOverlapsReserved = 256;
constexpr std::size_t kContactsReserved = 64;
}  // namespace

World::World() {
    // Comes before Native is built, so that the memory Bullet takes for its own parts is counted
    // too.
    installAllocationCounter();
    matrix_.fill(kAllLayers);
    native_ = std::make_unique<Native>(*this);
    native_->world.setGravity(toBt(gravity_));
    overlaps_.reserve(kOverlapsReserved);
    nextOverlaps_.reserve(kOverlapsReserved);
    entered_.reserve(kContactsReserved);
    exited_.reserve(kContactsReserved);
}

World::~World() {
    // Bullet does not own these objects. Taking them off here releases their broadphase entries
    // while the broadphase still exists.
    auto& objects = native_->world.getCollisionObjectArray();
    while (objects.size() > 0) native_->world.removeCollisionObject(objects[objects.size() - 1]);
}

void World::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    native_->world.setGravity(toBt(gravity));
    // Bullet has just written the new gravity into its moving bodies, even those with gravity
    // switched off; this gives each body its own setting back.
    for (auto* body : bodies_) body->updateMassProperties();
}

void World::setLayerName(int layer, std::string name) {
    checkLayer(layer);
    layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& World::layerName(int layer) const {
    checkLayer(layer);
    return layerNames_[static_cast<std::size_t>(layer)];
}

int World::layerFromName(std::string_view name) const {
    // Unnamed layers hold an empty string and would match. If two layers share a name, the lowest
    // is returned.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (layerNames_[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

void World::setLayersCollide(int a, int b, bool collide) {
    checkLayer(a);
    checkLayer(b);
    // Written both ways round to keep the matrix symmetric; with a equal to b the second write
    // changes nothing.
    auto set = [&](int row, int column) {
        auto& bits = matrix_[static_cast<std::size_t>(row)];
        bits = collide ? bits | layerBit(column) : bits & ~layerBit(column);
    };
    set(a, b);
    set(b, a);
}

bool World::layersCollide(int a, int b) const {
    checkLayer(b);
    return (collisionMask(a) & layerBit(b)) != 0;
}

// The caller owns the body and the world lists it until its destructor. It starts with an empty
// compound; addCollider gives it a shape.
std::unique_ptr<RigidBody> World::addBody(const BodySettings& settings) {
    std::unique_ptr<RigidBody> body(new RigidBody());
    body->world_ = this;
    body->owner_ = settings.owner;
    body->mass_ = settings.mass;
    body->centerOfMass_ = settings.centerOfMass;
    body->kinematic_ = settings.kinematic;
    body->useGravity_ = settings.useGravity;
    body->native_ = std::make_unique<RigidBody::Native>();
    body->native_->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, body->native_->compound.get());
    body->native_->body = std::make_unique<btRigidBody>(info);
    auto& native = *body->native_->body;
    native.setUserIndex(kBodyTag);
    native.setUserPointer(body.get());
    native.setFlags(0);  // no gyroscopic term: the wheels predict the step with plain Euler
    native.setActivationState(DISABLE_DEACTIVATION);
    native.setWorldTransform(toBt(settings.pose) * shifted(settings.centerOfMass));
    native.setInterpolationWorldTransform(native.getWorldTransform());
    native_->world.addRigidBody(&native, -1, -1);
    // Must follow addRigidBody, which hands a moving body the world's gravity whatever useGravity
    // says. It also sets the inertia, still zero until here.
    body->updateMassProperties();
    body->previousPose_ = body->currentPose_ = body->pose();
    bodies_.push_back(body.get());
    return body;
}

// The layer and the shape are checked first, so an exception leaves the world as it was.
std::unique_ptr<Collider> World::addStatic(const Shape& shape, const ColliderSettings& settings) {
    checkLayer(settings.layer);
    auto native = makeShape(shape);
    std::unique_ptr<Collider> collider(new Collider());
    collider->world_ = this;
    collider->layer_ = settings.layer;
    collider->owner_ = settings.owner;
    collider->native_ = std::move(native);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider->native_->shape.get());
    object->setWorldTransform(toBt(settings.pose));
    object->setFriction(settings.friction);
    object->setUserIndex(kStandaloneTag);
    object->setUserPointer(collider.get());
    object->setActivationState(ISLAND_SLEEPING);  // so that its box is not recomputed every step
    native_->world.addCollisionObject(object.get(), -1, -1);
    collider->native_->object = std::move(object);
    return collider;
}

std::unique_ptr<Collider> World::addTrigger(const Shape& shape, const ColliderSettings& settings) {
    if (std::holds_alternative<TriangleMesh>(shape)) throw std::invalid_argument("a trigger zone must be convex");
    auto collider = addStatic(shape, settings);
    collider->trigger_ = true;
    // Without contact response Bullet still finds the contacts, which collectTriggerContacts
    // reads, but nothing is pushed.
    auto& object = *collider->native_->object;
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    return collider;
}

std::unique_ptr<WheelCollider> World::addWheel(RigidBody& body, const WheelSettings& settings) {
    std::unique_ptr<WheelCollider> wheel(new WheelCollider(body, settings));
    body.wheels_.push_back(wheel.get());
    return wheel;
}

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                         const RigidBody* ignore, TriggerQuery triggers) const {
    constexpr float kFarthest = 10000.0f;  // m; an endless ray is cut here
    float length = glm::length(direction);
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, kFarthest);
    // The direction need not be of unit length, and distances stay in metres: with direction (0,
    // -2, 0) and maxDistance 5, a hit at fraction 0.3 is 1.5 m away.
    Vec3 unit = direction / length;
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + unit * maxDistance);
    RayFilter filter(from, to, mask, ignore, triggers == TriggerQuery::Collide);
    native_->world.rayTest(from, to, filter);
    if (!filter.hasHit() || !filter.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = filter.hit;
    hit.colliderId = filter.hit->id();
    hit.layer = filter.hit->layer();
    hit.owner = filter.hit->owner();
    hit.body = bodyOf(filter.m_collisionObject);
    hit.point = fromBt(filter.m_hitPointWorld);
    Vec3 normal = fromBt(filter.m_hitNormalWorld);
    hit.normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : -unit;  // none from a ray that starts inside
    hit.distance = filter.m_closestHitFraction * maxDistance;
    return hit;
}

void World::step() {
    const float dt = kStep;
    for (auto* body : bodies_) {
        // Taken before the pending rotation is applied, so interpolatedPose turns smoothly into it
        // instead of jumping.
        body->previousPose_ = body->pose();
        if (body->pendingRotation_) {
            Transform turned = body->previousPose_;
            turned.rotation = glm::normalize(*body->pendingRotation_);
            body->pendingRotation_.reset();
            auto& native = *body->native_->body;
            // The turn is about the body's own origin, so the centre of mass is placed again from
            // the kept position.
            native.setWorldTransform(toBt(turned) * shifted(body->centerOfMass_));
            native.setInterpolationWorldTransform(native.getWorldTransform());
            // The wheel rays below run before Bullet refreshes the boxes in its step, and would
            // otherwise meet the body's old box.
            native_->world.updateSingleAabb(&native);
        }
    }
    // All suspensions come before any tyre is solved, because the tyres predict the body's motion
    // from the forces gathered so far.
    for (auto* body : bodies_) {
        for (auto* wheel : body->wheels_) wheel->castAndSpring(*this, dt);
    }
    // A kinematic body has no inverse mass, so tyre forces could not move it.
    for (auto* body : bodies_) {
        if (!body->kinematic_ && !body->wheels_.empty()) WheelCollider::solveTyres(*body, body->wheels_, dt);
    }
    // Zero substeps makes Bullet take exactly one step of dt, with no left-over time carried on
    // and no interpolation of its own.
    native_->world.stepSimulation(dt, 0, dt);
    for (auto* body : bodies_) {
        body->currentPose_ = body->pose();
        for (auto* wheel : body->wheels_) wheel->roll(dt);
    }
    ++steps_;
    collectTriggerContacts();
    // Handlers may add and remove anything, but not step again; they see the lists as the step left them.
    for (std::size_t i = 0; i < exited_.size(); ++i) triggerExited(exited_[i]);
    // Exits go out before entries, so a body passing from one zone straight into another is
    // reported as leaving first.
    for (std::size_t i = 0; i < entered_.size(); ++i) triggerEntered(entered_[i]);
}

// Builds this step's sorted list of zone and collider pairs from Bullet's contacts, then walks it
// beside the last one to find what began and what ended.
void World::collectTriggerContacts() {
    nextOverlaps_.clear();
    auto& dispatcher = native_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        Collider* zone = standaloneOf(a);
        bool zoneFirst = zone && zone->isTrigger();
        if (!zoneFirst) {
            zone = standaloneOf(b);
            if (!zone || !zone->isTrigger()) continue;
        }
        const btCollisionObject* other = zoneFirst ? b : a;
        // A manifold keeps its old points when a pair stops being looked at.
        if (!touches(*this, a, b)) continue;
        const btManifoldPoint* touching = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // Bullet also keeps points of shapes that are merely close, with a positive distance;
            // only real contact or overlap counts.
            if (manifold->getContactPoint(p).getDistance() <= 0) {
                touching = &manifold->getContactPoint(p);
                break;
            }
        }
        if (!touching) continue;
        Overlap overlap;
        overlap.trigger = zone;
        overlap.triggerId = zone->id();
        if (auto* body = bodyOf(other)) {
            // The index on the body's side of the contact names the compound's child. One that
            // fits no part falls back to the first, and a body with no enabled part is left out.
            int part = zoneFirst ? touching->m_index1 : touching->m_index0;
            Collider* collider = body->shapeCollider(part);
            if (!collider) collider = body->shapeCollider(0);
            if (!collider) continue;
            overlap.other = collider;
            overlap.otherId = collider->id();
            overlap.body = body;
        } else {
            Collider* collider = standaloneOf(other);
            overlap.other = collider;
            overlap.otherId = collider->id();
        }
        nextOverlaps_.push_back(std::move(overlap));
    }
    // Sorting brings equal pairs together, as std::unique needs, and the merge below relies on
    // both lists being in this order.
    std::sort(nextOverlaps_.begin(), nextOverlaps_.end());
    auto same = [](const Overlap& x, const Overlap& y) { return x.triggerId == y.triggerId && x.otherId == y.otherId; };
    nextOverlaps_.erase(std::unique(nextOverlaps_.begin(), nextOverlaps_.end(), same), nextOverlaps_.end());

    entered_.clear();
    exited_.clear();
    auto contact = [](const Overlap& o) { return TriggerContact{o.trigger, o.other, o.body}; };
    auto before = overlaps_.begin();
    auto now = nextOverlaps_.begin();
    // If the last step had pairs A and B and this one has B and C, A is reported as left, C as
    // entered, and B passes in silence.
    while (before != overlaps_.end() || now != nextOverlaps_.end()) {
        if (now == nextOverlaps_.end() || (before != overlaps_.end() && *before < *now)) {
            // Something destroyed while inside leaves no exit to report.
            if (before->trigger && before->other) exited_.push_back(contact(*before));
            ++before;
        } else if (before == overlaps_.end() || *now < *before) {
            entered_.push_back(contact(*now));
            ++now;
        } else {
            ++before;
            ++now;
        }
    }
    // The old list becomes the next step's buffer, so both keep their memory.
    std::swap(overlaps_, nextOverlaps_);
}

// A running total of Bullet's allocations in the process; frees are not subtracted, so compare two
// readings to see what a step took.
std::uint64_t engineAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

// ---- RigidBody

RigidBody::~RigidBody() {
    // Colliders and wheels may outlive the body. With their handles cleared, a collider's
    // destructor no longer tries to rebuild a shape that is gone.
    for (auto* collider : colliders_) collider->body_.reset();
    for (auto* wheel : wheels_) wheel->body_.reset();
    if (World* world = world_.get()) {
        world->native_->world.removeRigidBody(native_->body.get());
        std::erase(world->bodies_, this);
    }
}

std::unique_ptr<Collider> RigidBody::addCollider(const Shape& shape, const ColliderSettings& settings) {
    if (std::holds_alternative<TriangleMesh>(shape)) {
        throw std::invalid_argument("a moving body cannot carry a triangle mesh");
    }
    checkLayer(settings.layer);
    auto native = makeShape(shape);
    std::unique_ptr<Collider> collider(new Collider());
    collider->world_ = world_;
    collider->body_ = this;
    collider->localPose_ = settings.pose;
    collider->layer_ = settings.layer;
    collider->owner_ = settings.owner;
    collider->native_ = std::move(native);
    colliders_.push_back(collider.get());
    // Bullet has one friction per body, so the collider added last sets it for all the parts.
    native_->body->setFriction(settings.friction);
    rebuildShape();
    return collider;
}

// Needed whenever a part is added, removed, moved or switched, or the centre of mass changes, as
// the compound holds the parts' poses relative to that centre.
void RigidBody::rebuildShape() {
    auto compound = std::make_unique<btCompoundShape>();
    // Kept parallel to the compound's children: a disabled collider is left out of both, so a
    // child index from a ray or contact finds the right collider.
    shapeColliders_.clear();
    for (auto* collider : colliders_) {
        if (!collider->enabled_) continue;
        compound->addChildShape(shifted(-centerOfMass_) * toBt(collider->localPose_), collider->native_->shape.get());
        shapeColliders_.push_back(collider);
    }
    World* world = world_.get();
    // Taken out while the shape changes, so that Bullet drops the pairs and contacts it had cached
    // for the old one.
    if (world) world->native_->world.removeRigidBody(native_->body.get());
    native_->body->setCollisionShape(compound.get());
    // The old compound is freed here, only once the body points to the new one.
    native_->compound = std::move(compound);
    if (world) world->native_->world.addRigidBody(native_->body.get(), -1, -1);
    updateMassProperties();
}

// The one place that turns mass_, kinematic_ and useGravity_ into Bullet's settings. Mass zero
// means immovable to Bullet; mass_ keeps the real value for when the body is let go.
void RigidBody::updateMassProperties() {
    auto& body = *native_->body;
    World* world = world_.get();
    if (kinematic_) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (native_->compound->getNumChildShapes() > 0) {
            native_->compound->calculateLocalInertia(mass_, inertia);
        } else {
            constexpr float kSolidSphere = 0.4f;  // I = 2/5 m r², for a body of no shape, of 0.5 m radius
            constexpr float kNominalRadius = 0.5f;
            // For 1000 kg this gives 0.4 * 1000 * 0.25 = 100 kg m². An empty compound has no
            // extent to compute an inertia from.
            float i = kSolidSphere * mass_ * kNominalRadius * kNominalRadius;
            inertia = btVector3(i, i, i);
        }
        body.setMassProps(mass_, inertia);
    }
    body.setGravity(useGravity_ && world ? toBt(world->gravity_) : btVector3(0, 0, 0));
    // Refreshes the inertia in world axes now; inverseInertiaWorld may be read before Bullet's
    // next step would do it.
    body.updateInertiaTensor();
    body.setActivationState(DISABLE_DEACTIVATION);
}

LayerMask RigidBody::layers() const {
    LayerMask mask = 0;
    for (auto* collider : shapeColliders_) mask |= layerBit(collider->layer_);
    return mask;
}

Collider* RigidBody::shapeCollider(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= shapeColliders_.size()) return nullptr;
    return shapeColliders_[static_cast<std::size_t>(index)];
}

Transform RigidBody::pose() const {
    return fromBt(native_->body->getWorldTransform() * shifted(-centerOfMass_));
}

// Alpha 0 gives the pose before the last step and 1 the pose after it, so drawing runs up to one
// step behind the simulation.
Transform RigidBody::interpolatedPose(float alpha) const {
    Transform out;
    out.position = glm::mix(previousPose_.position, currentPose_.position, alpha);
    out.rotation = glm::slerp(previousPose_.rotation, currentPose_.rotation, alpha);
    return out;
}

// Moves the body at once and keeps its velocities. Both stored poses are set to the new one, so
// drawing does not sweep across the gap, and a pending rotation is dropped.
void RigidBody::teleport(const Transform& pose) {
    auto& body = *native_->body;
    body.setWorldTransform(toBt(pose) * shifted(centerOfMass_));
    // Bullet works out a kinematic body's velocity from the difference between these two
    // transforms, so they are made equal lest the jump count as speed.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    pendingRotation_.reset();
    if (World* world = world_.get()) world->native_->world.updateSingleAabb(&body);
    previousPose_ = currentPose_ = this->pose();
    for (auto* wheel : wheels_) wheel->anchored_ = false;
}

// Only stored here; the next step applies it before the wheels cast. A second call before then
// replaces the first.
void RigidBody::setRotationNextStep(Quat rotation) {
    pendingRotation_ = rotation;
}

void RigidBody::setMass(float kg) {
    mass_ = kg;
    updateMassProperties();
}

void RigidBody::setCenterOfMass(Vec3 local) {
    // Read before centerOfMass_ changes, as pose() subtracts that offset; read later, the body
    // would jump by the difference.
    Transform kept = pose();
    centerOfMass_ = local;
    native_->body->setWorldTransform(toBt(kept) * shifted(local));
    native_->body->setInterpolationWorldTransform(native_->body->getWorldTransform());
    rebuildShape();
}

Vec3 RigidBody::worldCenterOfMass() const {
    return fromBt(native_->body->getWorldTransform().getOrigin());
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // The world clears only moving bodies' forces after a step: what was pushed on a held body (its own springs,
    // a downforce) must not all land on it in the first step after it is let go.
    native_->body->clearForces();
    World* world = world_.get();
    // Bullet sorts bodies into moving and fixed when they are added, so a change of kind needs the
    // body taken out and added again.
    if (world) world->native_->world.removeRigidBody(native_->body.get());
    updateMassProperties();
    if (world) world->native_->world.addRigidBody(native_->body.get(), -1, -1);
    native_->body->setActivationState(DISABLE_DEACTIVATION);
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    updateMassProperties();
}

// Bullet takes the share of speed lost in a second, from 0 to 1: 0.1 leaves 90 percent after one
// second, whatever the step length.
void RigidBody::setDamping(float linear, float angular) {
    native_->body->setDamping(linear, angular);
}

Vec3 RigidBody::velocity() const {
    return fromBt(native_->body->getLinearVelocity());
}
void RigidBody::setVelocity(Vec3 velocity) {
    native_->body->setLinearVelocity(toBt(velocity));
}
Vec3 RigidBody::angularVelocity() const {
    return fromBt(native_->body->getAngularVelocity());
}
void RigidBody::setAngularVelocity(Vec3 velocity) {
    native_->body->setAngularVelocity(toBt(velocity));
}
// Velocity of the centre of mass plus the turning part: at 2 rad/s about y, a point 1 m along x
// from the centre gets an extra 2 m/s along -z.
Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    return fromBt(native_->body->getVelocityInLocalPoint(toBt(worldPoint - worldCenterOfMass())));
}

void RigidBody::addForce(Vec3 force) {
    native_->body->applyCentralForce(toBt(force));
}
void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    // Bullet wants the arm from the centre of mass in world axes; a force off the centre adds
    // torque as well.
    native_->body->applyForce(toBt(force), toBt(worldPoint - worldCenterOfMass()));
}
void RigidBody::addTorque(Vec3 torque) {
    native_->body->applyTorque(toBt(torque));
}

float RigidBody::inverseMass() const {
    return native_->body->getInvMass();
}
Mat3 RigidBody::inverseInertiaWorld() const {
    const btMatrix3x3& m = native_->body->getInvInertiaTensorWorld();
    Mat3 out;
    for (int row = 0; row < 3; ++row) {
        // Mat3 is indexed by column first, Bullet's matrix by row.
        for (int column = 0; column < 3; ++column) out[column][row] = m[row][column];
    }
    return out;
}
// What has been pushed on the body since the last step cleared it. Bullet adds gravity only inside
// its own step, so between steps it is not in this sum.
Vec3 RigidBody::accumulatedForce() const {
    return fromBt(native_->body->getTotalForce());
}
Vec3 RigidBody::accumulatedTorque() const {
    return fromBt(native_->body->getTotalTorque());
}

// ---- Collider

Collider::~Collider() {
    if (RigidBody* body = body_.get()) {
        // Out of the list first, then rebuilt, so the body's compound no longer points at the
        // shape that is freed when this destructor ends.
        std::erase(body->colliders_, this);
        body->rebuildShape();
    } else if (World* world = world_.get(); world && native_ && native_->object) {
        world->native_->world.removeCollisionObject(native_->object.get());
    }
}

// No rebuild is needed: layers are read afresh for each pair and each ray.
void Collider::setLayer(int layer) {
    checkLayer(layer);
    layer_ = layer;
}

// A standalone collider stays in Bullet's world and is filtered out by this flag; one on a body
// leaves the compound, which also changes the body's inertia.
void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (RigidBody* body = body_.get()) body->rebuildShape();
}

Transform Collider::pose() const {
    if (RigidBody* body = body_.get()) return compose(body->pose(), localPose_);
    if (native_->object) return fromBt(native_->object->getWorldTransform());
    return localPose_;
}

// Takes a world pose. On a body it is turned into a local one, undoing compose: with the body
// unturned at (1, 0, 0), a target of (3, 0, 0) is stored as (2, 0, 0). The compound holds a copy
// of that pose, hence the rebuild.
void Collider::setPose(const Transform& pose) {
    if (RigidBody* body = body_.get()) {
        Transform parent = body->pose();
        Quat inverse = glm::inverse(parent.rotation);
        localPose_.position = inverse * (pose.position - parent.position);
        localPose_.rotation = glm::normalize(inverse * pose.rotation);
        body->rebuildShape();
        return;
    }
    // A collider whose body is gone has no Bullet object of its own, so the call does nothing.
    if (!native_->object) return;
    native_->object->setWorldTransform(toBt(pose));
    // Standing objects are not re-boxed in a step, so without this rays and contacts would still
    // look for the collider in its old place.
    if (World* world = world_.get()) world->native_->world.updateSingleAabb(native_->object.get());
}

}  // namespace vesk::physics
