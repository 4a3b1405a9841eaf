// One skill card of the computer's upgrade app: buying a level takes its price and applies the
// skill's effect to the state record or the shop. The effect is applied again when the card
// starts, which is how saved levels take effect after a load.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/Uang.h"

namespace lapak {

class MakanDanMinum;
class SkillLuasTokoHandler;
class SkillDisplayBarangHandler;
class SampahSpawner;

enum class SkillSiapa { Player = 0, Lelang = 1, Toko = 2 };

enum class SkillApa {
    Jalan = 0,
    JarakInteraksi,
    Lapar,
    Haus,
    JamToko,
    LuasToko,
    DisplayBarang,
    Kotor,
    Bau,
    MenangLelang,
    JumlahSpawnKardus,
    JumlahSpawnSampah,
    JumlahSpawnBarang,
};
inline constexpr int kJumlahSkill = 13;

// The skill's name as data and the save spell it ("Jalan"), its group, and back; false for a
// name no skill has.
const char* skillName(SkillApa s);
SkillSiapa skillGroup(SkillApa s);
bool skillFromName(const std::string& name, SkillApa& out);
// The highest level a skill's effect can take (the closing hour stays inside the day, the shop
// has three inner walls, ...); designer data is held to it.
int skillLevelCap(SkillApa s);

class UpgradeSkill final : public eng::Component {
    ENG_COMPONENT(UpgradeSkill)
public:
    SkillSiapa skillSiapa = SkillSiapa::Player;
    SkillApa skillApa = SkillApa::Jalan;
    int levelSkill = 0;
    int maxLevelSkill = 1;
    std::string namaSkill;
    std::vector<int> listHarga;  // entry i: the price of reaching level i (entry 0 unused)
    std::string iconSkill;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<Uang> uang;
    eng::Ref<eng::Image> imageIconSkill;
    eng::Ref<eng::Text> textNamaSkill;
    eng::Ref<eng::Text> textLevelSkill;
    eng::Ref<eng::Text> textHargaUpgrade;
    eng::Ref<eng::Button> buttonUpgrade;
    std::string colorCode = "<#00FF00>";
    // The buy key's face: its colour while a level is for sale, and dimmed at the maximum.
    eng::Ref<eng::Image> imageButtonUpgrade;
    glm::vec4 warnaButton{1.0f};
    glm::vec4 warnaButtonMaks{0.5f, 0.5f, 0.5f, 1.0f};
    // Where the needs, shop and trash skills land; each card needs only its own.
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<SkillLuasTokoHandler> skillLuasTokoHandler;
    eng::Ref<SkillDisplayBarangHandler> skillDisplayBarangHandler;
    eng::Ref<SampahSpawner> sampahSpawner;  // rescheduled when a trash or smell period grows
    // The level whose raise the four raising skills (walk, reach, trash, smell) have already
    // added to their stored value; saved with it, so a restart adds nothing twice.
    int levelDiterapkan = 0;

    void CobaUpgradeSkill();
    void SetSkill();

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    void applyEffect();
    // The price of the next level, or -1 when there is none to buy.
    int nextPrice() const;
};

}  // namespace lapak
