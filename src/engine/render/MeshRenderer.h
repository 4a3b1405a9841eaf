// Draws a mesh with a list of materials (one per sub-mesh; most meshes have one).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace eng {

struct Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class MeshRenderer final : public Component {
    ENG_COMPONENT(MeshRenderer)
public:
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    // The sky: drawn behind everything; its material's ambient, horizon and fog light the scene.
    bool isSky = false;
    // First material, as most code reads it.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void describe(Fields& f) override;
};

}  // namespace eng
