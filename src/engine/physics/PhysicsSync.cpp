// The inside of the physics world: building Bullet objects from colliders and bodies, taking
// over moved objects, and raising trigger enter, stay and exit.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/Component.h"
#include "engine/LocalCompare.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {

// The world pose is split three ways because a Bullet transform carries only rotation and
// position. The scale has to be worked into the shapes themselves when they are built.
struct Pose {
    glm::vec3 pos{0.0f};
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};

// Each scale factor is the length of one matrix column, so a first column of (0, 0, 2) gives
// scale.x = 2. Dividing the columns by those lengths leaves the pure rotation that quat_cast
// needs.
Pose poseOf(const SceneObject& o) {
    const glm::mat4 m = o.transform.worldMatrix();
    Pose p;
    p.pos = glm::vec3(m[3]);
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    p.scale = {glm::length(c0), glm::length(c1), glm::length(c2)};
    // A collapsed axis would mean dividing by nearly zero, so such an object keeps the identity
    // rotation.
    if (p.scale.x > 1e-8f && p.scale.y > 1e-8f && p.scale.z > 1e-8f)
        p.rot = glm::normalize(glm::quat_cast(glm::mat3(c0 / p.scale.x, c1 / p.scale.y, c2 / p.scale.z)));
    return p;
}

btTransform btPose(const glm::vec3& pos, const glm::quat& rot) { return btTransform(toBt(rot), toBt(pos)); }

// The position limit is on the squared distance, so 1e-10 means about 1e-5 units. The dot product
// is taken without its sign because q and -q are the same rotation.
bool samePose(const Pose& p, const glm::vec3& pos, const glm::quat& rot) {
    const glm::vec3 d = p.pos - pos;
    return glm::dot(d, d) < 1e-10f && std::fabs(glm::dot(p.rot, rot)) > 1.0f - 1e-7f;
}

// Narrow-phase confirmation for a trigger's broad-phase overlaps.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are merely near each other, with a positive distance.
        // Only real penetration counts as touching.
        if (cp.getDistance() < 0) touching = true;
        return 0;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(btVector3(0, -9.81f, 0));
    // Without this callback the ghost objects would never learn what overlaps them, and
    // processTriggers would find their lists empty.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    // Static and sleeping things keep their bounds; we update them ourselves when they move.
    world->setForceUpdateAllAabbs(false);
    for (int i = 0; i < layers::kCount; ++i) matrix[i] = layers::defaultCollisionMask(i);
}

// Every record is unbuilt while the world still exists, because unbuild takes its objects out of
// that world.
PhysicsWorld::Impl::~Impl() {
    for (auto* r : order) unbuild(*r);
    // The world keeps raw pointers to the dispatcher, broadphase, solver and config, so it must go
    // before those members are destroyed.
    world.reset();
}

// Finds the object's record or makes one. Records are held by pointer, so the addresses stored in
// order, in the component handles and in bodyPart stay valid while the map grows.
ObjRec& PhysicsWorld::Impl::recFor(SceneObject& o) {
    auto& slot = recs[&o];
    if (!slot) {
        slot = std::make_unique<ObjRec>();
        slot->obj = &o;
        slot->life = o.life();
        // Serials only count up, so comparing them gives the order in which records were made. The
        // trigger bookkeeping sorts by them to stay independent of heap addresses.
        slot->serial = nextSerial++;
        slot->bodyPart.rec = slot.get();
        order.push_back(slot.get());
    }
    return *slot;
}

// A record lives as long as it has a collider or a rigidbody. After this call the reference may be
// dangling, so callers make it their last use of the record.
void PhysicsWorld::Impl::dropIfEmpty(ObjRec& r) {
    if (!r.colliders.empty() || r.rb) return;
    unbuild(r);
    order.erase(std::remove(order.begin(), order.end(), &r), order.end());
    recs.erase(r.obj);  // frees r
}

