// The item card on the HUD (a light card to the right of the aiming mark, so the condition's
// dark "normal" reads), the two condition looks world items wear while they need work, and
// the wiring of both into the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct Hud;
class GameVariable;
class KeteranganItem;
class RaycastMaster;

// Template ids of the condition looks: index 0 broken, 1 dirty in `listPartikel`.
inline constexpr const char* kTemplatePartikelRusak = "Partikel Rusak";
inline constexpr const char* kTemplatePartikelKotor = "Partikel Kotor";

// Brings the card up for the world item under the ray until the ray asks for it itself;
// the ray hides it when the aim leaves. Asking again while it shows changes nothing.
class HudItem final : public eng::Component {
    ENG_COMPONENT(HudItem)
public:
    eng::Ref<RaycastMaster> ray;
    eng::Ref<KeteranganItem> card;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

// Registers the condition looks (and puts them in `gv.listPartikel` when it is empty), builds
// "/Canvas/Hud/KeteranganItem" with the card and hands it to the ray in the scene.
KeteranganItem& buildHudItem(eng::Scene& scene, const Hud& hud, GameVariable& gv);

}  // namespace lapak
