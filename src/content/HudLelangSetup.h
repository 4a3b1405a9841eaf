// The auction screen on the HUD canvas ("/Canvas/Lelang"): the countdown, the bidding part with
// the time bar, the price and leader, the bid and give-up buttons, the won and lost panels;
// and the auction mechanic on "Sistem" with every reference wired.
#pragma once

#include "engine/ui/Widgets.h"
#include "game/auction/HudLelang.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildHudLelang(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