// Takes the object out of Bullet and frees what build made, leaving the record itself, its
// collider list and its rigidbody pointer. It does no harm on a record that was never built, which
// is why build can start with it.
void PhysicsWorld::Impl::unbuild(ObjRec& r) {
    if (r.body) {
        // The live velocity is saved in the component so that a rebuild does not stop a moving
        // body: build hands the same values to the new one.
        if (r.rb && !r.rb->isKinematic) {
            r.rb->velocity_ = toGlm(r.body->getLinearVelocity());
            r.rb->angularVelocity_ = toGlm(r.body->getAngularVelocity());
        }
        world->removeRigidBody(r.body.get());
        r.body.reset();
    }
    for (auto& p : r.parts)
        if (p->object) world->removeCollisionObject(p->object.get());
    // The parts own the shapes, so they are freed only after the world has let go of the objects
    // that use them.
    r.parts.clear();
    r.compound.reset();
    r.placeholder.reset();
    r.built = false;
}

namespace {
struct KeyHash {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        // Each value is mixed into the running state, so the same values in another order give
        // another key. The shift brings high bits down, since a multiplication only carries
        // changes upwards.
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void add(float f) {
        // The bit pattern is hashed, not the value, so 0.0 and -0.0 give different keys. That
        // costs at most a needless rebuild.
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
};
}  // namespace

// Fingerprint of the settings that are fixed into the Bullet objects at build time. syncRec
// compares it with the stored key and rebuilds on a difference, so a new setting that build reads
// must be added here or edits to it will go unnoticed. Layer and scale are left out because
// syncRec checks them separately, and drag because step reads it afresh.
std::uint64_t PhysicsWorld::Impl::keyOf(const ObjRec& r) const {
    KeyHash k;
    for (const Collider* c : r.colliders) {
        // Doubling the kind leaves the lowest bit free for the trigger flag, so a kind of 2 gives
        // 4 when solid and 5 as a trigger.
        k.add(static_cast<std::uint64_t>(c->kind()) * 2 + (c->isTrigger ? 1 : 0));
        k.add(c->center);
        switch (c->kind()) {
            case Collider::Kind::Box: k.add(static_cast<const BoxCollider*>(c)->size); break;
            case Collider::Kind::Capsule: {
                const auto* cc = static_cast<const CapsuleCollider*>(c);
                k.add(cc->radius);
                k.add(cc->height);
                break;
            }
            case Collider::Kind::Character: {
                const auto* cc = static_cast<const CharacterController*>(c);
                k.add(cc->radius);
                k.add(cc->height);
                break;
            }
            case Collider::Kind::Mesh: {
                const auto* mc = static_cast<const MeshCollider*>(c);
                // The address catches a swapped mesh and the revision catches one edited in place,
                // provided the edit changes the revision. A missing mesh adds two zeros, so
                // assigning one later changes the key.
                k.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mc->mesh.get())));
                k.add(mc->mesh ? mc->mesh->revision : 0);
                break;
            }
        }
    }
    if (r.rb) {
        k.add(r.rb->mass);
        // Multiplying by 4 leaves two low bits for the flags: constraints of 5 on a kinematic body
        // with gravity give 20 + 2 + 1 = 23.
        k.add(static_cast<std::uint64_t>(r.rb->constraints) * 4 + (r.rb->isKinematic ? 2 : 0) + (r.rb->useGravity ? 1 : 0));
    }
    return k.h;
}

bool PhysicsWorld::Impl::chainSame(const ObjRec& r) { return sameChain(*r.obj, r.chain); }

void PhysicsWorld::Impl::recordChain(ObjRec& r) { keepChain(*r.obj, r.chain); }

// The group is the bit of the object's own layer and the mask is that layer's row of the matrix.
// With isBody the object must really be a btRigidBody, as it is cast without a check.
void PhysicsWorld::Impl::addObject(ObjRec& r, btCollisionObject& co, bool isBody) {
    // The layer is a plain number on the object, so it is clamped before it indexes the matrix.
    const int layer = std::clamp(r.obj->layer, 0, layers::kCount - 1);
    const int group = static_cast<int>(layers::bit(layer));
    const int mask = static_cast<int>(matrix[layer]);
    if (isBody) world->addRigidBody(static_cast<btRigidBody*>(&co), group, mask);
    else world->addCollisionObject(&co, group, mask);
}

