/*
 * Carries one skill card from click to effect: CobaUpgradeSkill checks nextPrice, takes the money,
 * raises levelSkill and calls SetSkill, which redraws the card and ends in applyEffect. onStart
 * goes through the same SetSkill, so a loaded level is applied by the same path as a bought one.
 * Effects are either computed outright from the level or, where they add to a stored value,
 * limited by levelDiterapkan to the levels not yet added. A table indexed by SkillApa answers the
 * lookups of name, group and cap.
 */
#include "game/progress/UpgradeSkill.h"

#include <algorithm>

#include "game/core/UangConverter.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/SkillDisplayBarangHandler.h"
#include "game/progress/SkillLuasTokoHandler.h"
#include "game/shop/SampahSpawner.h"

namespace lapak {

namespace {

// One row per skill, in the order of SkillApa: lookups use the enum's number as the index, so a
// new skill needs its row at the same position and kJumlahSkill raised to match.
struct SkillInfo {
    const char* name;
    SkillSiapa group;
    int cap;
};
// Caps: the closing hour at most 23:00, three inner walls, the five extra stands, the auction
// win chance at 100 %, at most ten of each thing in a lot.
constexpr SkillInfo kSkills[kJumlahSkill] = {
    {"Jalan", SkillSiapa::Player, 10},           {"JarakInteraksi", SkillSiapa::Player, 10},
    {"Lapar", SkillSiapa::Player, 20},           {"Haus", SkillSiapa::Player, 20},
    {"JamToko", SkillSiapa::Toko, 4},            {"LuasToko", SkillSiapa::Toko, 3},
    {"DisplayBarang", SkillSiapa::Toko, 5},      {"Kotor", SkillSiapa::Toko, 20},
    {"Bau", SkillSiapa::Toko, 20},               {"MenangLelang", SkillSiapa::Lelang, 10},
    {"JumlahSpawnKardus", SkillSiapa::Lelang, 9}, {"JumlahSpawnSampah", SkillSiapa::Lelang, 9},
    {"JumlahSpawnBarang", SkillSiapa::Lelang, 9},
};

// A value outside the enum gets the nearest row, first or last, instead of reading past the table.
const SkillInfo& info(SkillApa s) { return kSkills[std::clamp(static_cast<int>(s), 0, kJumlahSkill - 1)]; }

}  // namespace

const char* skillName(SkillApa s) { return info(s).name; }
SkillSiapa skillGroup(SkillApa s) { return info(s).group; }
int skillLevelCap(SkillApa s) { return info(s).cap; }
// Names must match exactly, including case; on failure the output keeps whatever it held.
bool skillFromName(const std::string& name, SkillApa& out) {
    for (int i = 0; i < kJumlahSkill; ++i)
        if (name == kSkills[i].name) {
            out = static_cast<SkillApa>(i);
            return true;
        }
    return false;
}

void UpgradeSkill::onStart() {
    if (buttonUpgrade) buttonUpgrade->onClick.add(*this, [this] { CobaUpgradeSkill(); });
    SetSkill();
}

// Prices are stored by the level they lead to, so a card at level 2 reads entry 3. A price list
// shorter than maxLevelSkill also gives -1, which makes the card show MAKS at the last level that
// has a price.
int UpgradeSkill::nextPrice() const {
    const int next = levelSkill + 1;
    if (levelSkill < 0 || next > maxLevelSkill || next >= static_cast<int>(listHarga.size())) return -1;
    return listHarga[static_cast<std::size_t>(next)];
}

void UpgradeSkill::SetSkill() {
    // A saved level off the card's range (a hand-edited save) is read as the nearest it has.
    levelSkill = std::clamp(levelSkill, 0, std::max(0, maxLevelSkill));
    if (imageIconSkill) imageIconSkill->sprite = iconSkill;
    if (textNamaSkill) textNamaSkill->text = namaSkill;
    if (textLevelSkill) textLevelSkill->text = std::to_string(levelSkill) + "/" + std::to_string(maxLevelSkill);
    const int price = nextPrice();
    // Zero counts as a price, so a free level can still be bought; a negative answer means nothing
    // is for sale.
    if (price >= 0) {
        if (textHargaUpgrade)
            textHargaUpgrade->text = "UPGRADE\n" + colorCode + UangConverter::ConvertUang(static_cast<float>(price));
        if (buttonUpgrade) buttonUpgrade->interactable = true;
        if (imageButtonUpgrade) imageButtonUpgrade->color = warnaButton;
    } else {
        if (buttonUpgrade) buttonUpgrade->interactable = false;
        if (imageButtonUpgrade) imageButtonUpgrade->color = warnaButtonMaks;
        if (textHargaUpgrade) textHargaUpgrade->text = "MAKS";
    }
    // Comes after the clamp above, so the effect uses the corrected level and never the raw saved
    // one.
    applyEffect();
}

void UpgradeSkill::CobaUpgradeSkill() {
    // Read before levelSkill rises, because afterwards nextPrice would answer for the level beyond
    // the one being bought.
    const int price = nextPrice();
    if (price < 0 || !gameVariable) return;
    // Having exactly the price is enough.
    if (gameVariable->uangPemain >= static_cast<float>(price)) {
        if (uang) uang->KurangiUang(static_cast<float>(price));
        // The level has to rise before SetSkill, which takes the text, the next price and the
        // effect from it.
        levelSkill += 1;
        SetSkill();
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("skill berhasil di upgrade");
    } else if (pemberitahuanSistem) {
        pemberitahuanSistem->SendNotif("uang kamu kurang");
    }
}

void UpgradeSkill::applyEffect() {
    GameVariable* gv = gameVariable.get();
    // A card whose group differs from the one in its skill's row changes nothing, and
    // levelDiterapkan stays as it was.
    if (!gv || skillGroup(skillApa) != skillSiapa) return;
    const int L = levelSkill;
    // The four raising skills: the stored value carries a raise of L (walk, reach) or 10 L
    // seconds (trash, smell) at level L, added once per level bought; only what the last
    // application lacks is added, so neither a restart nor a repeated SetSkill adds twice.
    const float step = static_cast<float>(std::max(0, L - levelDiterapkan));
    // Buying level 3 with levelDiterapkan at 2 makes the step 1, so the walk speed grows by 1 and
    // a trash period by 10. Starting again with both at 3 makes it 0 and adds nothing.
    switch (skillApa) {
    case SkillApa::Jalan: gv->moveSpeed += step; break;
    case SkillApa::JarakInteraksi: gv->jarakRaycast += step; break;
    case SkillApa::Lapar:
        // Set outright from the level, so repeating it gives the same cap: level 3 gives 130.
        // SetData then passes the new cap to the gauge.
        gv->maxMakan = 10.0f * static_cast<float>(L) + 100.0f;
        if (makanDanMinum) makanDanMinum->SetData();
        break;
    case SkillApa::Haus:
        gv->maxMinum = 10.0f * static_cast<float>(L) + 100.0f;
        if (makanDanMinum) makanDanMinum->SetData();
        break;
    // Level 0 gives 19 and level 4, the cap in the table, gives 23.
    case SkillApa::JamToko: gv->batasJamKerja = static_cast<float>(L) + 19.0f; break;
    case SkillApa::LuasToko:
        if (skillLuasTokoHandler) skillLuasTokoHandler->SetLevel(L);
        break;
    case SkillApa::DisplayBarang:
        if (skillDisplayBarangHandler) skillDisplayBarangHandler->SetLevel(L);
        break;
    case SkillApa::Kotor:
    case SkillApa::Bau:
        (skillApa == SkillApa::Kotor ? gv->timeSpawnSampah : gv->timeSpawnBau) += 10.0f * step;
        // Only a period that changed reschedules: at start the saved one already holds its
        // raise, and the spawner schedules itself when it starts.
        if (step > 0.0f && sampahSpawner) sampahSpawner->UpdateSkill();
        break;
    // Ten points per level, so the table's cap of 10 reaches 100.
    case SkillApa::MenangLelang: gv->menangLelang = 10 * L; break;
    // Level 0 still gives 1, and the table's cap of 9 gives 10; the next two work the same way.
    case SkillApa::JumlahSpawnKardus: gv->jumlahSpawnKardus = L + 1; break;
    case SkillApa::JumlahSpawnSampah: gv->jumlahSpawnSampah = L + 1; break;
    case SkillApa::JumlahSpawnBarang: gv->jumlahSpawnBarang = L + 1; break;
    }
    // Updated after the switch, since the step is measured from the old value. It never falls: at
    // 3 with the level back at 1 it stays 3, so climbing again to 3 adds nothing a second time.
    levelDiterapkan = std::max(levelDiterapkan, L);
}

void UpgradeSkill::describe(eng::Fields& f) {
    f.prop<std::string>("skillApa", [this] { return std::string(skillName(skillApa)); });
    f.saved("levelSkill", levelSkill).range(0, 100);
    // Has to be saved along with levelSkill: if it came back as 0 beside a saved level 3, the next
    // start would add three levels' raise again.
    f.saved("levelDiterapkan", levelDiterapkan).range(0, 100);
    f.value("maxLevelSkill", maxLevelSkill).range(0, 100);
    f.value("namaSkill", namaSkill);
    f.value("listHarga", listHarga).runtime();
    f.value("iconSkill", iconSkill).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("uang", uang);
    f.value("imageIconSkill", imageIconSkill);
    f.value("textNamaSkill", textNamaSkill);
    f.value("textLevelSkill", textLevelSkill);
    f.value("textHargaUpgrade", textHargaUpgrade);
    f.value("buttonUpgrade", buttonUpgrade);
    f.value("colorCode", colorCode);
    f.value("imageButtonUpgrade", imageButtonUpgrade);
    f.value("makanDanMinum", makanDanMinum);
    f.value("skillLuasTokoHandler", skillLuasTokoHandler);
    f.value("skillDisplayBarangHandler", skillDisplayBarangHandler);
    f.value("sampahSpawner", sampahSpawner);
    f.op("CobaUpgradeSkill", this, &UpgradeSkill::CobaUpgradeSkill);
    f.op("SetSkill", this, &UpgradeSkill::SetSkill);
}

}  // namespace lapak
