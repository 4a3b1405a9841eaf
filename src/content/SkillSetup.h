// The upgrade app of the shop computer: the thirteen skill cards from data/skills.json in their
// three groups, and the two handlers that change the shop's scene.
#pragma once

#include <string>
#include <vector>

#include "game/progress/UpgradeSkill.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct PcDesktop;
struct TownWiring;

// One card as designer data gives it, checked: a known skill, a level cap the effect can take,
// prices that are whole and not negative (the list ends before the first bad one).
struct SkillData {
    SkillApa skill = SkillApa::Jalan;
    std::string namaSkill;
    int maxLevelSkill = 1;
    std::vector<int> listHarga;
};

// The cards of `text` (the JSON of data/skills.json), in the file's order. An unknown or repeated
// skill is left out, a short price list or a negative price ends the card's levels there ("MAKS"
// from that level), each with a developer-log line naming `where`. False when the text is no such
// file at all (then nothing is given).
bool parseSkillData(const std::string& text, const std::string& where, std::vector<SkillData>& out);
// The file's cards; a missing or bad file is a developer-log line and the shipped list stays.
std::vector<SkillData> loadSkillData(const std::string& path);

// The upgrade window and its desktop icon, the cards' components on "Sistem", the two handlers.
void buildSkills(eng::Scene& scene, TownWiring& w, PcDesktop& d);
// The trash and smell cards to the shop's trash spawner, once it is built.
void linkSkillsToSpawner(eng::Scene& scene);

}  // namespace lapak
