#include "game/player/FallRecovery.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/PlayerController.h"

namespace lapak {

void FallRecovery::onStart() {
    if (!characterController) characterController = object().get<eng::CharacterController>();
    if (!playerController) playerController = object().get<PlayerController>();
    startPos_ = transform().position();
    startRot_ = transform().rotation();
}

void FallRecovery::onUpdate() {
    if (jatuh) return;
    if (transform().position().y < std::clamp(killHeight, kKillHeightMin, kKillHeightMax)) {
        startRoutine(recover());
        return;
    }
    if (standingOnGround()) {
        lastGround = transform().position();
        adaPijakan = true;
    }
}

// On the ground, and the ground right under the middle of the capsule: a capsule perched on an
// edge by its round bottom is no place to be put back on.
bool FallRecovery::standingOnGround() const {
    const eng::CharacterController* cc = characterController.get();
    eng::PhysicsWorld* world = scene().physics();
    if (!cc || !world || !cc->isActiveAndEnabled() || !cc->isGrounded()) return false;
    const glm::vec3 centre = transform().position() + transform().rotation() * cc->center;
    const float reach = std::max(cc->height, 2.0f * cc->radius) * 0.5f + std::max(cc->stepOffset, 0.0f) + cc->skinWidth;
    const auto hit = world->raycast(centre, {0, -1, 0}, reach, world->collisionMask(object().layer));
    return hit && hit->normal.y >= std::cos(glm::radians(std::clamp(cc->slopeLimit, 0.0f, 90.0f)));
}

void FallRecovery::putBack() {
    if (adaPijakan) {
        transform().setPosition(lastGround);
    } else if (pintuToko) {
        transform().setPosition(pintuToko->transform.position());
        transform().setRotation(pintuToko->transform.rotation());
    } else {
        transform().setPosition(startPos_);
        transform().setRotation(startRot_);
    }
    // Should that ground be gone too, the next fall goes to the door rather than round again.
    adaPijakan = false;
    if (playerController) playerController->moveDirection = glm::vec3(0.0f);
}

eng::Routine FallRecovery::recover() {
    jatuh = true;
    // The panel is shared with the auction and the sleep; a fade already on screen is theirs.
    const bool fade = panelFade && canvasGroupFade && !panelFade->activeSelf();
    if (fade) {
        panelFade->setActive(true);
        scene().tweens().killTarget(canvasGroupFade.get());
        canvasGroupFade->alpha = 0.0f;
        scene().tweens().alpha(*canvasGroupFade, 1.0f, kFadeSeconds);
        co_await eng::wait(kFadeSeconds);
    }
    putBack();
    if (fade) {
        scene().tweens().alpha(*canvasGroupFade, 0.0f, kFadeSeconds);
        co_await eng::wait(kFadeSeconds);
        panelFade->setActive(false);
    }
    jatuh = false;
}

void FallRecovery::describe(eng::Fields& f) {
    f.value("playerController", playerController).runtime();
    f.value("characterController", characterController).runtime();
    f.value("pintuToko", pintuToko).runtime();
    f.value("panelFade", panelFade).runtime();
    f.value("canvasGroupFade", canvasGroupFade).runtime();
    f.value("killHeight", killHeight).range(kKillHeightMin, kKillHeightMax);
    f.value("jatuh", jatuh).runtime();
    f.value("adaPijakan", adaPijakan).runtime();
    f.value("lastGround", lastGround).runtime();
}

}  // namespace lapak
