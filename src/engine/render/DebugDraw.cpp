/*
 * Gathers coloured segments in one process-wide list. Crosses and circles are built from calls to
 * `line`, so its cap covers them as well, and a shape added near the limit may be cut short.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace eng {

DebugDraw& DebugDraw::get() {
    static DebugDraw instance;
    return instance;
}

void DebugDraw::line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
    if (lines_.size() >= kMaxLines) return;
    lines_.push_back(DebugLine{a, b, color});
}

void DebugDraw::cross(const glm::vec3& p, float size, const glm::vec4& color) {
    const float h = size * 0.5f;
    line(p - glm::vec3(h, 0, 0), p + glm::vec3(h, 0, 0), color);
    line(p - glm::vec3(0, h, 0), p + glm::vec3(0, h, 0), color);
    line(p - glm::vec3(0, 0, h), p + glm::vec3(0, 0, h), color);
}

void DebugDraw::circle(const glm::vec3& p, float radius, const glm::vec4& color, int segments) {
    if (segments < 3) segments = 3;
    const float step = 6.28318530718f / static_cast<float>(segments);
    glm::vec3 prev = p + glm::vec3(radius, 0, 0);
    // Starts at 1 because `prev` already holds angle 0; the last step is a full turn, which closes
    // the ring. 16 segments turn 22.5 degrees each.
    for (int i = 1; i <= segments; ++i) {
        const float t = step * static_cast<float>(i);
        glm::vec3 next = p + glm::vec3(std::cos(t) * radius, 0, std::sin(t) * radius);
        line(prev, next, color);
        prev = next;
    }
}

}  // namespace eng
