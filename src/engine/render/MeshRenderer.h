// Draws a mesh with a list of materials (one per sub-mesh; most meshes have one).
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Skin.h"

namespace eng {

struct Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class MeshRenderer final : public Component {
    ENG_COMPONENT(MeshRenderer)
public:
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    // A skinned mesh: the bones that move its vertex groups (empty: drawn as built).
    Ref<Skin> skin;
    // The sky: drawn behind everything; its material's ambient, horizon and fog light the scene.
    bool isSky = false;
    // A first-person view model (what the player holds): drawn after the world over a cleared
    // depth, so it never sinks into a wall or the floor in front of the player.
    bool viewModel = false;
    // Scenery past everything else (far hills): drawn after the rest of the solid world, so the
    // nearer town and the ground hide most of it from the rasteriser before it is shaded.
    bool backdrop = false;
    // The aimed-at highlight: the window draws a rim in outlineColor around the mesh.
    bool outline = false;
    glm::vec4 outlineColor{1.0f, 0.78f, 0.18f, 1.0f};
    // First material, as most code reads it.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void describe(Fields& f) override;
};

}  // namespace eng
