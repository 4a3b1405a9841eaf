// The settings panel on the canvas with its four pages (controls, sound, graphics, game), the
// screen effect's volume, and the Settings that runs them.
#pragma once

namespace eng {
class Scene;
}

namespace lapak {

struct TownWiring;
class MainMenu;
class Settings;

Settings& buildSettings(eng::Scene& scene, TownWiring& w, MainMenu* menu, bool android);

// The folded top menu of the play HUD, right of the clock: settings, save, report a problem.
// After the save is built, whose manual save its save button runs.
void buildTopMenu(eng::Scene& scene, TownWiring& w, Settings& settings);

}  // namespace lapak
