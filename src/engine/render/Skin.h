// The bones of a skinned mesh: scene nodes under this object whose transforms carry the vertex
// groups of the MeshRenderer beside it (each vertex follows one bone), so a whole character
// draws as one mesh while its parts move.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/SceneObject.h"

namespace eng {

class Skin final : public Component {
    ENG_COMPONENT(Skin)
public:
    // As many as the renderer's bone uniforms hold; bones past it are not drawn moved.
    static constexpr int kMaxBones = 24;

    RefList<SceneObject> bones;
    // Per bone: from this object's space to the bone's space in the rest pose the mesh was built in.
    std::vector<glm::mat4> inverseBind;
    // How far a pose can carry the mesh past its rest bounds (metres), for culling.
    float reach = 0.0f;

    // Takes the bones' present places as the rest pose.
    void bindRestPose();
    // Appends, per bone, the matrix that moves a rest-pose vertex to where the bone holds it
    // now, in this object's space. A lost bone leaves its vertices in their rest place.
    void palette(std::vector<glm::mat4>& out) const;
    // Where the bone is now relative to this object (identity when lost or not below it).
    glm::mat4 boneMatrix(std::size_t bone) const;

    void describe(Fields& f) override;
};

// The rest-pose positions of `mesh` moved as `skin` holds them now, in the skin's object space:
// what the renderer draws, for tests and bounds.
struct Mesh;
std::vector<glm::vec3> posedPositions(const Mesh& mesh, const Skin& skin);

}  // namespace eng
