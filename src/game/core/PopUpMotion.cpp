/*
 * Starts two independent tweens when the object is created, one moving its rectangle and one
 * fading its canvas group; an object that lacks either part skips that half.
 */
#include "game/core/PopUpMotion.h"

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace lapak {

void PopUpMotion::onCreate() {
    auto& tweens = scene().tweens();
    if (auto* rect = object().get<eng::RectTransform>()) {
        const glm::vec2 start = rect->anchoredPosition;
        const float up = rise;
        tweens.value(rect, rect->life(), 0.0f, 1.0f, seconds, [rect, start, up](float t) {
            rect->anchoredPosition = start - glm::vec2(0.0f, up * t);  // +y is down
        }).ease(eng::Ease::OutCubic);
    }
    // With the defaults the fade waits 0.45 s and then takes 0.55 s, so it ends together with the
    // rise.
    if (auto* group = object().get<eng::CanvasGroup>()) {
        group->alpha = 1.0f;
        tweens.alpha(*group, 0.0f, seconds * (1.0f - fadeFrom)).delay(seconds * fadeFrom).ease(eng::Ease::InQuad);
    }
}

void PopUpMotion::describe(eng::Fields& f) {
    f.value("rise", rise);
    f.value("seconds", seconds);
    f.value("fadeFrom", fadeFrom);
}

}  // namespace lapak
