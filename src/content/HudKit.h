// Small builders shared by the HUD's panels: an element with its layout rectangle, and a
// plain picture or one-line text on it in the HUD's way (no pointer hits unless asked).
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/Widgets.h"

namespace eng {
class RectTransform;
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak::hudkit {

eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject& parent);
eng::RectTransform& rectOf(eng::SceneObject& o);
eng::Image& image(eng::SceneObject& o, glm::vec4 color, float radius, const std::string& sprite = {});
// A one-line HUD text on the element (no wrapping).
eng::Text& text(eng::SceneObject& o, const std::string& content, float size, eng::TextAlign align, glm::vec4 color,
                bool bold);

}  // namespace lapak::hudkit
