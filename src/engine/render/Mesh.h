// A mesh on the CPU: vertices with normal, colour and texture coordinates, triangles, and
// sub-meshes (one material each). Content builds meshes without GL; the window uploads them
// and uploads again whenever `revision` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

// A run of indices drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Empty: the whole index list is one sub-mesh.
    std::vector<SubMesh> subMeshes;
    // Skinned meshes: per vertex, the bone of the Skin it follows (empty: no skin).
    std::vector<std::uint8_t> vertexBones;
    // Bumped by whoever edits the mesh after it was first drawn.
    std::uint64_t revision = 0;

    std::size_t triangleCount() const { return indices.size() / 3; }
    std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(std::size_t i) const;
    Bounds bounds() const;

    // Appends `part` moved by `m` (normals follow). With `asSubMesh` the part becomes its own
    // sub-mesh (its own material); otherwise it joins the last one.
    void append(const Mesh& part, const glm::mat4& m = glm::mat4(1.0f), bool asSubMesh = false);
    // Appends `part` moved by `m` with every vertex following `bone`.
    void appendOnBone(const Mesh& part, std::uint8_t bone, const glm::mat4& m = glm::mat4(1.0f));
    // Every vertex the same colour (a flat-coloured part).
    void setColor(const glm::vec4& color);
    // Splits shared vertices so each triangle has its own face normal: the faceted low-poly look.
    void flatShade();
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
