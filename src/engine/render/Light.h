// A light; the scene has one directional sun whose intensity the clock sets.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace eng {

class Light final : public Component {
    ENG_COMPONENT(Light)
public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    float intensity = 1.0f;
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float range = 10.0f;  // point lights
    void describe(Fields& f) override;
};

}  // namespace eng
