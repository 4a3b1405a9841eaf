#include "game/player/HandPose.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/player/HandNames.h"

namespace lapak {

namespace {

constexpr float kPi = 3.14159265f;
// The hands go this far down and turn this far away when lowered.
const glm::vec3 kLowered{0.03f, -0.42f, 0.08f};
constexpr float kLoweredTurn = 0.45f;  // radians about the view's X axis
constexpr float kSweepBlend = 0.2f;    // seconds into and out of the stroke
constexpr float kStrokesPerSecond = 1.1f;
constexpr float kSwingOut = 0.25f;     // seconds back to rest after a swing

float approach(float v, float target, float step) { return v < target ? std::min(v + step, target) : std::max(v - step, target); }
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

glm::quat worldRotation(const eng::SceneObject* o) { return o ? o->transform.rotation() : glm::quat(1, 0, 0, 0); }

}  // namespace

bool HandPose::flag(const char* name) const { return animator && animator->getBool(name); }

void HandPose::onStart() {
    rest_ = transform().localPosition;
    restRot_ = transform().localRotation;
    if (bat) {
        batRest_ = bat->transform.localPosition;
        batRestRot_ = bat->transform.localRotation;
    }
    if (can) canRest_ = can->transform.localPosition;
    started_ = true;
}

glm::vec3 HandPose::broomHead() const {
    if (!sapu) return glm::vec3(0.0f);
    return glm::vec3(sapu->transform.worldMatrix() * glm::vec4(0.0f, -kBroomLength, 0.0f, 1.0f));
}

void HandPose::onLateUpdate() {
    if (!started_) return;
    const float dt = scene().time().deltaTime;
    hidden = approach(hidden, flag(kAnimHide) ? 1.0f : 0.0f, dt / kHideSeconds);
    const float h = smooth(hidden);
    transform().localPosition = rest_ + kLowered * h;
    transform().localRotation = restRot_ * glm::angleAxis(-kLoweredTurn * h, glm::vec3(1, 0, 0));
    if (sapu && sapu->activeInHierarchy()) poseBroom(dt);
    if (bat && bat->activeInHierarchy()) poseBat(dt);
    if (can && can->activeInHierarchy()) poseCan(dt);
}

// The grip stays in the hand; the head is laid on a point of the floor ahead, in the player's
// own frame, so it reaches the floor whether the player looks up or down.
void HandPose::poseBroom(float dt) {
    const bool on = flag(kAnimSapu);
    sweep = approach(sweep, on ? 1.0f : 0.0f, dt / kSweepBlend);
    sweepTime_ = sweep > 0.0f ? sweepTime_ + dt : 0.0f;
    const eng::SceneObject* holder = sapu->parent();
    const eng::SceneObject* body = player.get();
    if (!holder || !body) return;
    const glm::mat4 toPlayer = glm::inverse(body->transform.worldMatrix());
    const glm::vec3 grip = glm::vec3(toPlayer * holder->transform.worldMatrix() * glm::vec4(sapu->transform.localPosition, 1.0f));
    const float w = smooth(sweep);
    const float height = kBroomRest + (kBroomSweep - kBroomRest) * w;
    const float side = 0.12f + 0.42f * w * std::sin(2.0f * kPi * kStrokesPerSecond * sweepTime_);
    const float drop = std::clamp(grip.y - height, 0.2f, kBroomLength * 0.98f);
    const float reach = std::sqrt(kBroomLength * kBroomLength - drop * drop);
    const float across = std::clamp(side - grip.x, -reach * 0.9f, reach * 0.9f);
    const float ahead = std::sqrt(std::max(reach * reach - across * across, 1e-4f));
    const glm::vec3 head = grip + glm::vec3(across, -drop, -ahead);
    const glm::vec3 y = glm::normalize(grip - head);  // the model's +Y runs from head to grip
    glm::vec3 z = glm::vec3(0, 0, 1) - y * y.z;
    z = glm::length(z) > 1e-4f ? glm::normalize(z) : glm::vec3(0, 0, 1);
    const glm::vec3 x = glm::cross(y, z);
    const glm::quat inPlayer = glm::quat_cast(glm::mat3(x, y, z));
    sapu->transform.localRotation = glm::inverse(worldRotation(holder)) * worldRotation(body) * inPlayer;
}

// A swing from over the right shoulder, across the front, to the left.
void HandPose::poseBat(float dt) {
    const bool on = flag(kAnimBat);
    if (on && !swinging_) swing = 0.0f;
    swinging_ = on;
    if (on) {
        swing = std::min(swing + dt / 0.32f, 1.0f);
        swingWeight_ = 1.0f;
    } else {
        swingWeight_ = approach(swingWeight_, 0.0f, dt / kSwingOut);
    }
    // Level, pointing ahead, turned from the right (+) to the left (-) about the view's up.
    const float turn = -0.9f + 2.3f * smooth(swing);
    const glm::quat level = glm::angleAxis(turn, glm::vec3(0, 1, 0)) * glm::angleAxis(-kPi * 0.5f, glm::vec3(1, 0, 0));
    const glm::quat pose = glm::slerp(batRestRot_, level, smooth(swingWeight_));
    bat->transform.localRotation = pose;
    bat->transform.localPosition = batRest_ + glm::vec3(-0.12f, 0.05f, -0.08f) * smooth(swingWeight_);
}

void HandPose::poseCan(float dt) {
    press_ = approach(press_, flag(kAnimSemprot) ? 1.0f : 0.0f, dt / 0.08f);
    can->transform.localPosition = canRest_ + glm::vec3(-0.02f, 0.03f, -0.06f) * press_;
}

void HandPose::describe(eng::Fields& f) {
    f.wired("animator", animator);
    f.wired("player", player);
    f.value("sapu", sapu);
    f.value("bat", bat);
    f.value("can", can);
    f.value("hidden", hidden).runtime();
    f.value("sweep", sweep).runtime();
    f.value("swing", swing).runtime();
    // The broom's head over the player's feet, for scripts.
    f.prop<float>("broomHeadHeight", [this] {
        return player ? broomHead().y - player->transform.position().y : 0.0f;
    });
}

}  // namespace lapak
