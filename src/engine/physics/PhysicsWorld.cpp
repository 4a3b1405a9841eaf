// Queries (rays, sweeps, overlaps), the layer matrix and the calls the physics components make.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {

btTransform btPose(const glm::vec3& pos, const glm::quat& rot) { return btTransform(toBt(rot), toBt(pos)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Filters shared by the queries

Collider* colliderOfHit(const btCollisionObject* co, int childIndex) {
    // A part with its own collision object names its collider directly, so the child index of a
    // piece of a split box does not matter. A body's part stands for several colliders, and there
    // the child index decides.
    Part* part = partOf(co);
    if (!part) return nullptr;
    if (part != &part->rec->bodyPart) return part->collider;
    Collider* first = nullptr;
    for (auto& p : part->rec->parts) {
        if (p->childIndex < 0) continue;
        if (p->childIndex == childIndex) return p->collider;
        if (!first) first = p->collider;
    }
    // A body with one centred collider uses that shape without its compound, so a hit carries no
    // child index. The first solid collider is then the right answer.
    return first;
}

// The shared test for rays, sweeps and overlaps. Passing it also guarantees a part, a record and
// an object, which is why the queries follow those pointers from a hit without checking again.
bool queryAccepts(const btCollisionObject* co, std::uint32_t layerMask, QueryTriggers triggers,
                  const btCollisionObject* ignore) {
    if (co == ignore) return false;
    const Part* part = partOf(co);
    if (!part || !part->rec || !part->rec->obj) return false;
    if (part->trigger && triggers == QueryTriggers::Ignore) return false;
    if (part == &part->rec->bodyPart && !part->rec->compound) return false;  // nothing solid
    return layers::inMask(part->rec->obj->layer, layerMask);
}

// Clips the ray against three pairs of faces in the box's own space and keeps the latest entry and
// the earliest exit. With half sizes of 1, a ray from (-3, 0, 0) to (1, 0, 0) enters x at 2 / 4 =
// 0.5 and leaves at 4 / 4 = 1, giving fraction 0.5 and normal (-1, 0, 0).
bool rayEntersBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    const btTransform inv = box.inverse();
    const btVector3 a = inv(from);
    const btVector3 d = inv(to) - a;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the faces would divide by zero. If it runs between them, this axis
        // sets no limit.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (std::abs(a[i]) > half[i]) return false;  // parallel to this pair of faces, outside them
            continue;
        }
        btScalar tNear = (-half[i] - a[i]) / d[i];
        btScalar tFar = (half[i] - a[i]) / d[i];
        if (tNear > tFar) std::swap(tNear, tFar);
        if (tNear > enter) {
            enter = tNear;
            axis = i;
            // The ray enters through the face that looks against its direction, so the normal's
            // sign is opposite to d.
            side = d[i] > 0 ? btScalar(-1) : btScalar(1);
        }
        leave = std::min(leave, tFar);
        if (enter > leave) return false;
    }
    // A negative entry means the ray starts inside the box or has already passed it, and neither
    // counts as a hit. The axis stays -1 for a ray without length.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    fraction = enter;
    normal = box.getBasis() * n;
    return true;
}

// Besides filtering, this answers boxes on the spot. It reports the hit through addSingleResult
// and returns false so that Bullet does not test the same object again. True hands any other shape
// to Bullet's own test.
bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!accepts(co)) return false;
    const btCollisionShape* shape = co->getCollisionShape();
    if (!shape) return true;
    const btTransform& pose = co->getWorldTransform();
    // Starting from the closest hit so far means a box farther away is not reported.
    btScalar best = m_closestHitFraction;
    btVector3 bestNormal;
    int bestChild = -2;  // -1: the shape itself; none found yet
    auto tryBox = [&](const btCollisionShape* s, const btTransform& at, int child) {
        btScalar fraction = 0;
        btVector3 normal;
        const btVector3 half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
        if (rayEntersBox(at, half, from, to, fraction, normal) && fraction < best) {
            best = fraction;
            bestNormal = normal;
            bestChild = child;
        }
    };
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        tryBox(shape, pose, -1);
    } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int n = compound->getNumChildShapes();
        // A single child that is not a box sends the whole compound to Bullet. This is settled
        // before any child is tried, so nothing gets reported twice.
        for (int i = 0; i < n; ++i)
            if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        for (int i = 0; i < n; ++i) tryBox(compound->getChildShape(i), pose * compound->getChildTransform(i), i);
    } else {
        return true;
    }
    if (bestChild == -2) return false;
    // Bullet calls back from inside a const test too; the result is this query's own state.
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;  // as Bullet marks a compound's child
    info.m_triangleIndex = bestChild;
    btCollisionWorld::LocalRayResult r(co, bestChild >= 0 ? &info : nullptr, bestNormal, best);
    // The normal was already turned into world space by rayEntersBox, hence the true.
    const_cast<RayQuery*>(this)->addSingleResult(r, true);
    return false;
}

