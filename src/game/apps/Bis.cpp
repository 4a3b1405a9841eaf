/*
 * Moves a bus along a straight line through the stop point nearest a given position. Datang and
 * Pergi choose the stop and the signed distances, and drive runs both as one tween over that
 * distance. Without a stop point neither does anything.
 */
#include "game/apps/Bis.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace lapak {

eng::SceneObject* Bis::berhentiDekat(glm::vec3 dekat) const {
    eng::SceneObject* best = nullptr;
    float bestD = 0.0f;
    for (std::size_t i = 0; i < listBerhenti.size(); ++i) {
        eng::SceneObject* s = listBerhenti[i];
        if (!s) continue;
        const float d = glm::distance(s->transform.position(), dekat);
        // The strict compare keeps the earlier entry when two stops are equally near.
        if (!best || d < bestD) {
            best = s;
            bestD = d;
        }
    }
    return best;
}

// Along the stop point's forward: `from` and `to` are metres from the stop (negative: before it).
void Bis::drive(eng::SceneObject& stop, float from, float to, float detik, bool arriving) {
    const glm::vec3 at = stop.transform.position();
    const glm::vec3 ahead = stop.transform.forward();
    transform().setRotation(stop.transform.rotation());
    transform().setPosition(at + ahead * from);
    object().setActive(true);
    // An earlier drive still running would otherwise go on writing the position against the new
    // one.
    scene().tweens().killTarget(this);
    eng::Ref<Bis> self = this;
    // at and ahead are copies, so the drive does not need the stop object once it has begun. The
    // 0.01 floor keeps a zero or negative duration out of the tween.
    auto tween = scene().tweens().value(this, life(), from, to, std::max(detik, 0.01f), [self, at, ahead](float s) {
        if (self) self->transform().setPosition(at + ahead * s);
    });
    if (arriving) {
        tween.ease(eng::Ease::OutQuad);
    } else {
        tween.ease(eng::Ease::InOutSine).onComplete([self] {
            if (self) self->object().setActive(false);
        });
    }
}

void Bis::Datang(glm::vec3 dekat, float detik) {
    // With jarakJalan at 28 the bus runs from -28 to 0 here, and from 0 to 28 in Pergi.
    if (eng::SceneObject* stop = berhentiDekat(dekat)) drive(*stop, -std::clamp(jarakJalan, 0.0f, 100.0f), 0.0f, detik, true);
}

void Bis::Pergi(glm::vec3 dekat, float detik) {
    if (eng::SceneObject* stop = berhentiDekat(dekat)) drive(*stop, 0.0f, std::clamp(jarakJalan, 0.0f, 100.0f), detik, false);
}

void Bis::describe(eng::Fields& f) {
    f.value("listBerhenti", listBerhenti);
    f.value("jarakJalan", jarakJalan).range(0.0, 100.0);
}

}  // namespace lapak
