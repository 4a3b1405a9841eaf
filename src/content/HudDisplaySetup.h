// The shop's stands on the HUD: the stand card beside the aiming mark and the pricing panel
// with its item chooser (and, in the phone scheme, its number pad).
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;
class DisplayBarangUi;
class KeteranganDisplay;

// Picture names of the panel's controls.
inline constexpr const char* kSpriteBarangKosong = "barangKosong";
inline constexpr const char* kSpriteBingkai = "bingkaiIsian";
inline constexpr const char* kSpriteTombolUbah = "tombolUbah";
inline constexpr const char* kSpriteKedip = "bingkaiKedip";

// "/Canvas/Hud/Look/KeteranganDisplay" with the card.
KeteranganDisplay& buildHudKeteranganDisplay(eng::Scene& scene, TownWiring& w);
// "/Canvas/PanelDisplay" and DisplayBarangUi on "Sistem", wired to the bag and the hotbar
// (built before it).
DisplayBarangUi& buildHudDisplayBarang(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
