// The item card on the HUD: a light card to the right of the aiming mark (so the condition's
// dark "normal" reads) with the item's picture on its left, wired to the interaction ray.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct Hud;
class GameVariable;
class KeteranganItem;

// Template ids of the condition looks world items wear while they need work (the effects
// builder registers them): index 0 broken, 1 dirty in `listPartikel`.
inline constexpr const char* kTemplatePartikelRusak = "Partikel Rusak";
inline constexpr const char* kTemplatePartikelKotor = "Partikel Kotor";

// Puts the condition looks in `gv.listPartikel` when it is empty, builds
// "/Canvas/Hud/Look/KeteranganItem" with the card and hands it to the ray in the scene.
KeteranganItem& buildHudItem(eng::Scene& scene, const Hud& hud, GameVariable& gv);

}  // namespace lapak
