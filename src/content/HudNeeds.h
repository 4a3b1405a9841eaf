// The food and drink gauges under the clock, their level pictures, the clinic's black transfer
// screen, and the two components wired to them and to the clinic in the town.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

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

// Draws each gauge as a plain fill bar: the sliders hold the values, their fills follow them.
class HudNeeds final : public eng::Component {
    ENG_COMPONENT(HudNeeds)
public:
    eng::Ref<eng::Slider> sliderMakanan, sliderMinuman;
    eng::Ref<eng::Image> fillMakanan, fillMinuman;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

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
