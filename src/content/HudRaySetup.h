// What the interaction ray shows on the HUD: the crosshair, the name and price lines under it,
// the interact and pickup prompts with the target's icon (key caps on a desktop, the on-screen
// buttons on a phone), the icon pictures, and the ray itself wired to all of them.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/player/HudRay.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

struct Hud;
class GameVariable;
class RaycastMaster;

// Pictures of the target kinds, named as the kinds are ("komputer", "gudang", ...), plus
// "bicara" for people and "beli" for goods sold at a fixed price.
const std::vector<std::string>& rayIconNames();
// The interact icon when nothing is aimed at and no left-hand tool is chosen.
inline constexpr const char* kRayDefaultIcon = "tangan";
// The interact button's pictures with a right-hand tool in hand.
inline constexpr const char* kIconSapu = "sapu";
inline constexpr const char* kIconSemprot = "semprot";
inline constexpr const char* kIconPukul = "pukul";

struct HudRayParts {
    eng::Image* crosshair = nullptr;
    eng::Text* textCursor = nullptr;
    eng::Text* textCursor2 = nullptr;
    eng::Image* icon = nullptr;
    eng::SceneObject* buttonInteract = nullptr;
    eng::SceneObject* buttonPickup = nullptr;
    RaycastMaster* ray = nullptr;
};

// Builds the pieces under "/Canvas/Hud/Look" (the prompts there too on a desktop; on a phone the
// buttons under "/Canvas/TouchControls" are used, so build those first) and adds the ray, cast
// from the player's camera (the first camera when there is no player yet).
HudRayParts buildHudRay(eng::Scene& scene, const Hud& hud, GameVariable& gv);

}  // namespace lapak
