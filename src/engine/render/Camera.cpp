/*
 * Builds the view matrix from the transform and the projection from the lens fields, limiting
 * those on use and leaving the stored values as set.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/SceneObject.h"

namespace eng {

glm::mat4 Camera::view() const {
    // The world matrix without scale: a scaled rig must not squash the picture.
    const Transform& t = transform();
    return glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
}

glm::mat4 Camera::projection(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float n = std::max(nearClip, 1e-3f);
    // Far is held to at least twice near, so the depth range cannot collapse: near 0.05 with far 0
    // gives 0.1.
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), n, std::max(farClip, n * 2));
}

void Camera::describe(Fields& f) {
    f.value("fieldOfView", fieldOfView);
    f.value("nearClip", nearClip);
    f.value("farClip", farClip);
}

}  // namespace eng
