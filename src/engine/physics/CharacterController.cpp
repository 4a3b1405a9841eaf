/*
 * Hands each displacement to PhysicsWorld::moveCharacter, which repositions the object, then keeps
 * the returned touch flags and the velocity measured from the change in position. Those kept
 * results answer isGrounded and velocity until the next move or onDisable.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

int CharacterController::move(const glm::vec3& displacement) {
    if (!attached() || !isActiveAndEnabled()) return flags_;
    const glm::vec3 before = transform().position();
    flags_ = scene().physics()->moveCharacter(*this, displacement);
    const float dt = scene().time().deltaTime;
    // Blocked travel does not count: covering 0.04 of an asked 0.1 in 0.02 s gives 2 per second.
    velocity_ = dt > 0.0f ? (transform().position() - before) / dt : glm::vec3(0.0f);
    return flags_;
}

float CharacterController::bottom() const {
    const float centre = (transform().position() + transform().rotation() * center).y;
    // The height counts as at least twice the radius, so height 1 with radius 0.6 puts the foot
    // 0.6 below the centre.
    return centre - std::max(height, 2.0f * std::max(radius, 1e-3f)) * 0.5f;
}

bool CharacterController::fits(float newHeight, std::uint32_t layerMask) const {
    if (!attached()) return true;
    return scene().physics()->characterFits(*this, newHeight, layerMask);
}

void CharacterController::describe(Fields& f) {
    f.value("height", height);
    f.value("radius", radius);
    f.value("center", center);
    f.value("stepOffset", stepOffset);
    f.value("slopeLimit", slopeLimit);
    f.value("skinWidth", skinWidth);
    f.prop<bool>("isGrounded", [this] { return isGrounded(); });
    f.prop<float>("bottom", [this] { return bottom(); });
}

void CharacterController::onDisable() {
    Collider::onDisable();
    flags_ = None;
    velocity_ = glm::vec3(0.0f);
}

}  // namespace eng
