// Collision shapes on scene objects. A collider with no Rigidbody on its object is static
// (it follows its object when moved); with one it is part of that body. A trigger is not
// solid: it tells the components of both objects when something enters (onTriggerEnter),
// stays (onTriggerStay, every physics step) and leaves (onTriggerExit, also when either side
// is destroyed, deactivated or switched off). Only bodies and character capsules are reported,
// or anything when the trigger's own object has a Rigidbody; other triggers never are.
// Colliders on an object's children are not part of the object's body: they stay static.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace eng {

struct Mesh;
using MeshPtr = std::shared_ptr<Mesh>;
class PhysicsWorld;

class Collider : public Component {
public:
    enum class Kind { Box, Capsule, Mesh, Character };

    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    virtual Kind kind() const = 0;
    // The world this collider lives in (its scene's), or nullptr when detached.
    PhysicsWorld* world() const;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void* handle_ = nullptr;  // the world's record while attached
};

class BoxCollider final : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};  // full extents, before the object's scale
    Kind kind() const override { return Kind::Box; }
    void describe(Fields& f) override;
};

// Upright (along the object's Y axis); height includes both round ends.
class CapsuleCollider final : public Collider {
    ENG_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    Kind kind() const override { return Kind::Capsule; }
    void describe(Fields& f) override;
};

// Triangles of a mesh, static only (a body on the same object ignores it). Edits to the mesh
// are picked up when its revision changes.
class MeshCollider final : public Collider {
    ENG_COMPONENT(MeshCollider)
public:
    MeshPtr mesh;
    Kind kind() const override { return Kind::Mesh; }
};

}  // namespace eng
