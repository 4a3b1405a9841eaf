// The title of the game over the town: the studio splash, the title menu with its start and
// quit keys, the new player's name panel, the menu's viewpoint in front of the shop, and the
// MainMenu that runs them.
#pragma once

namespace eng {
class Scene;
}

namespace lapak {

struct TownWiring;
class MainMenu;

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
