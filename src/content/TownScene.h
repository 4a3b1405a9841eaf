// Builds the one scene: the town, the shop, the HUD and panels, and wires every reference.
#pragma once

#include <string>

namespace eng {
class Scene;
}

namespace lapak {

struct SceneOptions {
    bool android = false;
    bool skipIntro = false;     // play at once, without the splash and the title menu
    bool skipTutorial = false;  // the game start does not start the tutorial
    // The player's preferences file (beside the save, outside it); empty: kept in memory only,
    // so tests never touch a player's own.
    std::string preferencesFile = {};
    std::string saveDir;     // empty: the scene neither loads nor saves
    bool debugKeys = false;  // F1-F7 developer keys
};

void buildTownScene(eng::Scene& scene, const SceneOptions& options);

}  // namespace lapak
