// Builders of the shop computer's desktop: its windows and icons, for the apps built elsewhere.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace eng {
class Button;
class Image;
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

class AudioManager;
class Pc;
struct TownWiring;

struct PcDesktop {
    Pc* pc = nullptr;
    eng::SceneObject* screen = nullptr;  // the screen's area, the icons' and windows' parent
    eng::Image* wallpaper = nullptr;     // the desktop background
    AudioManager* audio = nullptr;
    float windowCentreX = 0.0f;          // windows sit right of the icon columns
    int icons = 0;
};

struct PcApp {
    eng::SceneObject* window = nullptr;  // hidden until its icon opens it
    int index = -1;                      // in Pc.listApp
};

// A window with a title bar and a close key, listed with the computer's apps.
PcApp pcWindow(eng::Scene& scene, PcDesktop& d, const std::string& name, const std::string& title, glm::vec2 size);
// The next icon on the desktop, in columns of four; its click is the caller's to add.
eng::Button& pcIcon(eng::Scene& scene, PcDesktop& d, const std::string& name, const char* sprite,
                    const std::string& caption);

}  // namespace lapak
