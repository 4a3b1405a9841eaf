// The first-person walker: moves the character capsule from the movement input, yaws the body
// and pitches the camera node from the look input, runs, jumps, crouches, climbs ladders and
// lowers the hand model when a wall is close ahead. Serves the desktop and the phone scheme.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/script/ViewRig.h"
#include "game/core/GameVariable.h"
#include "game/player/HandAnimation.h"

namespace lapak {

class PlayerController final : public eng::Component, public eng::ViewRig {
    ENG_COMPONENT(PlayerController)
public:
    // The head check above the camera before standing up, and the ladder volumes' tag.
    static constexpr float kHeadRoom = 0.8f;
    static constexpr const char* kLadderTag = "Ladder";
    // Running is never slower than this many times the walking speed, so a walking skill that
    // raises moveSpeed past runingSpeed raises the run with it instead of making it a crawl.
    static constexpr float kRunOverWalk = 1.5f;

    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::SceneObject> camera;  // the node that pitches
    eng::InterfaceRef<HandAnimation> items;  // hand item controller; receives "Hide"
    float croughSpeed = 1.0f;
    float runingSpeed = 4.0f;
    float jumpSpeed = 6.0f;
    float lookXLimit = 80.0f;
    float runningFOV = 65.0f;
    float speedToFOV = 4.0f;
    float croughHeight = 1.0f;
    float gravity = 20.0f;
    float timeToRunning = 2.0f;
    bool canMove = true;
    bool canRunning = true;
    bool canClimbing = true;
    float speed = 2.0f;
    bool _isClimbing = false;
    bool canHideDistanceWall = true;
    float hideDistance = 1.5f;
    int layerMaskInt = 1;
    eng::Ref<eng::CharacterController> characterController;
    glm::vec3 moveDirection{0.0f};
    bool _isCrough = false;
    float _installCroughHeight = 0.0f;
    float _rotationX = 0.0f;
    bool isRunning = false;
    float _installFOV = 0.0f;
    eng::Ref<eng::Camera> _cam;
    bool moving = false;
    float vertical = 0.0f;
    float horizontal = 0.0f;
    float lookvertical = 0.0f;
    float lookhorizontal = 0.0f;
    float _runningValue = 0.0f;
    bool _wallDistance = false;
    float walkingValue = 0.0f;
    static int Hide;  // name key of the hand animation's bool "Hide"

    // Levels the view; the body keeps its heading.
    void PandanganLurus();
    // A scripted turn (the driver's aim and goto): body yaw, and the pitch kept in _rotationX.
    void setView(float yawDegrees, float pitchDegrees) override;
    // The speed a run approaches: runingSpeed, or more when the walk has been raised.
    float runTarget() const;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(eng::SceneObject& other) override;
    void onTriggerStay(eng::SceneObject& other) override;
    void onTriggerExit(eng::SceneObject& other) override;
    void onDisable() override;
    void describe(eng::Fields& f) override;

private:
    bool recordCanMove() const;
    void look(float dt);
    void crouch(float dt);
    void wallCheck();
    void setCapsuleHeight(float h);
    void setHandHide(bool hide);
    void leaveLadder();
    bool isLadder(const eng::SceneObject& other) const;
};

}  // namespace lapak
