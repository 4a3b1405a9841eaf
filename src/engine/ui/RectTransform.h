// Layout of a UI element inside its parent: anchors, pivot, position and size, in canvas units.
// Scale and rotation come from the object's transform (tweens pop panels in through its scale).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace eng {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left origin, canvas units
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

class RectTransform final : public Component {
    ENG_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};  // 0,0 top left; 1,1 bottom right of the parent
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};  // pivot offset from the anchor point, +y down
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Fill the parent completely (with an inset on each side).
    void stretch(float inset = 0.0f);
    // Anchor to one point of the parent with a fixed size.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = {0.5f, 0.5f});

    // Rectangle before scale, inside a parent rectangle.
    UiRect rectIn(const UiRect& parent) const;
    // Rectangle in canvas units, following parents up to the canvas (scale included).
    UiRect worldRect() const;

    void describe(Fields& f) override;
};

}  // namespace eng
