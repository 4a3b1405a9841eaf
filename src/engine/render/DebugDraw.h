// Coloured lines any code may add during a frame (navmesh, agents' paths, tools); the window
// draws them over the world. The list is emptied when the next frame starts, so headless runs
// never pile lines up.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct DebugLine {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec4 color{1.0f};
};

class DebugDraw {
public:
    // The process's one list.
    static DebugDraw& get();

    void line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color);
    // Three short axis lines through p.
    void cross(const glm::vec3& p, float size, const glm::vec4& color);
    // A flat circle round p (in the ground plane).
    void circle(const glm::vec3& p, float radius, const glm::vec4& color, int segments = 16);

    const std::vector<DebugLine>& lines() const { return lines_; }
    // Called by the scene when a frame starts.
    void beginFrame() { lines_.clear(); }

    // Overlays the window toggles (F9): the navmesh and the agents' paths.
    bool showNav = false;

    // A runaway caller cannot grow the list without bound; lines past it are dropped.
    static constexpr std::size_t kMaxLines = 1u << 20;

private:
    std::vector<DebugLine> lines_;
};

}  // namespace eng
