/*
 * Runs one visibility and placement pass per late update. The pass finds a target, camera and
 * canvas, then tests distance, projection and, if asked, line of sight; the first test to fail
 * hides the label and ends the pass. A label that passes is moved first and shown last, so it does
 * not come back at its old place.
 */
#include "engine/ui/WorldLabel.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// The search starts at the object itself, so a Canvas on the label's own element wins over one
// further up.
const Canvas* canvasAbove(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (const auto* c = o->get<Canvas>()) return c;
    return nullptr;
}
}  // namespace

bool WorldLabel::project(const Camera& cam, glm::vec2 canvasSize, glm::vec3 world, glm::vec2& out) {
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return false;
    // The window fits the canvas's width to its own shape, so the canvas's aspect is the view's.
    const glm::mat4 vp = cam.projection(canvasSize.x / canvasSize.y) * cam.view();
    const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
    // Under a perspective projection w is the distance in front of the camera. The 1e-3 floor
    // keeps the divisions below away from zero even with a near plane of 0.
    if (!(clip.w > std::max(cam.nearClip, 1e-3f))) return false;  // behind, or NaN
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // On a 1920 x 1080 canvas nx = 0, ny = 1 gives (960, 0), the middle of the top edge. A point
    // off to the side lands outside the canvas and still counts as projected.
    out = {(nx * 0.5f + 0.5f) * canvasSize.x, (0.5f - ny * 0.5f) * canvasSize.y};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void WorldLabel::show(bool on) {
    shown_ = on;
    if (content) {
        if (content->activeSelf() != on) content->setActive(on);
        return;
    }
    // The element carrying this component is not switched itself, only its children.
    for (SceneObject* child : object().children())
        if (child->activeSelf() != on) child->setActive(on);
}

bool WorldLabel::blocked(glm::vec3 from, glm::vec3 to, const SceneObject& target) {
    PhysicsWorld* physics = scene().physics();
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // A hair short of the point, so a collider the point sits on does not count.
    if (!physics || !(length > 0.05f)) return false;
    for (const RayHit& hit : physics->raycastAll(from, d, length - 0.05f)) {
        bool own = false;
        // Climbing from the hit object lets a collider on a child of the target count as the
        // target's own.
        for (const SceneObject* o = hit.object; o && !own; o = o->parent()) own = o == &target;
        if (!own) return true;
    }
    return false;
}

void WorldLabel::follow() {
    SceneObject* t = target.get();
    const Camera* cam = camera ? camera.get() : scene().findObjectOfType<Camera>();
    // canvas_ is a plain pointer, so its validity rests on structure() changing whenever a canvas
    // comes, goes or moves.
    if (canvasAt_ != scene().structure()) {
        canvas_ = canvasAbove(object());
        canvasAt_ = scene().structure();
    }
    const Canvas* canvas = canvas_;
    if (!t || !t->activeInHierarchy() || !cam || !cam->isActiveAndEnabled() || !canvas) {
        show(false);
        return;
    }
    const glm::vec3 world = t->transform.position() + offset;
    if (maxDistance > 0.0f && glm::distance(world, cam->transform().position()) > maxDistance) {
        show(false);
        return;
    }
    glm::vec2 at;
    // The short circuit casts rays only for a point that did project, and only when
    // hideWhenBlocked is set.
    if (!project(*cam, canvas->size, world, at) ||
        (hideWhenBlocked && blocked(cam->transform().position(), world, *t))) {
        show(false);
        return;
    }
    if (auto* rt = object().get<RectTransform>()) {
        // Anchored to the parent's top-left corner, so the position is the point less that corner.
        UiRect parent{0, 0, canvas->size.x, canvas->size.y};
        if (SceneObject* p = object().parent())
            if (auto* prt = p->get<RectTransform>()) parent = prt->worldRect();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        // A point at (960, 200) under a parent whose corner is at (100, 50) gives (860, 150).
        rt->anchoredPosition = at - glm::vec2(parent.x, parent.y);
    }
    show(true);
}

void WorldLabel::onLateUpdate() { follow(); }

void WorldLabel::describe(Fields& f) {
    f.value("target", target);
    f.value("offset", offset);
    f.value("camera", camera);
    f.value("content", content);
    f.value("maxDistance", maxDistance);
    f.value("hideWhenBlocked", hideWhenBlocked);
    f.prop<bool>("shown", [this] { return shown_; });
}

}  // namespace eng
