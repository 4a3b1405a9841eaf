/*
 * Turns the line list held by DebugDraw into one GL_LINES call with a shader that only passes the
 * colour through. init has to succeed, with a GL context current, before draw puts anything on
 * screen; draw then uploads the whole list again on each call. handleKeys draws nothing itself and
 * only flips the shared showNav flag.
 */
#include "engine/platform/DebugLineRenderer.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Input.h"
#include "engine/render/DebugDraw.h"

namespace eng {

namespace {

const char* kLineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Seven packed floats, 28 bytes, with the colour starting at byte 12. init describes this same
// layout to OpenGL, so the two must change together.
struct LineVertex {
    float p[3];
    float c[4];
};

}  // namespace

DebugLineRenderer::~DebugLineRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool DebugLineRenderer::init(std::string& error) {
    // A shader failure returns before the vertex array is made, so vao_ stays 0 and draw does
    // nothing.
    if (!program_.build(kLineVertex, kLineFragment, "", error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void DebugLineRenderer::handleKeys(const Input& input) {
    const bool held = input.key("F9");
    // Flips only on the change from up to held, so holding the key over many frames toggles once.
    if (held && !toggleHeld_) DebugDraw::get().showNav = !DebugDraw::get().showNav;
    toggleHeld_ = held;
}

void DebugLineRenderer::draw(const glm::mat4& viewProjection) {
    const auto& lines = DebugDraw::get().lines();
    if (lines.empty() || !vao_) return;
    std::vector<LineVertex> verts;
    verts.reserve(lines.size() * 2);
    for (const DebugLine& l : lines) {
        verts.push_back({{l.a.x, l.a.y, l.a.z}, {l.color.r, l.color.g, l.color.b, l.color.a}});
        verts.push_back({{l.b.x, l.b.y, l.b.z}, {l.color.r, l.color.g, l.color.b, l.color.a}});
    }
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(LineVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
    glBindVertexArray(0);
}

}  // namespace eng
