// The town services' full-screen panels (the stall's menu, the bank counter, the bus stop): a dim
// over the play view, one card in the HUD's look with its title and a close button, and the
// amber buttons they are used with.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace eng {
class Button;
class Scene;
class SceneObject;
class Text;
}  // namespace eng

namespace lapak {

class AudioManager;
class PlatformManager;

struct ServicePanel {
    eng::SceneObject* panel = nullptr;  // what the panel manager opens, hidden until then
    eng::SceneObject* card = nullptr;   // laid out from its top left, in canvas units
    eng::Text* title = nullptr;
};

// Under "/Canvas", before the fade so a trip's black still covers it. The close button shuts
// the panel through the panel manager with the button cue.
ServicePanel servicePanel(eng::Scene& scene, const std::string& name, const std::string& title, glm::vec2 size,
                          PlatformManager* panels, AudioManager* audio);

// An amber button with a dark label, placed by its top left in the parent.
eng::Button& serviceButton(eng::Scene& scene, eng::SceneObject& parent, const std::string& name, const std::string& label,
                           glm::vec2 topLeft, glm::vec2 size, float fontSize = 26.0f);

}  // namespace lapak