namespace {

// Collects either the closest hit or all hits. With all set, the ray is never shortened, so
// objects behind the first one are still reported.
struct RayCallback final : RayQuery {
    RayCallback(std::uint32_t mask, QueryTriggers t, glm::vec3 origin, glm::vec3 end, glm::vec3 d, bool all)
        : RayQuery(toBt(origin), toBt(end)), mask(mask), triggers(t), dir(d), all(all) {}
    std::uint32_t mask;
    QueryTriggers triggers;
    glm::vec3 dir;
    bool all;
    struct Hit {
        const btCollisionObject* co;
        int child;
        btVector3 normal;
        btScalar fraction;
    };
    std::vector<Hit> hits;

    bool accepts(const btCollisionObject* co) const override { return queryAccepts(co, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray leaving a shape it started in is not a hit on it.
        if (n.dot(toBt(dir)) > 0) return m_closestHitFraction;
        if (n.length2() > 0) n.normalize();
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // The index in the shape info is a triangle number for a mesh and a child number for a
        // compound. Only the latter may reach colliderOfHit, so anything else becomes -1.
        const bool compoundChild = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1;
        Hit h{r.m_collisionObject, compoundChild ? child : -1, n, r.m_hitFraction};
        if (all) {
            hits.push_back(h);
            // Returning the unchanged fraction keeps the ray at full length.
            return m_closestHitFraction;
        }
        if (hits.empty()) hits.push_back(h);
        else hits[0] = h;
        // Shortening the ray to this hit makes later candidates beyond it drop out, so the single
        // stored hit ends up being the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

struct ContactCallback final : btCollisionWorld::ContactResultCallback {
    ContactCallback(const btCollisionObject* self, std::uint32_t mask, QueryTriggers t, bool all)
        : self(self), mask(mask), triggers(t), all(all) {}
    const btCollisionObject* self;
    std::uint32_t mask;
    QueryTriggers triggers;
    bool all;
    std::vector<Collider*> found;
    bool any = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // When only a yes or no is wanted, the first touch settles it and the remaining candidates
        // are skipped.
        if (any && !all) return false;
        return queryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() >= 0) return 0;
        // Bullet may pass the probe as either of the two objects, so the other object and its
        // child index must be picked from the same side.
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObject* other = firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
        any = true;
        if (all) {
            Collider* c = colliderOfHit(other, firstIsSelf ? index1 : index0);
            // One collider can yield several contact points, but it is listed once.
            if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        }
        return 0;
    }
};


}  // namespace

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::sync() { impl_->syncAll(true); }

// Outside moves are taken over first, then drag is applied, the world is stepped, and the new
// poses are written back to the transforms. Triggers come last, so they are judged at the new
// poses.
void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    m.syncAll(true);
    for (ObjRec* r : m.order) {
        if (!r->dynamic() || !r->body->isActive()) continue;
        // Drag is a loss per second: 2 at a dt of 0.02 keeps 0.96 of the speed. The lower limit of
        // 0 makes a huge drag stop the body instead of reversing it, as 100 would otherwise give a
        // factor of -1.
        const float lin = std::max(0.0f, 1.0f - dt * std::max(r->rb->drag, 0.0f));
        const float ang = std::max(0.0f, 1.0f - dt * std::max(r->rb->angularDrag, 0.0f));
        if (lin < 1.0f) r->body->setLinearVelocity(r->body->getLinearVelocity() * lin);
        if (ang < 1.0f) r->body->setAngularVelocity(r->body->getAngularVelocity() * ang);
    }
    // With zero substeps Bullet advances once by exactly dt, without saving up time or
    // interpolating, so the poses read below are the simulated ones.
    m.world->stepSimulation(dt, 0, dt);
    for (ObjRec* r : m.order) {
        if (!r->dynamic() || !r->body->isActive()) continue;
        const btTransform& t = r->body->getWorldTransform();
        // The record takes the same pose as the transform, so the next sync does not mistake the
        // simulation's own move for one made from outside.
        r->pos = toGlm(t.getOrigin());
        r->rot = glm::normalize(toGlm(t.getRotation()));
        r->obj->transform.setPosition(r->pos);
        r->obj->transform.setRotation(r->rot);
        for (auto& p : r->parts)
            if (p->object) {
                // Triggers and meshes on a body are separate collision objects, so they have to be
                // carried along by hand and their bounds refreshed.
                p->object->setWorldTransform(t * p->local);
                m.world->updateSingleAabb(p->object.get());
            }
    }
    m.processTriggers();
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers) {
    const float len = glm::length(dir);
    // Written as negated comparisons so that NaN is refused as well as zero and negative values.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return std::nullopt;
    impl_->syncAll(false);
    const glm::vec3 d = dir / len;
    // The cap turns an infinite distance into a finite end point. Hit fractions refer to this
    // capped length, so distances are computed from dist and not from maxDistance.
    const float dist = std::min(maxDistance, 1e6f);
    RayCallback cb(layerMask, triggers, origin, origin + d * dist, d, false);
    impl_->world->rayTest(cb.from, cb.to, cb);
    if (cb.hits.empty()) return std::nullopt;  // the closest hit only is kept
    const auto& h = cb.hits.front();
    return RayHit{partOf(h.co)->rec->obj, colliderOfHit(h.co, h.child), origin + d * (dist * h.fraction),
                  toGlm(h.normal), dist * h.fraction};
}

