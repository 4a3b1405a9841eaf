// Draws the frame's debug lines (engine/render/DebugDraw) over the world, depth-tested so the
// navmesh outline hides behind walls. F9 toggles the navigation overlay.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "engine/platform/Gl.h"

namespace eng {

class Input;

class DebugLineRenderer {
public:
    DebugLineRenderer() = default;
    ~DebugLineRenderer();
    DebugLineRenderer(const DebugLineRenderer&) = delete;
    DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;

    bool init(std::string& error);
    // Reads the toggle key; the key's held state is used, as its press edge is gone by the
    // time the window draws.
    void handleKeys(const Input& input);
    void draw(const glm::mat4& viewProjection);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    bool toggleHeld_ = false;
};

}  // namespace eng
