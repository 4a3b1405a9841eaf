/*
 * Computes a bob, a hand sway and a roll from the player controller's movement and look values,
 * and lays them over rest poses captured in onStart. Each frame writes rest plus offset rather
 * than adding to the current pose, so nothing drifts. The offsets ease towards their targets, and
 * rest clears them when the component is disabled.
 */
#include "game/player/CameraEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/physics/CharacterController.h"
#include "game/player/PlayerController.h"

namespace lapak {

namespace {

constexpr float kPi = 3.14159265f;

// Moves x by a fraction of the gap to t. Rate 8 at 0.016 s covers 0.128 of it; at 0.2 s the
// product 1.6 is clamped to 1, so a long frame lands on the target instead of overshooting.
void approach(glm::vec3& x, const glm::vec3& t, float rate, float dt) { x += (t - x) * std::clamp(rate * dt, 0.0f, 1.0f); }
void approach(float& x, float t, float rate, float dt) { x += (t - x) * std::clamp(rate * dt, 0.0f, 1.0f); }

}  // namespace

void CameraEffects::onStart() {
    // Starts at this node itself and stops at the first PlayerController on the way up. If there
    // is none, onLateUpdate does nothing.
    if (!controller)
        for (eng::SceneObject* o = &object(); o && !controller; o = o->parent()) controller = o->get<PlayerController>();
    viewRest_ = transform().localPosition;
    viewRestRotation_ = transform().localRotation;
    if (hand) handRest_ = hand->transform.localPosition;
    started_ = true;
}

void CameraEffects::onLateUpdate() {
    PlayerController* pc = controller.get();
    if (!pc) return;
    const float dt = scene().time().deltaTime;
    const eng::CharacterController* cc = pc->characterController.get();
    const glm::vec3 v = cc ? cc->velocity() : glm::vec3(0.0f);
    // Vertical speed is left out, so only movement over the ground drives the bob.
    const float groundSpeed = glm::length(glm::vec3(v.x, 0.0f, v.z));
    // Used as a divisor below, so a bobWalkSpeed of 0 must not reach it.
    const float reference = std::max(bobWalkSpeed, 0.01f);

    // Head bob: up and down once a step, side to side once every two, faster and deeper with speed.
    if (headBob && cc && cc->isGrounded() && groundSpeed > 0.1f) {
        const float pace = groundSpeed / reference;
        // The phase counts steps and wraps at 2, where both sines have finished whole cycles, so
        // the wrap causes no jump. At 0.25 the vertical sine is at its peak, 0.045 at walking
        // pace; the sideways one peaks at 0.5.
        phase_ = std::fmod(phase_ + dt * bobFrequency * pace, 2.0f);
        // Depth stops growing at 1.5 times walking speed, while the step rate goes on rising.
        const float depth = std::min(pace, 1.5f);
        bobOffset = glm::vec3(std::sin(phase_ * kPi) * bobSideAmplitude * depth,
                              std::sin(phase_ * 2.0f * kPi) * bobAmplitude * depth, 0.0f);
    } else {
        approach(bobOffset, glm::vec3(0.0f), bobReturnRate, dt);
        // Easing never quite arrives, so a tiny remainder is snapped to zero. The phase restarts
        // with it, and the next walk begins at the rest position.
        if (glm::length(bobOffset) < 1e-4f) {
            bobOffset = glm::vec3(0.0f);
            phase_ = 0.0f;
        }
    }
    transform().localPosition = viewRest_ + bobOffset;

    // Hand sway: the hand lags behind walking and turning.
    if (hand) {
        // With handSway off the target stays zero, so the hand glides back to rest rather than
        // jumping.
        glm::vec3 target(0.0f);
        if (handSway) {
            target = glm::vec3(-pc->horizontal * swayMove - pc->lookhorizontal * swayLook, pc->lookvertical * swayLook,
                               pc->vertical * swayMove);
            // Limits each axis on its own, not the length of the offset.
            target = glm::clamp(target, glm::vec3(-swayMax), glm::vec3(swayMax));
        }
        approach(swayOffset, target, swayRate, dt);
        hand->transform.localPosition = handRest_ + swayOffset;
    }

    // Movement tilt: a slight roll into sideways walking. The node the controller pitches is
    // left alone, as its rotation is the controller's.
    if (&object() != pc->camera.get()) {
        // Half of walking speed sideways gives 0.5, hence a target of 1 degree at the default
        // tiltAngle, against the sign of horizontal.
        const float side = std::clamp(pc->horizontal / reference, -1.0f, 1.0f);
        approach(tilt, movementTilt ? -side * tiltAngle : 0.0f, tiltRate, dt);
        transform().localRotation = viewRestRotation_ * glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1));
    }
}

void CameraEffects::onDisable() { rest(); }

void CameraEffects::rest() {
    bobOffset = glm::vec3(0.0f);
    swayOffset = glm::vec3(0.0f);
    tilt = 0.0f;
    phase_ = 0.0f;
    // Before onStart the rest poses are still defaults, and writing them would move the view and
    // hand to their parents' origins.
    if (!started_) return;
    transform().localPosition = viewRest_;
    if (!controller || &object() != controller->camera.get()) transform().localRotation = viewRestRotation_;
    if (hand) hand->transform.localPosition = handRest_;
}

// The last three entries are working values that onLateUpdate keeps changing; the ones above tune
// the effect.
void CameraEffects::describe(eng::Fields& f) {
    f.value("controller", controller);
    f.value("hand", hand);
    f.value("headBob", headBob);
    f.value("bobFrequency", bobFrequency);
    f.value("bobAmplitude", bobAmplitude);
    f.value("bobSideAmplitude", bobSideAmplitude);
    f.value("bobWalkSpeed", bobWalkSpeed);
    f.value("bobReturnRate", bobReturnRate);
    f.value("handSway", handSway);
    f.value("swayMove", swayMove);
    f.value("swayLook", swayLook);
    f.value("swayMax", swayMax);
    f.value("swayRate", swayRate);
    f.value("movementTilt", movementTilt);
    f.value("tiltAngle", tiltAngle);
    f.value("tiltRate", tiltRate);
    f.value("bobOffset", bobOffset);
    f.value("swayOffset", swayOffset);
    f.value("tilt", tilt);
}

}  // namespace lapak
