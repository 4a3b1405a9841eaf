// Builders for the centred panels over the play view (the daily report, the rating prompt, the
// news window): the screen dimmed under a solid card in the HUD's look, labels, keys.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Widgets.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

class AudioManager;

namespace panelkit {

inline const glm::vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1.0f};
inline const glm::vec2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f};

eng::Image& box(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color, float radius, glm::vec2 pivot);
eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                 glm::vec2 pos, glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color, bool bold,
                 glm::vec2 pivot, eng::TextAlign align = eng::TextAlign::Center);

// A pressable rounded key with its label filling it; clicks sound like the HUD's other buttons.
struct Key {
    eng::Button* button = nullptr;
    eng::Text* text = nullptr;
};
Key key(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
        glm::vec2 size, glm::vec4 color, const std::string& text, float fontSize, AudioManager* audio);

// The same key, shrinking as it is pressed (AnimasiButotn, which plays the click); its pivot is
// its centre, so it shrinks in place.
eng::Button& pressKey(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size, glm::vec4 color, const std::string& text, float fontSize, AudioManager* audio);

// A hidden full-screen panel on the canvas, under the fade screen: the view dimmed (it catches
// the pointer, so nothing under it is pressed) and a solid card of `size` in the middle.
struct Card {
    eng::SceneObject* panel = nullptr;
    eng::SceneObject* card = nullptr;
};
Card card(eng::Scene& scene, const std::string& name, eng::SceneObject& canvas, eng::SceneObject* fade, glm::vec2 size);

// A round badge with a sign in it, at the top of a card.
void badge(eng::Scene& scene, eng::SceneObject& card, const std::string& sign, glm::vec4 color, float y, float size);
// The same with a picture in it (a sign the font has no glyph for).
void badgePicture(eng::Scene& scene, eng::SceneObject& card, const std::string& sprite, glm::vec4 color, float y,
                  float size);

}  // namespace panelkit
}  // namespace lapak
