// Building blocks the item models are made of: parts placed by their base or centre, in metres.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace lapak::itemkit {

struct Model {
    eng::Mesh mesh;
    // A box by its centre.
    void box(glm::vec3 center, glm::vec3 size, glm::vec4 color);
    // Upright cylinder and cone standing on `base`.
    void cyl(glm::vec3 base, float radius, float height, glm::vec4 color, int segments = 12);
    void cone(glm::vec3 base, float radius, float height, glm::vec4 color, int segments = 12);
    // A cone by its centre, turned about Z (degrees): 180 points the apex down.
    void coneTurned(glm::vec3 center, float radius, float height, float rollDeg, glm::vec4 color, int segments = 12);
    // Cylinders lying along X or Z, by their centre.
    void cylX(glm::vec3 center, float radius, float length, glm::vec4 color, int segments = 12);
    void cylZ(glm::vec3 center, float radius, float length, glm::vec4 color, int segments = 12);
    void sphere(glm::vec3 center, float radius, glm::vec4 color, glm::vec3 squash = glm::vec3(1.0f));
    // A box turned about Z (degrees): handles, necks, hands of a clock.
    void tiltedBox(glm::vec3 center, glm::vec3 size, float rollDeg, glm::vec4 color);
    // A speaker grille on the +Z face at depth z: rows of dark slats.
    void grille(glm::vec3 center, glm::vec2 size, float z, glm::vec4 color, int slats = 5);
};

using Recipe = void (*)(Model&);
struct RecipeEntry {
    const char* name;
    Recipe build;
    float mass;  // kg
};

// Each file's share of the table.
const std::vector<RecipeEntry>& elektronikRecipes();
const std::vector<RecipeEntry>& biasaRecipes();

// Palette shared by the models.
namespace col {
inline constexpr glm::vec4 black{0.08f, 0.08f, 0.09f, 1.0f};
inline constexpr glm::vec4 darkGrey{0.22f, 0.22f, 0.24f, 1.0f};
inline constexpr glm::vec4 grey{0.55f, 0.56f, 0.58f, 1.0f};
inline constexpr glm::vec4 silver{0.78f, 0.79f, 0.8f, 1.0f};
inline constexpr glm::vec4 white{0.93f, 0.92f, 0.88f, 1.0f};
inline constexpr glm::vec4 cream{0.9f, 0.84f, 0.68f, 1.0f};
inline constexpr glm::vec4 wood{0.52f, 0.34f, 0.2f, 1.0f};
inline constexpr glm::vec4 darkWood{0.34f, 0.2f, 0.12f, 1.0f};
inline constexpr glm::vec4 brass{0.8f, 0.64f, 0.28f, 1.0f};
inline constexpr glm::vec4 gold{0.95f, 0.78f, 0.25f, 1.0f};
inline constexpr glm::vec4 red{0.78f, 0.18f, 0.15f, 1.0f};
inline constexpr glm::vec4 green{0.25f, 0.55f, 0.3f, 1.0f};
inline constexpr glm::vec4 blue{0.22f, 0.4f, 0.7f, 1.0f};
inline constexpr glm::vec4 glass{0.55f, 0.75f, 0.85f, 1.0f};
inline constexpr glm::vec4 clay{0.72f, 0.42f, 0.26f, 1.0f};
}  // namespace col

}  // namespace lapak::itemkit
