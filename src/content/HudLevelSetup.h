// The level on the HUD: the experience bar with the level, percentage and total under the
// clock, the level-up panel, and the `LevelPemain` that keeps them.
#pragma once

#include "engine/ui/Widgets.h"
#include "game/progress/HudLevel.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct Hud;
class AudioManager;
class GameVariable;
class LevelPemain;
class PlatformManager;

// Builds "/Canvas/Hud/PanelLevel" and "/Canvas/PanelNaikLevel" (under the fade screen) and adds
// the level component to `on`. Call once the panel manager exists.
LevelPemain& buildHudLevel(eng::Scene& scene, const Hud& hud, eng::SceneObject& on, GameVariable& gv,
                           AudioManager& audio, PlatformManager& panels);

}  // namespace lapak
