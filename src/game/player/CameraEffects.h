// The first-person camera feel: a head bob while walking on the ground, the hand model swaying
// against movement and turning, and a slight roll into sideways walking. Sits on the camera's
// own node, below the node the controller pitches, and offsets it from its rest pose. The panel
// manager switches it off with the player; switched off, the view goes back to rest.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"

namespace lapak {

class PlayerController;

class CameraEffects final : public eng::Component {
    ENG_COMPONENT(CameraEffects)
public:
    eng::Ref<PlayerController> controller;  // found up the parents when empty
    eng::Ref<eng::SceneObject> hand;        // the hand model that sways; none: no sway

    bool headBob = true;
    float bobFrequency = 1.8f;       // steps per second at walking speed
    float bobAmplitude = 0.045f;     // up and down
    float bobSideAmplitude = 0.025f; // side to side, once per two steps
    float bobWalkSpeed = 4.0f;       // speed at which the bob runs at bobFrequency
    float bobReturnRate = 8.0f;      // how fast the view settles when the player stops

    bool handSway = true;
    float swayMove = 0.004f;  // hand offset per unit of walking speed
    float swayLook = 0.01f;   // hand offset per unit of look input
    float swayMax = 0.06f;
    float swayRate = 6.0f;

    bool movementTilt = true;
    float tiltAngle = 2.0f;  // degrees of roll at full sideways speed
    float tiltRate = 6.0f;

    // Current offsets, readable by scripts.
    glm::vec3 bobOffset{0.0f};
    glm::vec3 swayOffset{0.0f};
    float tilt = 0.0f;

    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;
    void describe(eng::Fields& f) override;

private:
    void rest();
    bool started_ = false;
    float phase_ = 0.0f;
    glm::vec3 viewRest_{0.0f};
    glm::quat viewRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 handRest_{0.0f};
};

}  // namespace lapak
