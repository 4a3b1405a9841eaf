/*
 * Enters a collider in its scene's PhysicsWorld when enabled and withdraws it when disabled or
 * destroyed; the describe methods expose the settings, with box and capsule adding theirs to the
 * base's.
 */
#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::~Collider() {
    // Without a record or a scene there is nothing to withdraw from.
    if (handle_ && attached()) scene().physics()->detach(*this);
}

PhysicsWorld* Collider::world() const { return attached() ? scene().physics() : nullptr; }

void Collider::describe(Fields& f) {
    f.value("isTrigger", isTrigger);
    f.value("center", center);
}

void Collider::onEnable() { scene().physics()->attach(*this); }

void Collider::onDisable() { scene().physics()->detach(*this); }

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f.value("size", size);
}

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f.value("radius", radius);
    f.value("height", height);
}

}  // namespace eng
