/*
 * Builds and edits meshes in CPU memory: parts are moved by a matrix and joined onto one vertex
 * and index list, then coloured or faceted. Vertices, bones, indices and sub-mesh runs refer to
 * each other by position, so an edit to one has to keep the others in step. Each edit raises the
 * revision.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace eng {

SubMesh Mesh::subMesh(std::size_t i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes.at(i);
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box: a mesh spanning x 5 to 7 would
    // otherwise report a minimum of 0.
    Bounds b{vertices[0].position, vertices[0].position};
    for (const auto& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void Mesh::append(const Mesh& part, const glm::mat4& m, bool asSubMesh) {
    // Bones stay one per vertex: a skinned part joining a plain mesh (or the other way) puts
    // the plain vertices on bone 0.
    if (!part.vertexBones.empty() || !vertexBones.empty()) {
        vertexBones.resize(vertices.size(), 0);
        if (part.vertexBones.size() == part.vertices.size()) {
            vertexBones.insert(vertexBones.end(), part.vertexBones.begin(), part.vertexBones.end());
        } else {
            vertexBones.resize(vertices.size() + part.vertices.size(), 0);
        }
    }
    // Taken before the vertices grow: with 4 vertices already here, the part's index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring matrix turns the winding inside out; flip it back so faces stay outward.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    vertices.reserve(vertices.size() + part.vertices.size());
    for (Vertex v : part.vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + part.indices.size());
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        indices.push_back(base + part.indices[i]);
        indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
    const auto added = static_cast<std::uint32_t>(indices.size()) - firstIndex;
    if (asSubMesh) {
        // Triangles added before any sub-mesh existed need a run of their own first: 36 old
        // indices and 12 new give {0, 36} and {36, 12}.
        if (subMeshes.empty() && firstIndex > 0) subMeshes.push_back({0, firstIndex});
        subMeshes.push_back({firstIndex, added});
    } else if (!subMeshes.empty()) {
        subMeshes.back().indexCount += added;
    }
    ++revision;
}

void Mesh::appendOnBone(const Mesh& part, std::uint8_t bone, const glm::mat4& m) {
    const std::size_t first = vertices.size();
    // Copying only vertices and indices leaves the part's own bones and runs behind; the new tail
    // is then filled with the one bone.
    Mesh plain;
    plain.vertices = part.vertices;
    plain.indices = part.indices;
    append(plain, m);
    vertexBones.resize(vertices.size(), 0);
    std::fill(vertexBones.begin() + static_cast<std::ptrdiff_t>(first), vertexBones.end(), bone);
}

void Mesh::setColor(const glm::vec4& color) {
    for (auto& v : vertices) v.color = color;
    ++revision;
}

void Mesh::flatShade() {
    std::vector<Vertex> out;
    out.reserve(indices.size());
    const bool skinned = vertexBones.size() == vertices.size() && !vertexBones.empty();
    std::vector<std::uint8_t> bones;
    if (skinned) bones.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (skinned)
            for (std::size_t k = 0; k < 3; ++k) bones.push_back(vertexBones[indices[i + k]]);
        Vertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with no area has no face normal, so its corners keep the ones they had.
        if (glm::length(n) > 0.0f) a.normal = b.normal = c.normal = glm::normalize(n);
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
    vertices = std::move(out);
    if (skinned) vertexBones = std::move(bones);
    // Each corner is now its own vertex in index order, so sub-mesh runs still cover the same
    // triangles.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    ++revision;
}

}  // namespace eng
