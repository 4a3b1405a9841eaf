// Root of a UI tree. Everything is laid out in canvas units of a reference size and scaled
// to the window; later canvases draw on top.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace eng {

class Canvas final : public Component {
    ENG_COMPONENT(Canvas)
public:
    glm::vec2 size{1280.0f, 720.0f};  // canvas units; the window keeps the height and fits the width
    int sortOrder = 0;
    void describe(Fields& f) override;
};

}  // namespace eng
