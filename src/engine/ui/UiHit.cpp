/*
 * Finds the UI element under a window point and the widget that answers for it. uiHitTest() goes
 * through the canvases from the topmost down, fits each to the window, converts the point to
 * canvas units and searches the object tree in reverse drawing order. Its result may be a plain
 * picture, so uiHandlerOf() then climbs to the nearest object with an enabled handler.
 */
#include "engine/ui/UiHit.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace eng {

namespace {
template <class T>
T* enabledOn(const SceneObject& o) {
    T* c = o.get<T>();
    return c && c->enabled() ? c : nullptr;
}

bool handles(const SceneObject& o) {
    return enabledOn<Button>(o) || enabledOn<Toggle>(o) || enabledOn<Slider>(o) || enabledOn<TextInput>(o) ||
           enabledOn<PointerEvents>(o);
}

bool hittable(const SceneObject& o) {
    const Image* img = enabledOn<Image>(o);
    return (img && img->raycastTarget) || handles(o);
}
}  // namespace

CanvasView fitCanvas(Canvas& canvas, int width, int height) {
    CanvasView v;
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const float refH = std::max(canvas.size.y, 1.0f);
    // A 600 x 800 window and a height of 600 units give max(450, 800) = 800 units of width. The
    // scale is then min(1.33, 0.75) = 0.75, which leaves bands of 175 pixels above and below.
    canvas.size.x = std::max(refH * w / h, refH * 4.0f / 3.0f);
    v.scale = std::min(h / refH, w / canvas.size.x);
    v.offset = {(w - canvas.size.x * v.scale) * 0.5f, (h - refH * v.scale) * 0.5f};
    return v;
}

std::vector<Canvas*> canvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.findObjectsOfType<Canvas>())
        if (c->enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

Canvas* canvasOf(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->get<Canvas>()) return c;
    return nullptr;
}

UiRect elementRect(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        if (const auto* rt = o->get<RectTransform>()) return rt->worldRect();
        if (const auto* c = o->get<Canvas>()) return {0, 0, c->size.x, c->size.y};
    }
    return {};
}

SceneObject* uiHitTest(Scene& scene, glm::vec2 px, int width, int height) {
    auto canvases = canvasesInDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // Fitting also updates the canvas width, which elementRect() depends on below, so it has
        // to come before the search.
        const glm::vec2 u = fitCanvas(**it, width, height).toUnits(px);
        // Top first: later siblings and children lie over earlier ones.
        auto top = [&](auto& self, SceneObject& o) -> SceneObject* {
            if (!o.activeSelf()) return nullptr;
            // A group that lets the pointer through takes its whole subtree out of the search.
            if (auto* g = enabledOn<CanvasGroup>(o); g && !g->blocksRaycasts) return nullptr;
            const auto& kids = o.children();
            for (auto k = kids.rbegin(); k != kids.rend(); ++k) {
                // Nested canvases have their own turn in the outer loop, with their own sort order
                // and units.
                if ((*k)->get<Canvas>()) continue;
                if (SceneObject* hit = self(self, **k)) return hit;
            }
            // Tested after the children and never before them, so a child reaching outside its
            // parent's rectangle can still be hit.
            return hittable(o) && elementRect(o).contains(u) ? &o : nullptr;
        };
        if (SceneObject* hit = top(top, (*it)->object())) return hit;
    }
    return nullptr;
}

SceneObject* uiHandlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (handles(*o)) return o;
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace eng
