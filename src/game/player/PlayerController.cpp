#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace lapak {

namespace {

// Stable across runs and builds, so a saved or scripted key never changes meaning.
int nameKey(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

// x moves toward t by a share r*dt of the gap, never overshooting.
void approach(float& x, float t, float rate, float dt) { x += (t - x) * std::clamp(rate * dt, 0.0f, 1.0f); }

}  // namespace

int PlayerController::Hide = nameKey("Hide");

bool PlayerController::recordCanMove() const { return !gameVariable || gameVariable->canMove; }

void PlayerController::onStart() {
    if (!characterController) characterController = object().get<eng::CharacterController>();
    if (!items) items = eng::InterfaceRef<HandAnimation>::firstOn(object());
    if (!_cam) _cam = object().getInChildren<eng::Camera>(true);
    if (!camera && _cam) camera = &_cam->object();
    if (!characterController) eng::devlog().warn(object().path() + ":PlayerController: no character capsule");
    if (!_cam) eng::devlog().warn(object().path() + ":PlayerController: no camera among the children");

    if (characterController) {
        _installCroughHeight = characterController->height;
        characterController->setEnabled(true);
    }
    if (_cam) _installFOV = _cam->fieldOfView;
    _runningValue = runingSpeed;
    walkingValue = gameVariable ? gameVariable->moveSpeed : walkingValue;
}

void PlayerController::onUpdate() {
    eng::CharacterController* cc = characterController.get();
    if (!cc) return;
    const float dt = scene().time().deltaTime;
    const eng::Input& in = scene().input();
    const bool grounded = cc->isGrounded();

    if (!grounded && !_isClimbing) moveDirection.y -= gravity * dt;

    isRunning = !_isCrough && canRunning && in.key("LeftShift");

    const float pace = isRunning ? _runningValue : walkingValue;
    vertical = canMove ? pace * in.axis("Vertical") : 0.0f;
    horizontal = canMove ? pace * in.axis("Horizontal") : 0.0f;

    if (isRunning) approach(_runningValue, runTarget(), timeToRunning, dt);
    else _runningValue = walkingValue;

    const float fall = moveDirection.y;
    const eng::Transform& body = transform();
    moveDirection = body.forward() * vertical + body.right() * horizontal;
    // A jump pressed while the player is held still is dropped, not kept for later.
    const bool jump = in.buttonDown("Jump") && canMove && recordCanMove() && grounded && !_isClimbing;
    moveDirection.y = jump ? jumpSpeed : fall;

    if (recordCanMove() && cc->isActiveAndEnabled()) {
        cc->move(moveDirection * dt);
        moving = horizontal != 0.0f || vertical != 0.0f;
    }

    if (canMove && recordCanMove()) look(dt);
    crouch(dt);
    wallCheck();
}

float PlayerController::runTarget() const { return std::max(runingSpeed, walkingValue * kRunOverWalk); }

void PlayerController::look(float dt) {
    const eng::Input& in = scene().input();
    const bool phone = gameVariable && gameVariable->android;
    lookvertical = -in.axis(phone ? "MouseNew Y" : "Mouse Y");
    lookhorizontal = in.axis(phone ? "MouseNew X" : "Mouse X");
    const float sens = gameVariable ? gameVariable->sensitivitas : 1.0f;

    _rotationX = std::clamp(_rotationX + lookvertical * sens, -lookXLimit, lookXLimit);
    // Turning about +X looks up here, so the pitch goes in with its sign flipped: a negative
    // _rotationX still means looking up.
    if (camera) camera->transform.localRotation = glm::angleAxis(glm::radians(-_rotationX), glm::vec3(1, 0, 0));
    // Likewise turning about +Y turns left, and a positive look input turns right.
    auto& rot = transform().localRotation;
    rot = glm::normalize(rot * glm::angleAxis(glm::radians(-lookhorizontal * sens), glm::vec3(0, 1, 0)));

    if (_cam) {
        const float target = isRunning && moving ? runningFOV : _installFOV;
        approach(_cam->fieldOfView, target, speedToFOV, dt);
    }
}

void PlayerController::crouch(float dt) {
    const eng::Input& in = scene().input();
    eng::CharacterController& cc = *characterController;
    // Held rather than pressed: the height only gets there over consecutive frames, and a
    // one-frame press would be undone by the stand-up on the very next frame.
    if (in.key("LeftControl") || in.button("Crouch")) {
        _isCrough = true;
        float h = cc.height;
        approach(h, croughHeight, 5.0f, dt);
        setCapsuleHeight(h);
        approach(walkingValue, croughSpeed, 6.0f, dt);
        return;
    }
    if (cc.height == _installCroughHeight) return;
    eng::PhysicsWorld* world = scene().physics();
    const glm::vec3 from = _cam ? _cam->transform().position() : transform().position();
    if (world && world->raycast(from, transform().up(), kHeadRoom, 1u)) return;  // low ceiling: stay down
    // The crouched eye sits low in the capsule, so the ray alone may not reach the standing
    // head; a standing capsule that would not fit stays down too.
    if (world && !cc.fits(_installCroughHeight, world->collisionMask(object().layer))) return;
    _isCrough = false;
    const float walk = gameVariable ? gameVariable->moveSpeed : walkingValue;
    float h = cc.height;
    approach(h, _installCroughHeight, 6.0f, dt);
    approach(walkingValue, walk, 4.0f, dt);
    // The approach alone stalls a hair short of the standing height and would run on every
    // frame; end the stand-up there, the walking speed with it.
    if (std::abs(h - _installCroughHeight) < 1e-4f) {
        h = _installCroughHeight;
        walkingValue = walk;
    }
    setCapsuleHeight(h);
}

void PlayerController::setCapsuleHeight(float h) {
    eng::CharacterController& cc = *characterController;
    // The capsule changes about its centre; shifting the body by half the change keeps the feet
    // on the floor instead of dropping the player or sinking the capsule into it.
    const float change = h - cc.height;
    cc.height = h;
    transform().localPosition.y += change * 0.5f;
    // The top of the capsule moves by the whole change: the eye goes with it, so a crouched
    // view stays inside the body instead of peering over a shelf the body is under.
    if (camera) camera->transform.localPosition.y += change * 0.5f;
}

void PlayerController::wallCheck() {
    eng::PhysicsWorld* world = scene().physics();
    if (!world) return;
    const glm::vec3 from = _cam ? _cam->transform().position() : transform().position();
    const bool wall =
        world->raycast(from, transform().forward(), hideDistance, static_cast<std::uint32_t>(layerMaskInt)).has_value();
    if (wall == _wallDistance || !canHideDistanceWall) return;
    _wallDistance = wall;
    setHandHide(wall);
}

void PlayerController::setHandHide(bool hide) {
    if (HandAnimation* hand = items.get()) hand->SetHide(hide);
}

bool PlayerController::isLadder(const eng::SceneObject& other) const { return canClimbing && other.tag == kLadderTag; }

// Entering and leaving are kept in step with _isClimbing, so the walking speed is halved and
// doubled exactly once each even when volumes overlap or a contact is missed while the
// controller was switched off.
void PlayerController::onTriggerEnter(eng::SceneObject& other) {
    if (!isLadder(other) || _isClimbing) return;
    canRunning = false;
    _isClimbing = true;
    walkingValue *= 0.5f;
}

void PlayerController::onTriggerStay(eng::SceneObject& other) {
    if (!isLadder(other)) return;
    if (!_isClimbing) onTriggerEnter(other);
    if (!camera) return;
    glm::quat q = camera->transform.localRotation;
    if (q.w < 0.0f) q = -q;
    // Looking up gives a positive x here: forward climbs while looking up, descends while
    // looking down, and a level view does not climb.
    const float climb = scene().input().axis("Vertical") * speed * (q.x / 1.7f);
    moveDirection = glm::vec3(0.0f, climb, 0.0f);
}

void PlayerController::onTriggerExit(eng::SceneObject& other) {
    if (!isLadder(other) || !_isClimbing) return;
    leaveLadder();
}

// Switched off on a ladder (a panel, the clinic transfer) the leaving contact may never reach
// this component; leave now, and a stay picks the ladder up again once switched back on.
void PlayerController::onDisable() {
    if (_isClimbing) leaveLadder();
}

void PlayerController::leaveLadder() {
    canRunning = true;
    _isClimbing = false;
    walkingValue *= 2.0f;
    setHandHide(false);
}

void PlayerController::setView(float yawDegrees, float pitchDegrees) {
    // A negative _rotationX looks up, as in look().
    _rotationX = std::clamp(-pitchDegrees, -lookXLimit, lookXLimit);
    if (camera) camera->transform.localRotation = glm::angleAxis(glm::radians(-_rotationX), glm::vec3(1, 0, 0));
    transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
}

void PlayerController::PandanganLurus() {
    lookvertical = 0.0f;
    lookhorizontal = 0.0f;
    _rotationX = 0.0f;
    if (camera) camera->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PlayerController::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.value("camera", camera);
    f.value("items", items);
    f.value("croughSpeed", croughSpeed);
    f.value("runingSpeed", runingSpeed);
    f.value("jumpSpeed", jumpSpeed);
    f.value("lookXLimit", lookXLimit);
    f.value("runningFOV", runningFOV);
    f.value("speedToFOV", speedToFOV);
    f.value("croughHeight", croughHeight);
    f.value("gravity", gravity);
    f.value("timeToRunning", timeToRunning);
    f.value("canMove", canMove);
    f.value("canRunning", canRunning);
    f.value("canClimbing", canClimbing);
    f.value("speed", speed);
    f.value("_isClimbing", _isClimbing);
    f.value("canHideDistanceWall", canHideDistanceWall);
    f.value("hideDistance", hideDistance);
    f.value("layerMaskInt", layerMaskInt);
    f.value("characterController", characterController);
    f.value("moveDirection", moveDirection);
    f.value("_isCrough", _isCrough);
    f.value("_installCroughHeight", _installCroughHeight);
    f.value("_rotationX", _rotationX);
    f.value("isRunning", isRunning);
    f.value("_installFOV", _installFOV);
    f.value("_cam", _cam);
    f.value("moving", moving);
    f.value("vertical", vertical);
    f.value("horizontal", horizontal);
    f.value("lookvertical", lookvertical);
    f.value("lookhorizontal", lookhorizontal);
    f.value("_runningValue", _runningValue);
    f.value("_wallDistance", _wallDistance);
    f.value("walkingValue", walkingValue);
    f.value("Hide", Hide);
    f.op("PandanganLurus", this, &PlayerController::PandanganLurus);
}

}  // namespace lapak
