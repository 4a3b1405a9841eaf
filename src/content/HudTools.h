// The left hand: the tools panel on the HUD canvas ("/Canvas/PanelTools": nothing, sponge,
// screwdriver), the left-hand models under the view ("TanganKiri": the hand with the sponge, the
// hand with the screwdriver) and PickupTools on "Sistem", wired to the ray's interact icon.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

class RaycastMaster;
struct TownWiring;

void buildHudTools(eng::Scene& scene, TownWiring& w, RaycastMaster& ray);

}  // namespace lapak
