// The screen effect's volume: while an active one is in the scene, the renderer grades the
// world's picture (a warm multiply tint) and darkens its edges (a vignette), in one cheap pass
// that reads no texture.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace eng {

class PostProcessVolume final : public Component {
    ENG_COMPONENT(PostProcessVolume)
public:
    glm::vec3 tint{1.0f, 0.96f, 0.88f};  // multiplied into the picture
    float vignette = 0.45f;               // 0: none, 1: the corners go dark

    void describe(Fields& f) override;
};

}  // namespace eng
