/*
 * Turns anchors, pivot and size into rectangles. A rectangle is first laid out unscaled inside its
 * parent's unscaled rectangle, while the scales gathered on the way down are kept apart in an
 * affine map. worldRect() applies that map once at the end. Nothing is cached, so each call walks
 * up to the nearest canvas and sees the current fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // With the anchors at the parent's corners, sizeDelta is added to the parent's size: an inset
    // of 10 in a 200 wide parent gives 200 - 20 = 180, starting at x = 10.
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

UiRect RectTransform::rectIn(const UiRect& p) const {
    const float ax0 = p.x + p.w * anchorMin.x, ay0 = p.y + p.h * anchorMin.y;
    const float ax1 = p.x + p.w * anchorMax.x, ay1 = p.y + p.h * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchor centre plus the anchored position.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

namespace {
// Maps layout coordinates to canvas coordinates: p' = s * p + t.
struct Affine2 {
    float sx = 1, sy = 1, tx = 0, ty = 0;
};

// The nearest canvas ends the recursion and starts a fresh coordinate space, so its own scale and
// whatever lies above it do not count.
void layoutOf(const SceneObject& obj, UiRect& rect, Affine2& map) {
    if (auto* canvas = obj.get<Canvas>()) {
        rect = {0, 0, canvas->size.x, canvas->size.y};
        map = {};
        return;
    }
    // Used as the parent area when the topmost object has no canvas.
    UiRect parentRect{0, 0, 1280, 720};
    Affine2 parentMap;
    if (const SceneObject* p = obj.parent()) layoutOf(*p, parentRect, parentMap);
    const auto* rt = obj.get<RectTransform>();
    rect = rt ? rt->rectIn(parentRect) : parentRect;
    // Own scale about the pivot, then the parents' mapping.
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec3 s = obj.transform.localScale;
    const float px = rect.x + rect.w * pivot.x, py = rect.y + rect.h * pivot.y;
    // Keeps the pivot fixed: with px = 100, a scale of 2 and an unscaled parent, tx = -100, so 100
    // maps to 2 * 100 - 100 = 100.
    map = {parentMap.sx * s.x, parentMap.sy * s.y, parentMap.sx * (px - s.x * px) + parentMap.tx,
           parentMap.sy * (py - s.y * py) + parentMap.ty};
}
}  // namespace

UiRect RectTransform::worldRect() const {
    UiRect r;
    Affine2 m;
    layoutOf(object(), r, m);
    return {m.sx * r.x + m.tx, m.sy * r.y + m.ty, m.sx * r.w, m.sy * r.h};
}

void RectTransform::describe(Fields& f) {
    f.value("anchorMin", anchorMin);
    f.value("anchorMax", anchorMax);
    f.value("pivot", pivot);
    f.value("anchoredPosition", anchoredPosition);
    f.value("sizeDelta", sizeDelta);
}

}  // namespace eng
