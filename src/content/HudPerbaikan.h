// The cleaning and the repair panels on the HUD canvas ("/Canvas/PanelBersihin",
// "/Canvas/PanelBetulin"): the item's picture on a cloth, the stains or the targets and the part
// tray, the progress line, the close key and the reward card; the stain template; the two
// tutorial steps they tick off.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

// Template id of one stain.
inline constexpr const char* kTemplateNoda = "Noda";
// The large copy of an item's picture that the panels show: its picture name with this after it.
inline constexpr const char* kAkhiranGambarBesar = " besar";
inline constexpr int kGambarBesarPixels = 384;

// Fills the BersihinBarang and BetulinBarang of the wiring (added to "Sistem" before the item
// templates were made, so every item knows them) and builds their panels.
void buildHudPerbaikan(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