std::vector<RayHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                                             QueryTriggers triggers) {
    const float len = glm::length(dir);
    if (!(len > 1e-8f) || !(maxDistance > 0)) return {};
    impl_->syncAll(false);
    const glm::vec3 d = dir / len;
    const float dist = std::min(maxDistance, 1e6f);
    RayCallback cb(layerMask, triggers, origin, origin + d * dist, d, true);
    impl_->world->rayTest(cb.from, cb.to, cb);
    // Sorting by distance first means that the hit kept for each collider below is its nearest
    // one.
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RayHit> out;
    for (auto& h : cb.hits) {
        Collider* c = colliderOfHit(h.co, h.child);
        if (std::any_of(out.begin(), out.end(), [&](const RayHit& o) { return o.collider == c; })) continue;
        out.push_back({partOf(h.co)->rec->obj, c, origin + d * (dist * h.fraction), toGlm(h.normal), dist * h.fraction});
    }
    return out;
}

namespace {
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers t)
        : ClosestConvexResultCallback(from, to), mask(mask), triggers(t) {}
    std::uint32_t mask;
    QueryTriggers triggers;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btScalar f = ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        // The base class has just stored this result if it accepted it. When object and fraction
        // match, the child index of the same hit is kept, as the base class does not hold it.
        if (m_hitCollisionObject == r.m_hitCollisionObject && m_closestHitFraction == r.m_hitFraction)
            child = (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }
};
}  // namespace

std::optional<RayHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                               std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(dir);
    if (!(len > 1e-8f) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    impl_->syncAll(false);
    const glm::vec3 d = dir / len;
    const float dist = std::min(maxDistance, 1e6f);
    btSphereShape sphere(radius);
    const btVector3 from = toBt(origin), to = toBt(origin + d * dist);
    SweepCallback cb(from, to, layerMask, triggers);
    impl_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) return std::nullopt;
    // The point is where the sphere touches the surface, while the distance is how far its centre
    // travelled.
    return RayHit{partOf(cb.m_hitCollisionObject)->rec->obj, colliderOfHit(cb.m_hitCollisionObject, cb.child),
                  toGlm(cb.m_hitPointWorld), toGlm(cb.m_hitNormalWorld.normalized()), dist * cb.m_closestHitFraction};
}

