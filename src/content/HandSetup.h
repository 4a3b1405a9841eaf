// The right hand: the hand holder on the view with one model per catalogue entry, the empty
// hand and the three tools, the tool actions and their wear, the hand item restore after a
// load, and the broom, air freshener and bat standing in the shop.
#pragma once

#include <map>
#include <string>

namespace eng {
class Scene;
struct Mesh;
}

namespace lapak {

struct TownWiring;
class RaycastMaster;
class ItemHandController;

// The tools' names in the world and in the hand.
inline constexpr const char* kNamaPengharum = "Pengharum Ruangan";
inline constexpr const char* kNamaTongkat = "Tongkat Baseball";

// The tools' starting wear by name from data/tools.json, each held to 0..10000; a missing or
// bad file, or a bad value, leaves the default of 40 with a developer-log line.
std::map<std::string, int> readToolDurability(const std::string& path);

// Reads the tools' starting wear from `path` (data/tools.json). Needs the pickup of
// buildHudPickup on "Sistem".
void buildHand(eng::Scene& scene, TownWiring& w, RaycastMaster& ray, const std::string& toolsPath);
// One more thing the hand can hold, for an item built after the hand: `mesh` on the open hand,
// shown when `nama` is in hand. Before the hand controller starts.
void addHandModel(eng::Scene& scene, ItemHandController& hands, const std::string& nama, eng::Mesh mesh);

}  // namespace lapak