// Bullet takes group and mask when an object is added, so a changed layer or matrix row only
// counts after removing and adding it again.
void PhysicsWorld::Impl::refilter(ObjRec& r) {
    // The raw layer is kept, not the clamped one, because syncRec compares against the raw value.
    // Otherwise an object with a layer out of range would be refiltered on every sync.
    r.layer = r.obj->layer;
    for (auto& p : r.parts)
        if (p->object) {
            world->removeCollisionObject(p->object.get());
            addObject(r, *p->object, false);
        }
    if (r.body) {
        world->removeRigidBody(r.body.get());
        addObject(r, *r.body, true);
    }
}

namespace {

// Bullet's sweeps and contacts against a box some hundred metres long lose the top face near
// its long edges (a capsule walking along a street-long pavement sank into it and lost the
// ground), while pieces a few tens of metres long are met cleanly. A long static box is
// therefore built from equal pieces no longer than this, side by side.
constexpr float kMaxPiece = 48.0f;
// The cap bounds the number of pieces. A side longer than 32 * 48 = 1536 units is still cut into
// 32, which are then longer than kMaxPiece.
constexpr int kMaxPiecesPerSide = 32;

// Returns either one box or a compound of equal boxes. The compound only points at its children,
// so the caller must keep pieces alive as long as the shape. For a half size of (60, 0.1, 5) the
// long side is 120 / 48 = 2.5, rounded up to 3 pieces of half length 20, centred at -40, 0 and 40.
std::unique_ptr<btCollisionShape> staticBox(const glm::vec3& half, std::vector<std::unique_ptr<btBoxShape>>& pieces) {
    int n[3];
    for (int i = 0; i < 3; ++i)
        n[i] = std::clamp(static_cast<int>(std::ceil(2.0f * half[i] / kMaxPiece)), 1, kMaxPiecesPerSide);
    if (n[0] * n[1] * n[2] == 1) return std::make_unique<btBoxShape>(toBt(half));
    const glm::vec3 piece = half / glm::vec3(n[0], n[1], n[2]);
    auto compound = std::make_unique<btCompoundShape>(true, n[0] * n[1] * n[2]);
    for (int x = 0; x < n[0]; ++x)
        for (int y = 0; y < n[1]; ++y)
            for (int z = 0; z < n[2]; ++z) {
                // The centre of piece x lies 2x + 1 piece half-lengths from the low face, and the
                // same holds for y and z.
                const glm::vec3 at = -half + piece * (2.0f * glm::vec3(x, y, z) + 1.0f);
                pieces.push_back(std::make_unique<btBoxShape>(toBt(piece)));
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(at)), pieces.back().get());
            }
    return compound;
}

}  // namespace

