/*
 * Moves a part icon with the pointer and snaps it to its target. OnDrag() places the icon,
 * measures the distance and, when close enough, locks it, reports to the panel and glides it the
 * rest of the way. BetulinBarang::Setup() calls ResetPosisi() to unlock it and send it home.
 */
#include "game/items/IconDrag.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/Widgets.h"
#include "game/items/BetulinBarang.h"

namespace lapak {

namespace {
// Comparing centres of world rectangles works whatever pivots, anchors or parents the two have.
glm::vec2 centreOf(const eng::RectTransform& rt) {
    const eng::UiRect r = rt.worldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}
}  // namespace

void IconDrag::onCreate() {
    _rectTransform = object().get<eng::RectTransform>();
    _canvas = eng::canvasOf(object());
    // Read once, before any drag has moved the icon; ResetPosisi() returns here.
    if (_rectTransform) posisiAwal = _rectTransform->anchoredPosition;
    auto* events = object().get<eng::PointerEvents>();
    if (!events) {
        eng::devlog().warn("IconDrag '" + object().name + "': no pointer events on the icon; it cannot be dragged");
        return;
    }
    // Press and release do nothing of their own; the drag moves the icon.
    events->onBeginDrag.add(*this, [this](glm::vec2 p) { OnDrag(p); });
    events->onDrag.add(*this, [this](glm::vec2 p) { OnDrag(p); });
}

// Multiplies the scales of the parents below the canvas; parents at 0.5 and 0.8 give 0.4. The
// icon's own scale is left out, because anchoredPosition is measured in its parent's space.
glm::vec2 IconDrag::parentScale() const {
    glm::vec2 s(1.0f);
    for (const eng::SceneObject* o = object().parent(); o && !o->get<eng::Canvas>(); o = o->parent())
        s *= glm::vec2(o->transform.localScale);
    return s;
}

void IconDrag::OnDrag(glm::vec2 pointer) {
    if (!canDrag) return;
    eng::RectTransform* rt = _rectTransform.get();
    // Off any canvas the pointer has no place on the icon's plane: the event is ignored.
    if (!rt || !_canvas) return;
    const glm::vec2 scale = parentScale();
    // A parent scaled to almost nothing would make the divisions below blow up.
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return;
    // Brings the icon's centre under the pointer. At scale 0.5, a pointer 30 units away needs a
    // move of 60.
    rt->anchoredPosition += (pointer - centreOf(*rt)) / scale;
    eng::RectTransform* goal = target.get();
    if (!goal) return;
    const glm::vec2 toGoal = centreOf(*goal) - centreOf(*rt);
    if (glm::length(toGoal) >= kJarakSnap) return;
    // Locked before the panel is told, so further events of the same drag cannot count the part
    // twice. The snap happens during the drag, without waiting for release.
    canDrag = false;
    if (BetulinBarang* panel = betulinBarang.get()) panel->Betulin();
    const glm::vec2 from = rt->anchoredPosition, to = from + toGoal / scale;
    eng::Ref<eng::RectTransform> moving = rt;
    // Registered under `this`, which is how ResetPosisi() finds and stops it.
    scene().tweens().value(this, life(), 0.0f, 1.0f, kSnapSeconds, [moving, from, to](float t) {
        if (eng::RectTransform* r = moving.get()) r->anchoredPosition = from + (to - from) * t;
    }).ease(eng::Ease::OutQuad);
}

void IconDrag::ResetPosisi() {
    // Stopped first, or a running snap would pull the icon back to the target on its next step.
    scene().tweens().killTarget(this);
    canDrag = true;
    if (_rectTransform) _rectTransform->anchoredPosition = posisiAwal;
}

void IconDrag::describe(eng::Fields& f) {
    f.value("target", target);
    f.value("_rectTransform", _rectTransform);
    f.value("_canvas", _canvas);
    f.value("canDrag", canDrag).runtime();
    f.value("posisiAwal", posisiAwal).runtime();
    f.wired("betulinBarang", betulinBarang);
    f.op("ResetPosisi", this, &IconDrag::ResetPosisi);
}

}  // namespace lapak
