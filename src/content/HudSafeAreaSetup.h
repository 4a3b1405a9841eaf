// Wires the HUD's safe-area layout to the pieces of the HUD as built.
#pragma once

#include "game/core/HudSafeArea.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct Hud;

// "/Canvas/HudSafeArea" wired to the HUD as built: the touch controls and corner panels to keep
// clear of, the hotbar first (it stays on screen), the item and warehouse cards, the auction's
// bid band and the message strip.
HudSafeArea& buildHudSafeArea(eng::Scene& scene, const Hud& hud);

}  // namespace lapak