namespace {
// Tests a temporary object that is never added to the world. Without all, the search may stop at
// the first touch and the returned list stays empty, so such callers read the any flag instead.
std::vector<Collider*> overlap(PhysicsWorld::Impl& m, btCollisionShape& shape, const btTransform& at, std::uint32_t mask,
                               QueryTriggers triggers, bool all, bool* any) {
    m.syncAll(false);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    ContactCallback cb(&probe, mask, triggers, all);
    m.world->contactTest(&probe, cb);
    if (any) *any = cb.any;
    return cb.found;
}
}  // namespace

bool PhysicsWorld::checkSphere(glm::vec3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return false;
    btSphereShape s(radius);
    bool any = false;
    overlap(*impl_, s, btTransform(btQuaternion::getIdentity(), toBt(center)), layerMask, triggers, false, &any);
    return any;
}

bool PhysicsWorld::checkCapsule(glm::vec3 a, glm::vec3 b, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return false;
    const glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    // Two ends this close give no usable direction for the axis, and the capsule is practically a
    // sphere.
    if (len < 1e-6f) return checkSphere(a, radius, layerMask, triggers);
    // The distance between the two ends is the length Bullet expects, as a and b are the cap
    // centres. Ends at (0, 0, 0) and (0, 2, 0) give length 2 around (0, 1, 0), with the radius
    // added beyond each end.
    btCapsuleShape s(radius, len);
    // The capsule shape runs along Y: turn Y onto the axis.
    const glm::quat q = glm::rotation(glm::vec3(0, 1, 0), axis / len);
    bool any = false;
    overlap(*impl_, s, btPose((a + b) * 0.5f, q), layerMask, triggers, false, &any);
    return any;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    if (!(radius > 0)) return {};
    btSphereShape s(radius);
    return overlap(*impl_, s, btTransform(btQuaternion::getIdentity(), toBt(center)), layerMask, triggers, true, nullptr);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= layers::kCount || b >= layers::kCount) return;
    // Both rows are changed, because Bullet lets a pair collide only if each side's mask accepts
    // the other's group.
    auto set = [&](int x, int y) {
        if (collide) impl_->matrix[x] |= layers::bit(y);
        else impl_->matrix[x] &= ~layers::bit(y);
    };
    set(a, b);
    set(b, a);
    impl_->filtersDirty = true;
    // Without this a query later in the same frame would return early from syncAll and still use
    // the old filters.
    impl_->structureDirty = true;
}

bool PhysicsWorld::layerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= layers::kCount || b >= layers::kCount) return false;
    return (impl_->matrix[a] & layers::bit(b)) != 0;
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const {
    return (layer >= 0 && layer < layers::kCount) ? impl_->matrix[layer] : 0u;
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world->getGravity()); }

void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->world->setGravity(toBt(g));
    // Bodies that opted out are put back to zero. This also covers one whose useGravity was
    // switched off after its last build and which does not carry the Bullet flag yet.
    for (ObjRec* r : impl_->order)
        if (r->body && r->rb && !r->rb->useGravity) r->body->setGravity(btVector3(0, 0, 0));
}

std::size_t PhysicsWorld::colliderCount() const {
    std::size_t n = 0;
    for (ObjRec* r : impl_->order) n += r->colliders.size();
    return n;
}

std::size_t PhysicsWorld::bodyCount() const {
    std::size_t n = 0;
    for (ObjRec* r : impl_->order) n += r->rb ? 1 : 0;
    return n;
}

// Counts what inside remembers from the last trigger pass, so an overlap that began since then is
// not included.
std::size_t PhysicsWorld::triggerPairCount() const {
    std::size_t n = 0;
    for (auto& [c, in] : impl_->inside) n += in.size();
    return n;
}

// Only registers the collider. The shapes are made by the next sync, so several components can be
// attached in a row at the cost of one build.
void PhysicsWorld::attach(Collider& c) {
    if (c.handle_ || !c.attached()) return;
    ObjRec& r = impl_->recFor(c.object());
    r.colliders.push_back(&c);
    r.dirty = true;
    impl_->structureDirty = true;
    c.handle_ = &r;
}

