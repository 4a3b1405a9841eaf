/*
 * Turns the auctioneer to a bidder at once and, after a pause, swings it back to the rotation it
 * had at the start. Each call to RotasiTukangLelang replaces the pending turn-back, so the pause
 * counts from the latest bid. The turn, the turn-back and onDisable share one routine handle,
 * which is 0 when no turn-back is pending.
 */
#include "game/auction/TukangLelang.h"

#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"

namespace lapak {

void TukangLelang::RotasiTukangLelang(glm::vec3 arah) {
    if (animator) animator->setInteger(Transisi, 6);
    if (returnRotationCoroutine != 0) {
        stopRoutine(returnRotationCoroutine);
        returnRotationCoroutine = 0;
    }
    // Only the heading changes: the auctioneer looks at the bidder at its own height.
    const glm::vec3 from = transform().position();
    const glm::vec3 target(arah.x, from.y, arah.z);
    const glm::vec3 d = target - from;
    // A bidder straight above or below, or a non-finite position, gives no heading to look along,
    // so the current one stays; the turn-back is still scheduled.
    if (std::isfinite(d.x) && std::isfinite(d.z) && d.x * d.x + d.z * d.z > 1e-8f) transform().lookAt(target);
    returnRotationCoroutine = startRoutine(ReturnToOriginalRotation());
}

eng::Routine TukangLelang::ReturnToOriginalRotation() {
    co_await eng::wait(returnDelay);
    if (animator) animator->setInteger(Transisi, 5);
    float t = 0.0f;
    while (t < 1.0f) {
        // Each step starts from the rotation reached so far, so the turn closes in quickly; at the
        // default speed of 5, t reaches 1 after about 0.2 seconds.
        transform().setRotation(glm::slerp(transform().rotation(), originalRotation, t));
        t += scene().time().deltaTime * rotationSpeed;
        co_await eng::nextFrame();
    }
    // The loop ends without a step at t = 1, so the exact rotation is set here.
    transform().setRotation(originalRotation);
    returnRotationCoroutine = 0;
}

void TukangLelang::onStart() {
    animator = object().get<eng::Animator>();
    originalRotation = transform().rotation();
}

void TukangLelang::onDisable() {
    // Hiding ends the turn-back routine; its handle would otherwise name a routine long gone.
    if (returnRotationCoroutine == 0) return;
    returnRotationCoroutine = 0;
    transform().setRotation(originalRotation);
}

void TukangLelang::describe(eng::Fields& f) {
    f.value("rotationSpeed", rotationSpeed);
    f.value("returnDelay", returnDelay);
    // Euler degrees (pitch yaw roll), as a designer reads a rotation.
    f.prop<std::string>("originalRotation", [this] {
        const glm::vec3 e = glm::degrees(glm::eulerAngles(originalRotation));
        std::ostringstream out;
        out << eng::formatNumber(e.x) << ' ' << eng::formatNumber(e.y) << ' ' << eng::formatNumber(e.z);
        return out.str();
    });
    f.prop<bool>("returnRotationCoroutine", [this] { return returnRotationCoroutine != 0; });
    f.value("animator", animator);
    f.op("RotasiTukangLelang", this, &TukangLelang::RotasiTukangLelang);
}

}  // namespace lapak