// Makes all Bullet objects of one record anew. It first notes the pose, layer, key and chain it
// builds from, which syncRec later compares against, then makes one part per usable collider,
// places the parts that stand alone, and last makes the body from the shapes collected in the
// compound.
void PhysicsWorld::Impl::build(ObjRec& r) {
    unbuild(r);
    const Pose pose = poseOf(*r.obj);
    r.pos = pose.pos;
    r.rot = pose.rot;
    r.scale = pose.scale;
    r.layer = r.obj->layer;
    r.key = keyOf(r);
    recordChain(r);
    r.dirty = false;
    r.built = true;
    const glm::vec3 s = glm::abs(pose.scale);
    const bool hasBody = r.rb != nullptr;

    for (Collider* c : r.colliders) {
        auto part = std::make_unique<Part>();
        part->rec = &r;
        part->collider = c;
        part->trigger = c->isTrigger;
        // Bullet will not scale the offset, so the centre is multiplied by the object's scale
        // here. The object's rotation is applied later, when local is combined with its pose.
        part->local = btTransform(btQuaternion::getIdentity(), toBt(c->center * s));
        switch (c->kind()) {
            case Collider::Kind::Box: {
                // Negative sizes are taken as positive, and a flat or empty side is raised to a
                // half size of 1e-3 so the box keeps some volume.
                const glm::vec3 half = glm::max(glm::abs(static_cast<BoxCollider*>(c)->size) * s * 0.5f, glm::vec3(1e-3f));
                // Only solid boxes without a rigidbody are split. A body's box has to stay a
                // single child of r.compound, because childIndex names one shape per collider.
                if (!hasBody && !c->isTrigger) part->shape = staticBox(half, part->pieces);
                else part->shape = std::make_unique<btBoxShape>(toBt(half));
                break;
            }
            case Collider::Kind::Capsule: {
                auto* cc = static_cast<CapsuleCollider*>(c);
                const float rad = std::max(cc->radius * std::max(s.x, s.z), 1e-3f);
                // A Bullet capsule is given the length between its cap centres, not its full
                // height: radius 0.5 and height 2 give 1. A height below two radii becomes 0,
                // which is a sphere.
                const float h = std::max(cc->height * s.y - 2.0f * rad, 0.0f);
                part->shape = std::make_unique<btCapsuleShape>(rad, h);
                break;
            }
            case Collider::Kind::Character: {
                auto* cc = static_cast<CharacterController*>(c);
                // The character's radius and height are used as they are, without the object's
                // scale, unlike those of the capsule collider above.
                const float rad = std::max(cc->radius, 1e-3f);
                part->shape = std::make_unique<btCapsuleShape>(rad, std::max(cc->height - 2.0f * rad, 0.0f));
                part->character = true;
                part->local = btTransform::getIdentity();
                break;
            }
            case Collider::Kind::Mesh: {
                auto* mc = static_cast<MeshCollider*>(c);
                // This continues the collider loop, not the switch, so the unfinished part is
                // dropped and the collider simply has no shape. The key covers the mesh, so the
                // next sync after one is assigned builds again.
                if (!mc->mesh || mc->mesh->indices.size() < 3) continue;
                part->triangles = std::make_unique<btTriangleMesh>();
                const auto& v = mc->mesh->vertices;
                const auto& ix = mc->mesh->indices;
                // Indices left over after the last full triple are ignored: 7 indices make two
                // triangles.
                for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
                    if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) continue;
                    // Centre and scale are worked into the vertices themselves, which is why the
                    // part's local transform is reset to identity below.
                    part->triangles->addTriangle(toBt((v[ix[i]].position + c->center) * s),
                                                 toBt((v[ix[i + 1]].position + c->center) * s),
                                                 toBt((v[ix[i + 2]].position + c->center) * s));
                }
                if (part->triangles->getNumTriangles() == 0) continue;
                // The shape reads its triangles through the pointer it is given, so the part keeps
                // both for the same lifetime.
                part->shape = std::make_unique<btBvhTriangleMeshShape>(part->triangles.get(), true);
                part->local = btTransform::getIdentity();
                break;
            }
        }
        // Plain solid shapes are joined into the body. Triggers, meshes and characters get
        // collision objects of their own instead, and step moves those along with a dynamic body.
        const bool bodyChild = hasBody && !part->trigger && c->kind() != Collider::Kind::Mesh &&
                               c->kind() != Collider::Kind::Character;
        if (bodyChild) {
            if (!r.compound) r.compound = std::make_unique<btCompoundShape>();
            // Read before the shape is added, so the count equals the index the new child will
            // get. colliderOfHit uses it to turn a hit on the body back into a collider.
            part->childIndex = r.compound->getNumChildShapes();
            r.compound->addChildShape(part->local, part->shape.get());
        } else {
            std::unique_ptr<btCollisionObject> co;
            // A ghost object keeps a list of what overlaps its bounds, which is where
            // processTriggers begins.
            if (part->trigger) co = std::make_unique<btGhostObject>();
            else co = std::make_unique<btCollisionObject>();
            co->setCollisionShape(part->shape.get());
            int flags = co->getCollisionFlags();
            if (part->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            flags |= part->character ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            co->setCollisionFlags(flags);
            // Static things sleep, so pairs with resting bodies cost nothing; the capsule never does.
            co->setActivationState(part->character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            // Queries get from a Bullet object back to its collider through this pointer. The part
            // lives on the heap, so moving its unique_ptr into r.parts does not change the
            // address.
            co->setUserPointer(part.get());
            part->object = std::move(co);
        }
        r.parts.push_back(std::move(part));
    }
    for (auto& p : r.parts)
        if (p->object) {
            // A character's capsule stays upright: the object's rotation turns the offset of its
            // centre but not the capsule itself.
            const btTransform base = p->character ? btPose(pose.pos + pose.rot * p->collider->center, glm::quat(1, 0, 0, 0))
                                                  : btPose(pose.pos, pose.rot) * p->local;
            // The pose is set before the object is added, because adding computes the bounds and
            // the world does not refresh them for resting objects afterwards.
            p->object->setWorldTransform(base);
            addObject(r, *p->object, false);
        }

    if (hasBody) {
        Rigidbody& rb = *r.rb;
        btCollisionShape* shape = r.compound.get();
        // One centred shape needs no compound around it (and is much cheaper to collide).
        if (r.compound && r.compound->getNumChildShapes() == 1 &&
            r.compound->getChildTransform(0).getOrigin().length2() == 0)
            shape = r.compound->getChildShape(0);
        // Bullet needs some shape even for a body without solid colliders. The small sphere only
        // provides bounds and inertia, as the body is added below with no group and no mask.
        if (!shape) {
            r.placeholder = std::make_unique<btSphereShape>(0.05f);
            shape = r.placeholder.get();
        }
        // Zero mass tells Bullet that forces do not move the body, which suits a kinematic one. A
        // dynamic body is therefore kept above zero even if its mass is set to 0.
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // Bullet locks a turn by scaling each world axis of the turning impulses, which only keeps
        // its sums straight when the inertia is the same about every axis: a long thin body (a bat)
        // tumbling with a turn locked gains energy every contact until it is flung kilometres. A
        // body with a locked turn is given the round inertia of its largest moment.
        if (rb.constraints & (constraints::kFreezeRotationX | constraints::kFreezeRotationY | constraints::kFreezeRotationZ))
        {
            // For example, moments of (0.1, 2, 2) become (2, 2, 2).
            const btScalar round = std::max({inertia.x(), inertia.y(), inertia.z()});
            inertia.setValue(round, round, round);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btPose(pose.pos, pose.rot);
        info.m_friction = 0.6f;
        r.body = std::make_unique<btRigidBody>(info);
        // A body may carry several colliders, so it points at the record's bodyPart and not at any
        // one collider's part.
        r.body->setUserPointer(&r.bodyPart);
        if (rb.isKinematic) {
            r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body is moved from outside, so it must not fall asleep between moves.
            r.body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (!r.compound) {
            // Nothing solid: it still falls, but touches nothing.
            world->addRigidBody(r.body.get(), 0, 0);
        } else {
            addObject(r, *r.body, true);
        }
        const int k = rb.constraints;
        using namespace constraints;
        // A factor of 0 cancels motion along that axis. The factors are set before the velocities
        // below, which are multiplied by them.
        r.body->setLinearFactor(btVector3((k & kFreezePositionX) ? 0 : 1, (k & kFreezePositionY) ? 0 : 1,
                                          (k & kFreezePositionZ) ? 0 : 1));
        r.body->setAngularFactor(btVector3((k & kFreezeRotationX) ? 0 : 1, (k & kFreezeRotationY) ? 0 : 1,
                                           (k & kFreezeRotationZ) ? 0 : 1));
        if (!rb.useGravity) {
            // Adding the body gave it the world's gravity, so zero is set only now. The flag keeps
            // a later removal and re-adding in refilter from giving it back.
            r.body->setFlags(r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.body->setGravity(btVector3(0, 0, 0));
        }
        if (!rb.isKinematic) {
            // These are the velocities unbuild saved, or those stored in the component before it
            // had a body.
            r.body->setLinearVelocity(toBt(rb.velocity_) * r.body->getLinearFactor());
            r.body->setAngularVelocity(toBt(rb.angularVelocity_) * r.body->getAngularFactor());
            if (glm::dot(rb.pendingForce_, rb.pendingForce_) > 0) r.body->applyCentralForce(toBt(rb.pendingForce_));
        }
        // Cleared even when it was not applied, so a later rebuild cannot apply the same force
        // again.
        rb.pendingForce_ = glm::vec3(0.0f);
    }
}

// The checks end as early as they can: layer, then settings, then the transform chain, and only
// then the world pose. A changed setting or scale needs a full build, while a plain move only
// shifts the existing objects.
void PhysicsWorld::Impl::syncRec(ObjRec& r, bool settings) {
    if (r.obj->layer != r.layer) refilter(r);
    if (settings && keyOf(r) != r.key) {
        build(r);
        return;
    }
    if (chainSame(r)) return;
    // Noted before the pose is compared, so a chain that changed without moving the object costs
    // the matrix work only once.
    recordChain(r);
    const Pose pose = poseOf(*r.obj);
    // The scale is baked into the shapes, so it cannot be changed by moving them.
    if (glm::any(glm::greaterThan(glm::abs(pose.scale - r.scale), glm::vec3(1e-5f)))) {
        build(r);
        return;
    }
    // This is also where a body moved by the simulation ends up: step wrote its pose to the
    // transform and to r.pos alike. Without the check each simulated move would be taken for one
    // from outside, and the body would be placed and woken again.
    if (samePose(pose, r.pos, r.rot)) return;
    r.pos = pose.pos;
    r.rot = pose.rot;
    const btTransform base = btPose(pose.pos, pose.rot);
    for (auto& p : r.parts)
        if (p->object) {
            p->object->setWorldTransform(p->character ? btPose(pose.pos + pose.rot * p->collider->center, glm::quat(1, 0, 0, 0))
                                                      : base * p->local);
            world->updateSingleAabb(p->object.get());
        }
    if (r.body) {
        r.body->setWorldTransform(base);
        // Setting both transforms makes the move a jump, with no old pose left for Bullet to
        // interpolate from.
        r.body->setInterpolationWorldTransform(base);
        // A sleeping body that was moved has to wake, or it could stay hanging in the air at its
        // new place.
        if (!r.rb->isKinematic) r.body->activate(true);
        world->updateSingleAabb(r.body.get());
    }
}

void PhysicsWorld::Impl::syncAll(bool force) {
    // Every step takes over all moves and edits; a query only the first time in a frame (or
    // after colliders came or went), so the rays of one frame do not each walk the whole town.
    const std::uint64_t frame = scene.time().frameCount;
    if (!force && !structureDirty && frame == syncedFrame) return;
    if (!force) syncedFrame = frame;  // the frame's own moves come after its steps
    structureDirty = false;
    const bool settings = true;
    // The matrix change is applied to built records only. The others read the new matrix when
    // build adds them.
    if (filtersDirty) {
        filtersDirty = false;
        for (ObjRec* r : order)
            if (r->built) refilter(*r);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Nearly every record is found unchanged, and the time goes in fetching what it points
        // to from all over the heap: ask for the records a few ahead, and what they point to.
        if (i + 8 < order.size()) {
            const char* rec = reinterpret_cast<const char*>(order[i + 8]);
            __builtin_prefetch(rec);
            __builtin_prefetch(rec + 64);
        }
        // By now the record asked for four rounds earlier should have arrived, so its pointers can
        // be read without waiting. All of these are hints to the processor and change no result.
        if (i + 4 < order.size()) {
            const ObjRec* ahead = order[i + 4];
            __builtin_prefetch(ahead->life.get());
            __builtin_prefetch(ahead->chain.data());
            __builtin_prefetch(ahead->colliders.data());
            __builtin_prefetch(&ahead->obj->transform);
        }
        if (i + 2 < order.size()) {
            const ObjRec* next = order[i + 2];
            for (const Collider* c : next->colliders) {
                __builtin_prefetch(c);
                __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
            }
            for (const KeptLocal& l : next->chain) __builtin_prefetch(&l.obj->transform);
        }
        ObjRec& r = *order[i];
        // The life record is asked first, since obj may no longer be usable once the object is
        // gone.
        if (!r.obj || !r.life->alive) continue;
        if (!r.built || r.dirty) build(r);
        else syncRec(r, settings);
    }
}

// At least one side needs a rigidbody or a character. Two pieces of fixed scenery that overlap
// therefore raise no events.
bool PhysicsWorld::Impl::eligible(const ObjRec& trigger, const ObjRec& other) const {
    if (trigger.rb || other.rb) return true;
    for (auto& p : other.parts)
        if (p->character) return true;
    return false;
}

namespace {
void tell(SceneObject& to, SceneObject& other, TriggerCall call) {
    if (to.destroyPending() || !to.activeInHierarchy()) return;
    // A handler may add components, so the size and the element are read again on each round
    // instead of being held in an iterator.
    for (std::size_t i = 0; i < to.components().size(); ++i) {
        Component* c = to.components()[i].get();
        if (!c->alive() || !c->created() || !c->isActiveAndEnabled()) continue;
        switch (call) {
            case TriggerCall::Enter: c->onTriggerEnter(other); break;
            case TriggerCall::Stay: c->onTriggerStay(other); break;
            case TriggerCall::Exit: c->onTriggerExit(other); break;
        }
        // The handler just called may have ended the other object, and the remaining components
        // must not be handed a dead one.
        if (!other.alive()) return;
    }
}

}  // namespace

// The trigger's side hears first, then the object in it. Handlers can destroy either one, so the
// life records are checked before each half and not just once per event.
void deliverTriggerEvents(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        if (!e.aLife->alive || !e.bLife->alive) continue;
        tell(*e.a, *e.b, e.call);
        if (!e.aLife->alive || !e.bLife->alive) continue;
        tell(*e.b, *e.a, e.call);
    }
}

// Queues exits without delivering them. With a collider given, that trigger is going away and
// everything inside it leaves. With null, the object itself leaves every trigger that holds it.
void PhysicsWorld::Impl::exitsFor(ObjRec& r, Collider* only) {
    if (only) {
        auto it = inside.find(only);
        if (it == inside.end()) return;
        for (auto& [o, in] : it->second)
            pendingExits.push_back({TriggerCall::Exit, r.obj, r.life, in.obj, in.objLife});
        inside.erase(it);
        return;
    }
    // Told in the triggers' attach order, not in the order of their addresses.
    struct Leaving {
        // The serial orders the triggers' objects, and the index orders several triggers on one
        // object.
        std::uint64_t serial;
        std::size_t index;
        Collider* trigger;
    };
    std::vector<Leaving> leaving;
    for (auto it = inside.begin(); it != inside.end();) {
        auto found = it->second.find(r.serial);
        if (found != it->second.end()) {
            Collider* trig = it->first;
            Leaving l{0, 0, trig};
            if (auto rec = recs.find(&trig->object()); rec != recs.end()) {
                l.serial = rec->second->serial;
                const auto& cs = rec->second->colliders;
                l.index = static_cast<std::size_t>(std::find(cs.begin(), cs.end(), trig) - cs.begin());
            }
            leaving.push_back(l);
            it->second.erase(found);
        }
        // Erasing returns the next entry, so a trigger that became empty can be dropped during the
        // walk.
        it = it->second.empty() ? inside.erase(it) : std::next(it);
    }
    std::sort(leaving.begin(), leaving.end(),
              [](const Leaving& a, const Leaving& b) { return a.serial != b.serial ? a.serial < b.serial : a.index < b.index; });
    for (const Leaving& l : leaving)
        pendingExits.push_back({TriggerCall::Exit, &l.trigger->object(), l.trigger->object().life(), r.obj, r.life});
}

namespace {
// Something whose bounds lie wholly inside an unturned box trigger is inside it: the shop zone
// full of items skips a contact test per item per step.
bool containedIn(const btCollisionObject& ghost, const Part& trigger, const btCollisionObject& other) {
    if (trigger.collider->kind() != Collider::Kind::Box) return false;
    const btMatrix3x3& b = ghost.getWorldTransform().getBasis();
    // Only when the box's axes line up with the world's is its bounding box the same as the box.
    // The sign is ignored because a half turn maps a box onto itself.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(b[i][i]) < 1.0f - 1e-5f) return false;
    btVector3 gMin, gMax, oMin, oMax;
    ghost.getCollisionShape()->getAabb(ghost.getWorldTransform(), gMin, gMax);
    other.getCollisionShape()->getAabb(other.getWorldTransform(), oMin, oMax);
    for (int i = 0; i < 3; ++i)
        if (oMin[i] < gMin[i] || oMax[i] > gMax[i]) return false;
    return true;
}
}  // namespace

// For each trigger the current overlaps are compared with those kept in inside from the last step.
// If 3 and 7 were inside and now 7 and 9 are, the events are Stay for 7, Enter for 9 and Exit for
// 3.
void PhysicsWorld::Impl::processTriggers() {
    // The events in the order of each trigger's overlaps by attach order, without
    // building one per trigger every step: the overlaps are a handful and mostly the last ones.
    std::vector<TriggerEvent> events = std::move(eventScratch);
    events.clear();
    auto& now = nowScratch;
    const auto byRec = [](const std::pair<std::uint64_t, Inside>& a, const std::pair<std::uint64_t, Inside>& b) { return a.first < b.first; };
    for (ObjRec* r : order) {
        for (auto& p : r->parts) {
            if (!p->trigger || !p->object) continue;
            auto* ghost = static_cast<btGhostObject*>(p->object.get());
            now.clear();
            for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
                btCollisionObject* co = ghost->getOverlappingObject(i);
                Part* q = partOf(co);
                if (!q || !q->rec || q->rec == r || q->trigger) continue;
                if (q == &q->rec->bodyPart && !q->rec->compound) continue;
                // An object with several collision objects in the trigger counts once, so it
                // raises one event per step.
                const bool seen = std::any_of(now.begin(), now.end(), [&](const auto& e) { return e.first == q->rec->serial; });
                if (seen || !eligible(*r, *q->rec)) continue;
                if (containedIn(*ghost, *p, *co)) {
                    now.push_back({q->rec->serial, Inside{q->rec->life, q->rec->obj}});
                    continue;
                }
                // The ghost's list is based on bounding boxes only, so the actual shapes still
                // have to be tested against each other.
                TouchCallback touch;
                world->contactPairTest(ghost, co, touch);
                if (touch.touching) now.push_back({q->rec->serial, Inside{q->rec->life, q->rec->obj}});
            }
            std::sort(now.begin(), now.end(), byRec);
            auto found = inside.find(p->collider);
            if (found == inside.end()) {
                if (now.empty()) continue;
                found = inside.emplace(p->collider, std::map<std::uint64_t, Inside>{}).first;
            }
            auto& before = found->second;
            // Serials in now are unique, so equal sizes with every entry already known mean the
            // two sets are identical, and the search for exits can be skipped.
            bool sameSet = before.size() == now.size();
            for (auto& [o, in] : now) {
                const bool was = before.count(o) != 0;
                sameSet = sameSet && was;
                events.push_back({was ? TriggerCall::Stay : TriggerCall::Enter, r->obj, r->life, in.obj, in.objLife});
            }
            if (!sameSet)
                for (auto& [o, in] : before)
                    if (!std::binary_search(now.begin(), now.end(), std::pair<std::uint64_t, Inside>{o, in}, byRec))
                        events.push_back({TriggerCall::Exit, r->obj, r->life, in.obj, in.objLife});
            if (now.empty()) {
                inside.erase(found);
            } else if (sameSet) {
                auto it = before.begin();
                // Both sides hold the same serials in the same order, so walking them together
                // updates the values without allocating anything.
                for (auto& e : now) (it++)->second = e.second;
            } else {
                before.clear();
                // The entries come sorted, so each one belongs at the end and the hint spares the
                // search.
                for (auto& e : now) before.emplace_hint(before.end(), e.first, e.second);
            }
        }
    }
    // Delivered only after all loops are done, because a handler may attach or detach components
    // and so change order, the parts and inside.
    deliverTriggerEvents(events);
    eventScratch = std::move(events);
}

}  // namespace eng
