// Small builders shared by the HUD's panels: an element with its layout rectangle, and a
// plain picture on it in the HUD's way (no pointer hits unless asked).
#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace eng {
class Image;
class RectTransform;
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak::hudkit {

eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject& parent);
eng::RectTransform& rectOf(eng::SceneObject& o);
eng::Image& image(eng::SceneObject& o, glm::vec4 color, float radius, const std::string& sprite = {});

}  // namespace lapak::hudkit
