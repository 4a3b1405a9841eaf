// Builds the one scene: the town, the shop, the HUD and panels, and wires every reference.
#pragma once

#include <string>

namespace eng {
class Scene;
}

namespace lapak {

struct SceneOptions {
    bool android = false;
    // Play at once, without the splash and the title menu, and without starting the tutorial.
    // A scene built here plays at once (the tests of everything else want that); the program
    // sets both from its flags, so a player's run and a script meet the menu.
    bool skipIntro = true;
    bool skipTutorial = true;
    // With the tutorial skipped: every step done and the clock running (--skip-tutorial). Without
    // it (the tests' scene) the tutorial only waits: steps tick off silently, nothing is set up.
    bool tutorialSelesai = false;
    // The player's preferences file (beside the save, outside it); empty: kept in memory only,
    // so tests never touch a player's own.
    std::string preferencesFile = {};
    std::string saveDir;     // empty: the scene neither loads nor saves
    bool debugKeys = false;  // F1-F7 developer keys
};

void buildTownScene(eng::Scene& scene, const SceneOptions& options);

}  // namespace lapak
