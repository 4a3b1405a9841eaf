// The capsule the player walks with: moved by displacements, sliding along walls, climbing
// steps up to stepOffset and slopes up to slopeLimit, never pushed by the simulation.
// Upright; height includes both round ends and changes about the capsule's centre.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace eng {

class CharacterController final : public Collider {
    ENG_COMPONENT(CharacterController)
public:
    // What the last move touched (bits).
    enum Flags { None = 0, Sides = 1, Above = 2, Below = 4 };

    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;   // gap kept to surfaces

    Kind kind() const override { return Kind::Character; }

    // Moves by `displacement` (world units, not per second) and returns the touch flags.
    // Does nothing while the component is disabled or its object inactive.
    int move(const glm::vec3& displacement);
    // Touched ground during the last move.
    bool isGrounded() const { return (flags_ & Below) != 0; }
    int collisionFlags() const { return flags_; }
    // Distance actually covered by the last move over the frame time.
    glm::vec3 velocity() const { return velocity_; }
    // World height of the capsule's lowest point: where its feet are.
    float bottom() const;
    // Whether a capsule of `newHeight` (same feet, same radius) would be free of solid
    // colliders on `layerMask`; the crouch uses it before standing up.
    bool fits(float newHeight, std::uint32_t layerMask) const;

    void describe(Fields& f) override;
    void onDisable() override;

private:
    int flags_ = None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace eng
