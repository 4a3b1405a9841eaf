// The view the window draws the world from: the first active camera in the scene.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/Component.h"

namespace eng {

class Camera final : public Component {
    ENG_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees (the controller widens it while running)
    float nearClip = 0.05f;
    float farClip = 400.0f;

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    void describe(Fields& f) override;
};

}  // namespace eng
