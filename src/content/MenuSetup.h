// The title of the game over the town: the studio splash, the title menu with its start and
// quit keys, the new player's name panel, the menu's viewpoint in front of the shop, and the
// MainMenu that runs them.
#pragma once

#include <glm/vec4.hpp>

namespace eng {
class Scene;
}

namespace lapak {

struct TownWiring;
class MainMenu;

// Behind the studio's mark; the window shows it from its first frame, before the town is built.
inline const glm::vec4 kSplashBack{0.07f, 0.06f, 0.05f, 1.0f};

struct MenuOptions {
    bool android = false;
    bool skipIntro = false;
    bool skipTutorial = false;
    bool tutorialSelesai = false;
};

// Built after every other panel: the splash covers the whole canvas, the menu lies under the
// fade screen.
MainMenu& buildMainMenu(eng::Scene& scene, TownWiring& w, const MenuOptions& options);

}  // namespace lapak
