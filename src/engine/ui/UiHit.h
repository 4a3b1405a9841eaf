// Where a press on the UI lands: how the canvases lie on a window, the top widget under a
// point and the widget that handles the press. The window's pointer and the script driver's
// clicks both ask here, so a script clicks only what a finger could.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace eng {

class Scene;
class SceneObject;
class Canvas;

// How a canvas lies on the window: its height fills the window's (its width follows the
// window's shape, never narrower than 4:3), centred.
struct CanvasView {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};
    glm::vec2 toPixels(glm::vec2 units) const { return offset + units * scale; }
    glm::vec2 toUnits(glm::vec2 px) const { return (px - offset) / scale; }
    UiRect toPixels(const UiRect& r) const { return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale}; }
};
// Sets the canvas's width in units to match the window's shape and returns where it lies.
CanvasView fitCanvas(Canvas& canvas, int width, int height);
// Active canvases, lowest sort order first (scene order among equals): the drawing order.
std::vector<Canvas*> canvasesInDrawOrder(Scene& scene);

// The canvas an element lies on (nullptr: none).
Canvas* canvasOf(const SceneObject& obj);
// An element's rectangle in canvas units: its own, else the nearest one above it, else its canvas's.
UiRect elementRect(const SceneObject& obj);

// The element a press at `px` (window pixels of a `width` x `height` window) lands on: the top
// active element with a hit picture or a handler, inside groups that let the pointer through.
// nullptr: none (the world gets the press).
SceneObject* uiHitTest(Scene& scene, glm::vec2 px, int width, int height);
// The widget that handles a press on `hit`: it or the nearest handler above it on its canvas.
SceneObject* uiHandlerOf(SceneObject* hit);

}  // namespace eng
