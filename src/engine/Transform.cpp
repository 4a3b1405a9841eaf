/*
 * Converts between an object's local position, rotation and scale and its world placement by
 * recursing through the parents on each call. Nothing is cached, so a change to an ancestor shows
 * at the next read. The world setters undo the parent's transform and store a local value;
 * directions and lookAt build on the world rotation.
 */
#include "engine/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/SceneObject.h"

namespace eng {

glm::mat4 Transform::localMatrix() const {
    // Translate * rotate * scale: a point is scaled first, then turned, then moved, so the
    // object's own scale does not stretch localPosition.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
    const SceneObject* p = owner_.parent();
    return p ? p->transform.worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const SceneObject* p = owner_.parent();
    return p ? glm::vec3(p->transform.worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    const SceneObject* p = owner_.parent();
    // Needs an invertible parent matrix, so no ancestor may have a zero scale on an axis. With a
    // parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    localPosition = p ? glm::vec3(glm::inverse(p->transform.worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const SceneObject* p = owner_.parent();
    return p ? p->transform.rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const SceneObject* p = owner_.parent();
    localRotation = p ? glm::inverse(p->transform.rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(glm::quat(glm::radians(d))); }
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation = glm::quat(glm::radians(d)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // Neither a zero direction nor a zero up vector can be normalized, so the rotation stays as it
    // is.
    if (glm::length(dir) < 1e-6f || glm::length(worldUp) < 1e-6f) return;
    const glm::vec3 d = glm::normalize(dir);
    glm::vec3 up = glm::normalize(worldUp);
    if (std::fabs(glm::dot(d, up)) > 0.9999f) {
        // Straight up or down the up vector says nothing: pitch over the current heading, so
        // the view's top leans back when looking up and forward when looking down.
        const glm::vec3 f = forward();
        if (glm::dot(f, d) > 0.9999f) return;  // already looking there
        // Facing straight down and asked to look straight up, the heading is parallel to d too, so
        // the object's own up vector serves instead.
        up = std::fabs(glm::dot(f, d)) > 0.9999f ? this->up() : (glm::dot(d, up) > 0 ? -f : f);
    }
    setRotation(glm::normalize(glm::quatLookAt(d, up)));
}

}  // namespace eng
