// A simulated body on a scene object, made of the object's own solid colliders. Dynamic
// bodies write their pose back to the object after every physics step; kinematic ones are
// moved by their object and push dynamic ones.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace eng {

// Axis locks, as bit values (world axes). 24 = FreezePositionZ | FreezeRotationX.
namespace constraints {
constexpr int kNone = 0;
constexpr int kFreezePositionX = 2;
constexpr int kFreezePositionY = 4;
constexpr int kFreezePositionZ = 8;
constexpr int kFreezeRotationX = 16;
constexpr int kFreezeRotationY = 32;
constexpr int kFreezeRotationZ = 64;
constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
constexpr int kFreezeAll = kFreezePosition | kFreezeRotation;
}  // namespace constraints

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody final : public Component {
    ENG_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool isKinematic = false;
    bool useGravity = true;
    int constraints = constraints::kNone;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const glm::vec3& w);
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // True while the simulation has let the body rest.
    bool isSleeping() const;
    void wakeUp();

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void* handle_ = nullptr;  // the world's record while simulated
    // Kept until the body exists (and when there is none).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};     // Force/Acceleration summed for the next step (as acceleration x mass)
};

}  // namespace eng
