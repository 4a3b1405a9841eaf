// Shared pieces for building the town: the surface looks, placing meshes, solid and trigger
// boxes, and the small props (trees, lamps) every area uses; people come from PersonModel.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "content/PersonModel.h"
#include "engine/render/Mesh.h"

namespace eng {
class Scene;
class SceneObject;
class BoxCollider;
}  // namespace eng

namespace lapak {
struct TownParts;
}

namespace lapak::town {

// Surfaces shared by the whole town; vertex colours give each part its own hue.
struct Looks {
    eng::MaterialPtr wall, brick, roof, plain, glass, ground, road, wood, leaves, lamp, metal, floor, fence,
        fenceRed, screen, skin, cloth, signOpen, signClosed, water;
};
const Looks& looks();
// The shop sign's "BUKA" and "TUTUP" pictures ("papanBuka", "papanTutup").
void addSignTextures();

// Translation, then a turn about Y, then a scale.
glm::mat4 at(glm::vec3 p, float yawDeg = 0.0f, glm::vec3 scale = glm::vec3(1.0f));

// A child object drawing `mesh` with `materials`.
eng::SceneObject& piece(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, eng::Mesh mesh,
                        std::vector<eng::MaterialPtr> materials, glm::vec3 position = glm::vec3(0.0f),
                        float yawDeg = 0.0f);
// An empty node (points, groups).
eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject& parent,
                       glm::vec3 position = glm::vec3(0.0f), float yawDeg = 0.0f);

// A box collider on `obj` (local centre and full size); not a trigger unless asked.
eng::BoxCollider& boxCollider(eng::SceneObject& obj, glm::vec3 center, glm::vec3 size, bool trigger = false);
// Solid geometry of the level: the navmesh is built from it.
void markStatic(TownParts& parts, eng::SceneObject& obj);
// A solid wall slab: a child object with its own mesh and a matching box collider, static.
eng::SceneObject& slab(eng::Scene& scene, TownParts& parts, const std::string& name, eng::SceneObject& parent,
                       glm::vec3 center, glm::vec3 size, glm::vec4 color, const eng::MaterialPtr& material,
                       glm::vec2 uvPerUnit = {0.33f, 0.33f});

// Props.
void tree(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, glm::vec3 pos, float height);
void lampPost(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, glm::vec3 pos, float facing);

}  // namespace lapak::town
