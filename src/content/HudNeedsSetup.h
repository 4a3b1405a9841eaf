// The food and drink gauges under the clock, their level pictures, the clinic's black transfer
// screen, and the two components wired to them and to the clinic in the town.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/progress/HudNeeds.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

struct Hud;
struct TownParts;
class GameVariable;
class PlatformManager;
class PemberitahuanSistem;
class Uang;
class MakanDanMinum;
class Puskesmas;

// Level pictures, full to critical.
const std::vector<std::string>& needsPictureNames();

struct HudNeedsParts {
    MakanDanMinum* makanDanMinum = nullptr;
    Puskesmas* puskesmas = nullptr;
    eng::SceneObject* panelLoad = nullptr;
};

// "/Canvas/Hud/PanelKebutuhan" with the gauges, "/Canvas/PanelLoad" over everything built so far,
// `MakanDanMinum` on the record's system object and `Puskesmas` on the town's clinic.
HudNeedsParts buildHudNeeds(eng::Scene& scene, const Hud& hud, const TownParts& town, GameVariable& gv,
                       PlatformManager& panels, PemberitahuanSistem& messages, Uang& uang);

}  // namespace lapak
