// Inside of PhysicsWorld, shared by the physics .cpp files only (Bullet stays out of every
// other header).
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Life.h"
#include "engine/LocalCompare.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

struct ObjRec;

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// One Bullet object (or one child of a body's compound) and the collider it stands for.
struct Part {
    ObjRec* rec = nullptr;
    Collider* collider = nullptr;  // nullptr for a body without solid colliders
    std::vector<std::unique_ptr<btBoxShape>> pieces;  // a long static box's pieces, children of shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;  // mesh colliders
    std::unique_ptr<btCollisionObject> object;  // null when a child of the body's compound
    btTransform local;                          // relative to the object's pose
    bool trigger = false;
    bool character = false;
    int childIndex = -1;  // in the body's compound
};

// Everything physical on one scene object. What every sync reads of an unchanged record comes
// first, in the record's first two cache lines.
struct ObjRec {
    SceneObject* obj = nullptr;
    LifeHandle life;
    // Attach order: what orders overlaps and their events, the same from build to build (an
    // address is not).
    std::uint64_t serial = 0;
    std::vector<Collider*> colliders;  // attached, in attach order
    Rigidbody* rb = nullptr;
    KeptChain chain;  // the object and its parents as last seen: unchanged, nothing moved
    std::uint64_t key = 0;  // hash of the shape and body settings the build was made from
    int layer = 0;
    bool built = false;
    bool dirty = true;
    // Built from the above
    std::vector<std::unique_ptr<Part>> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body with nothing solid
    std::unique_ptr<btRigidBody> body;
    Part bodyPart;  // what the body's own btCollisionObject points to
    glm::vec3 pos{0.0f};
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    bool dynamic() const { return body && rb && !rb->isKinematic; }
};

enum class TriggerCall { Enter, Stay, Exit };
struct TriggerEvent {
    TriggerCall call;
    SceneObject* a;  // the trigger's object
    LifeHandle aLife;
    SceneObject* b;
    LifeHandle bLife;
};

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostCallback;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::uint32_t matrix[layers::kCount];
    std::unordered_map<SceneObject*, std::unique_ptr<ObjRec>> recs;
    std::vector<ObjRec*> order;  // attach order, for repeatable steps
    bool filtersDirty = false;
    std::uint64_t syncedFrame = ~0ull;  // frame of the last full sync
    bool structureDirty = false;        // colliders or bodies came or went since

    // Trigger overlaps of the last step: trigger collider -> objects inside.
    struct Inside {
        LifeHandle objLife;
        SceneObject* obj;
    };
    // Keyed by the serial of the record inside.
    std::map<Collider*, std::map<std::uint64_t, Inside>> inside;
    // One trigger's overlaps of this step, in the order of `inside`'s keys; kept for its room.
    std::vector<std::pair<std::uint64_t, Inside>> nowScratch;
    std::uint64_t nextSerial = 0;
    std::vector<TriggerEvent> eventScratch;
    std::vector<TriggerEvent> pendingExits;  // raised by a detach, delivered before it returns

    ObjRec& recFor(SceneObject& o);
    void dropIfEmpty(ObjRec& r);
    void unbuild(ObjRec& r);
    void build(ObjRec& r);
    std::uint64_t keyOf(const ObjRec& r) const;
    static bool chainSame(const ObjRec& r);
    static void recordChain(ObjRec& r);
    void syncRec(ObjRec& r, bool settings);
    void addObject(ObjRec& r, btCollisionObject& co, bool body);
    void refilter(ObjRec& r);
    void syncAll(bool force);
    void processTriggers();
    // Exits for every overlap the collider (or, when null, the object) took part in.
    void exitsFor(ObjRec& r, Collider* only);
    bool eligible(const ObjRec& trigger, const ObjRec& other) const;
    static btRigidBody* bodyOf(const Rigidbody& rb);
};

// The part a Bullet object belongs to.
inline Part* partOf(const btCollisionObject* co) { return co ? static_cast<Part*>(co->getUserPointer()) : nullptr; }

// The collider of a hit, looking into a body's compound.
Collider* colliderOfHit(const btCollisionObject* co, int childIndex);

// Calls onTriggerEnter/Stay/Exit on both sides, skipping whatever died on the way.
void deliverTriggerEvents(const std::vector<TriggerEvent>& events);

// Layer filter shared by queries.
bool queryAccepts(const btCollisionObject* co, std::uint32_t layerMask, QueryTriggers triggers,
                  const btCollisionObject* ignore = nullptr);

// Every ray query goes through this. Bullet meets a ray and a box by an iterative convex cast
// that is millimetres off on any box and, on a long thin slab such as a pavement, misses its
// top outright near an edge; boxes (alone, or all the children of a compound) are therefore
// met here, exactly, and handed to addSingleResult as Bullet would. Other shapes are left to
// Bullet.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(const btVector3& from, const btVector3& to) : from(from), to(to) {}
    btVector3 from, to;
    // Whether the object takes part at all (layers, triggers, the asker's own body).
    virtual bool accepts(const btCollisionObject* co) const = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const final;
};

// Where the segment from..to enters the box (world transform, half extents): its fraction and
// outward normal in world space. A segment that starts inside does not enter.
bool rayEntersBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal);

}  // namespace eng
