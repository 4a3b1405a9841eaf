/*
 * Keeps a body's motion in the physics world while handle_ is set and in the object's own fields
 * while it is not. Reads come from whichever holds it, and setters write the field and also the
 * world's body if there is one. Forces given before that go into velocity_ or pendingForce_.
 * Enabling and disabling attach and detach the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// scene() is asked for only when both tests pass, so a body without a handle is destroyed without
// touching the physics.
Rigidbody::~Rigidbody() {
    if (handle_ && attached()) scene().physics()->detach(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return handle_ ? scene().physics()->bodyVelocity(*this, false) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (handle_) scene().physics()->setBodyVelocity(*this, v, false);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return handle_ ? scene().physics()->bodyVelocity(*this, true) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (handle_) scene().physics()->setBodyVelocity(*this, w, true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    // Forces on a kinematic body are dropped, not stored for later.
    if (isKinematic) return;
    if (handle_) {
        scene().physics()->addBodyForce(*this, force, static_cast<int>(mode));
        return;
    }
    // Without a handle, an impulse changes velocity_ at once: 10 on a mass of 2 adds 5. A mass of
    // zero or less gives invMass 0, so the impulse adds nothing.
    const float invMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass; break;
        case ForceMode::Impulse: velocity_ += force * invMass; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

bool Rigidbody::isSleeping() const { return handle_ && scene().physics()->bodySleeping(*this); }

void Rigidbody::wakeUp() {
    if (handle_) scene().physics()->wakeBody(*this);
}

void Rigidbody::describe(Fields& f) {
    f.value("mass", mass);
    f.value("drag", drag);
    f.value("angularDrag", angularDrag);
    f.value("isKinematic", isKinematic);
    f.value("useGravity", useGravity);
    f.value("constraints", constraints);
}

void Rigidbody::onEnable() { scene().physics()->attach(*this); }

void Rigidbody::onDisable() { scene().physics()->detach(*this); }

}  // namespace eng
