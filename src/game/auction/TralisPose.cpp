/*
 * Eases a grill door open or shut by stepping amount towards the animator's flag each frame and
 * turning it into a vertical scale and position.
 */
#include "game/auction/TralisPose.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace lapak {

void TralisPose::onCreate() {
    amount = animator && animator->getBool("open") ? 1.0f : 0.0f;
    apply();
}

void TralisPose::onUpdate() {
    if (!animator) return;
    const bool open = animator->getBool("open");
    const float target = open ? 1.0f : 0.0f;
    // The exact comparison works because the clamps below land on precisely 0 or 1.
    if (amount == target) return;
    const float step = seconds > 0.0f ? scene().time().deltaTime / seconds : 1.0f;
    amount = open ? std::min(1.0f, amount + step) : std::max(0.0f, amount - step);
    apply();
}

void TralisPose::apply() {
    // Eased at both ends; rolling up shortens the shutter from below while its top stays in the drum.
    const float t = amount * amount * (3.0f - 2.0f * amount);
    // Halfway, t is 0.5 and s is 0.515, so a shutter 4.2 high moves up by 2.037.
    const float s = 1.0f - (1.0f - rolled) * t;
    auto& tr = object().transform;
    tr.localScale.y = s;
    tr.localPosition.y = height * (1.0f - s);
}

void TralisPose::describe(eng::Fields& f) {
    f.value("animator", animator);
    f.value("height", height);
    f.value("seconds", seconds);
    f.value("rolled", rolled);
    f.value("amount", amount);
}

}  // namespace lapak
