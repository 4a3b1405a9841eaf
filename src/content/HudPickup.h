// The hand, the hotbar and the bag on the HUD: eight slots along the bottom edge (two rows of
// four on a phone, between the stick and the buttons) with the bag's button beside them, the
// bag's grid panel, and the drop point in front of the view.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

class RaycastMaster;
struct TownWiring;

// The bag's slots: enough for a warehouse lot and a few boxes before the first sale.
inline constexpr int kKapasitasTas = 24;

// Adds PickupItem, Hotbar and Inventory to "Sistem", builds "/Canvas/Hud/Hotbar" and
// "/Canvas/PanelInventory", and hands the ray its pickup side.
void buildHudPickup(eng::Scene& scene, TownWiring& w, RaycastMaster& ray);

}  // namespace lapak
