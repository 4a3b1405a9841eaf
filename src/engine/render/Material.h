// A surface look: base colour, optional texture and emission. The sky uses one per hour band.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace eng {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    std::string texture;         // procedural texture name, empty: none
    glm::vec4 emission{0.0f};    // added light (lamps, screens)
    bool unlit = false;          // sky dome, UI-like surfaces
    // Sky looks: the ambient light and horizon colour they give the scene.
    glm::vec4 ambient{0.0f};
    glm::vec4 horizon{0.0f};
    float fogDensity = 0.0f;
};
using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(std::string name, glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace eng
