// The scene's physics: colliders, bodies, triggers and character capsules in one Bullet world,
// stepped at the fixed step. Reached as Scene::physics().
// Moved objects and edited colliders are taken over at every step, by the first query of each
// frame and after colliders come or go; code that moves something and casts again within the
// same frame calls sync() in between.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Layers.h"

namespace eng {

class Scene;
class SceneObject;
class Collider;
class Rigidbody;
class CharacterController;

struct RayHit {
    SceneObject* object = nullptr;      // the hit collider's object
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Nearest solid hit along `dir` (any length) within maxDistance on the layers in
    // layerMask. A ray that starts inside a collider does not hit that collider.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                  std::uint32_t layerMask = layers::kDefaultRaycast,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit, nearest first.
    std::vector<RayHit> raycastAll(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                   std::uint32_t layerMask = layers::kDefaultRaycast,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
    // A sphere moved along `dir`: first hit within maxDistance.
    std::optional<RayHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                     std::uint32_t layerMask = layers::kDefaultRaycast,
                                     QueryTriggers triggers = QueryTriggers::Ignore);

    // Overlap tests: is any collider on layerMask inside the sphere / the capsule whose round
    // ends are centred on a and b?
    bool checkSphere(glm::vec3 center, float radius, std::uint32_t layerMask = layers::kAll,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    bool checkCapsule(glm::vec3 a, glm::vec3 b, float radius, std::uint32_t layerMask = layers::kAll,
                      QueryTriggers triggers = QueryTriggers::Ignore);
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask = layers::kAll,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // The layer collision matrix (symmetric). Starts from layers::defaultCollisionMask.
    void setLayerCollision(int a, int b, bool collide);
    bool layerCollision(int a, int b) const;
    std::uint32_t collisionMask(int layer) const;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);

    // One fixed step: take over moved objects, simulate, write dynamic bodies back to their
    // objects, then raise trigger enter/stay/exit. The scene calls it every Time::kFixed.
    void step(float dt);
    // Takes over attached, changed and moved colliders now.
    void sync();

    // Counts, for tests and figures.
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    std::size_t triggerPairCount() const;

    // Used by the physics components.
    void attach(Collider& c);
    void detach(Collider& c);
    void attach(Rigidbody& rb);
    void detach(Rigidbody& rb);
    int moveCharacter(CharacterController& cc, const glm::vec3& displacement);
    bool characterFits(const CharacterController& cc, float height, std::uint32_t layerMask);
    glm::vec3 bodyVelocity(const Rigidbody& rb, bool angular) const;
    void setBodyVelocity(Rigidbody& rb, const glm::vec3& v, bool angular);
    void addBodyForce(Rigidbody& rb, const glm::vec3& force, int mode);
    bool bodySleeping(const Rigidbody& rb) const;
    void wakeBody(Rigidbody& rb);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
