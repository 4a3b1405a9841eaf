// Low-poly shapes built in code, centred on the origin, counter-clockwise faces looking out.
// Each comes in one flat colour (the vertex colour) with texture coordinates; combine them
// with Mesh::append and share the result with `share`.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/render/Mesh.h"

namespace eng::prim {

// Faces of 0..1 texture coordinates each (times `uvScale`).
Mesh box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f), const glm::vec2& uvScale = {1, 1});
// Axis along Y from -height/2 to +height/2; `smooth` shares normals around the side.
Mesh cylinder(float radius, float height, int segments = 12, const glm::vec4& color = glm::vec4(1.0f),
              bool smooth = false);
// Base at -height/2, apex at +height/2.
Mesh cone(float radius, float height, int segments = 12, const glm::vec4& color = glm::vec4(1.0f));
Mesh sphere(float radius, int segments = 12, int rings = 8, const glm::vec4& color = glm::vec4(1.0f),
            bool smooth = true);
// A surface of revolution about Y through the (radius, y) points of `profile`, bottom to top,
// with smooth normals; a point of radius 0 closes the end.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments = 12, const glm::vec4& color = glm::vec4(1.0f));
// Axis along Y: hemispheres of `bottomRadius` and `topRadius` centred at -length/2 and
// +length/2, joined by their tangent sides; `rings` per hemisphere.
Mesh capsule(float bottomRadius, float topRadius, float length, int segments = 12, int rings = 4,
             const glm::vec4& color = glm::vec4(1.0f));
// Lies in XZ facing +Y; `uvScale` repeats a texture across it; `divisions` cells per side.
Mesh plane(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f), const glm::vec2& uvScale = {1, 1},
           int divisions = 1);

// Vertex colours from `bottom` to `top` along Y over the mesh's height.
void paintGradient(Mesh& mesh, const glm::vec4& bottom, const glm::vec4& top);

MeshPtr share(Mesh mesh);

}  // namespace eng::prim
