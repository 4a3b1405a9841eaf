/*
 * Turns bone transforms into matrices that carry rest-pose vertices to their present place in the
 * skin's object space. bindRestPose stores the inverse of each boneMatrix, and palette multiplies
 * the current boneMatrix by it, so a bone that has not moved since comes out as the identity.
 * posedPositions applies that palette on the CPU.
 */
#include "engine/render/Skin.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/render/Mesh.h"

namespace eng {

glm::mat4 Skin::boneMatrix(std::size_t bone) const {
    const SceneObject* b = bone < bones.size() ? bones[bone] : nullptr;
    if (!b) return glm::mat4(1.0f);
    // Local matrices up to this object: no inverse, and exact for a bone below it. A bone
    // elsewhere in the scene is taken through the world.
    glm::mat4 m(1.0f);
    const SceneObject* o = b;
    // Bounds the climb; a bone more than 64 levels down takes the world route instead.
    const int kDepth = 64;
    for (int i = 0; o && o != &object() && i < kDepth; ++i) {
        m = o->transform.localMatrix() * m;
        o = o->parent();
    }
    if (o == &object()) return m;
    return glm::inverse(transform().worldMatrix()) * b->transform.worldMatrix();
}

void Skin::bindRestPose() {
    inverseBind.assign(bones.size(), glm::mat4(1.0f));
    for (std::size_t i = 0; i < bones.size(); ++i) inverseBind[i] = glm::inverse(boneMatrix(i));
}

void Skin::palette(std::vector<glm::mat4>& out) const {
    const std::size_t n = std::min<std::size_t>(bones.size(), kMaxBones);
    for (std::size_t i = 0; i < n; ++i) {
        if (!bones[i]) {
            // The identity fills the slot, so later bones keep their indices.
            out.emplace_back(1.0f);
            continue;
        }
        out.push_back(i < inverseBind.size() ? boneMatrix(i) * inverseBind[i] : boneMatrix(i));
    }
}

void Skin::describe(Fields& f) {
    f.value("bones", bones);
    f.value("reach", reach).range(0, 5);
}

std::vector<glm::vec3> posedPositions(const Mesh& mesh, const Skin& skin) {
    std::vector<glm::mat4> pal;
    skin.palette(pal);
    std::vector<glm::vec3> out;
    out.reserve(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Vertices without an entry follow bone 0; a bone past the palette leaves the position
        // unmoved.
        const std::size_t b = i < mesh.vertexBones.size() ? mesh.vertexBones[i] : 0;
        const glm::vec4 p(mesh.vertices[i].position, 1.0f);
        out.emplace_back(b < pal.size() ? glm::vec3(pal[b] * p) : glm::vec3(p));
    }
    return out;
}

}  // namespace eng
