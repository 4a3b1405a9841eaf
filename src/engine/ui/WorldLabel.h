// Keeps a HUD element over a point in the world: a name tag over a character's head. Each late
// update it projects the followed object's position (plus an offset) through the scene's camera
// onto the canvas, and hides its content while the point is behind the camera or the followed
// object is inactive, and, when asked, while something solid stands between the camera and it.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

namespace eng {

class Canvas;

class WorldLabel final : public Component {
    ENG_COMPONENT(WorldLabel)
public:
    Ref<SceneObject> target;      // the object followed
    glm::vec3 offset{0.0f};       // world offset from the target's position
    Ref<Camera> camera;           // empty: the first active camera in the scene
    Ref<SceneObject> content;     // shown and hidden; empty: every child of this element
    float maxDistance = 0.0f;     // beyond this the label hides; 0: no limit
    // Hide while a solid collider other than the target's own lies between the camera and the
    // point: a label on a fixed thing (a sign) must not show through the wall in front of it.
    bool hideWhenBlocked = false;

    // Where `world` lands on a canvas of `canvasSize` units (top-left origin, y down) seen
    // through `cam`; false when the point is behind the camera (or on its near plane).
    static bool project(const Camera& cam, glm::vec2 canvasSize, glm::vec3 world, glm::vec2& out);

    bool shown() const { return shown_; }
    // Places (or hides) the label now; the engine calls it every late update.
    void follow();

    void onLateUpdate() override;
    void describe(Fields& f) override;

private:
    void show(bool on);
    bool blocked(glm::vec3 from, glm::vec3 to, const SceneObject& target);
    bool shown_ = true;
    // The canvas above, found again only when the scene's structure changed.
    const Canvas* canvas_ = nullptr;
    std::uint64_t canvasAt_ = 0;
};

}  // namespace eng