// Removes the Bullet objects at once, because their parts point at the collider that is leaving.
// Colliders that remain on the object are built again by the next sync.
void PhysicsWorld::detach(Collider& c) {
    auto* r = static_cast<ObjRec*>(c.handle_);
    if (!r) return;
    c.handle_ = nullptr;
    impl_->exitsFor(*r, &c);
    r->colliders.erase(std::remove(r->colliders.begin(), r->colliders.end(), &c), r->colliders.end());
    impl_->unbuild(*r);
    r->dirty = true;
    impl_->structureDirty = true;
    // Without a collider the object can no longer be inside any trigger, so it leaves them all.
    // This must come before dropIfEmpty, which may free the record.
    if (r->colliders.empty()) impl_->exitsFor(*r, nullptr);
    impl_->dropIfEmpty(*r);
    std::vector<TriggerEvent> exits;
    // The list is swapped out first because a handler may detach another collider and come through
    // here again.
    exits.swap(impl_->pendingExits);
    if (!impl_->scene.tearingDown()) deliverTriggerEvents(exits);  // no game calls while the scene goes
}

void PhysicsWorld::attach(Rigidbody& rb) {
    if (rb.handle_ || !rb.attached()) return;
    ObjRec& r = impl_->recFor(rb.object());
    if (r.rb) return;  // one body per object
    r.rb = &rb;
    r.dirty = true;
    impl_->structureDirty = true;
    rb.handle_ = &r;
}

void PhysicsWorld::detach(Rigidbody& rb) {
    auto* r = static_cast<ObjRec*>(rb.handle_);
    if (!r) return;
    // Must happen while r->rb is still set, since unbuild saves the body's last velocities through
    // it.
    impl_->unbuild(*r);
    r->rb = nullptr;
    rb.handle_ = nullptr;
    r->dirty = true;
    impl_->structureDirty = true;
    impl_->dropIfEmpty(*r);
}

btRigidBody* PhysicsWorld::Impl::bodyOf(const Rigidbody& rb) {
    auto* r = static_cast<ObjRec*>(rb.handle_);
    // Null is normal between attaching and the first sync, so callers have to handle it.
    return r ? r->body.get() : nullptr;
}

glm::vec3 PhysicsWorld::bodyVelocity(const Rigidbody& rb, bool angular) const {
    const btRigidBody* b = Impl::bodyOf(rb);
    // Without a Bullet body, or for a kinematic one, the values stored in the component are the
    // answer.
    if (!b || rb.isKinematic) return angular ? rb.angularVelocity_ : rb.velocity_;
    return toGlm(angular ? b->getAngularVelocity() : b->getLinearVelocity());
}

void PhysicsWorld::setBodyVelocity(Rigidbody& rb, const glm::vec3& v, bool angular) {
    btRigidBody* b = Impl::bodyOf(rb);
    if (!b || rb.isKinematic) return;
    // The factors zero the locked axes, so a frozen axis cannot be given speed this way.
    if (angular) b->setAngularVelocity(toBt(v) * b->getAngularFactor());
    else b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    b->activate(true);
}

void PhysicsWorld::addBodyForce(Rigidbody& rb, const glm::vec3& f, int mode) {
    btRigidBody* b = Impl::bodyOf(rb);
    if (!b || rb.isKinematic) return;
    b->activate(true);
    switch (static_cast<ForceMode>(mode)) {
        case ForceMode::Force: b->applyCentralForce(toBt(f)); break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass: an acceleration of 10 with an
            // inverse mass of 0.5 becomes a force of 20. The check avoids dividing by zero.
            if (b->getInvMass() > 0) b->applyCentralForce(toBt(f) / b->getInvMass());
            break;
        case ForceMode::Impulse: b->applyCentralImpulse(toBt(f)); break;
        // The change is added whatever the mass, and locked axes are left out.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + toBt(f) * b->getLinearFactor()); break;
    }
}

bool PhysicsWorld::bodySleeping(const Rigidbody& rb) const {
    const btRigidBody* b = Impl::bodyOf(rb);
    // A rigidbody without a Bullet body, or a kinematic one, counts as awake.
    return b && !rb.isKinematic && !b->isActive();
}

void PhysicsWorld::wakeBody(Rigidbody& rb) {
    if (btRigidBody* b = Impl::bodyOf(rb)) b->activate(true);
}

}  // namespace eng
