// The upgrade cards in the real town: what a card shows at level 0 and at its maximum, buying
// with just enough and too little, every effect of the table, the raising skills across a
// restart, and the designer data's slips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "../core/TownFixture.h"
#include "content/DataDir.h"
#include "content/SkillSetup.h"
#include "engine/ui/Widgets.h"
#include "game/apps/Pc.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/SkillDisplayBarangHandler.h"
#include "game/progress/SkillLuasTokoHandler.h"
#include "game/progress/UpgradeSkill.h"
#include "game/save/SaveSistem.h"
#include "game/shop/SampahSpawner.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;

// Finds the card of a skill, also on a closed tab, since the search includes inactive objects. If
// there is none, the test is marked as failed and some other card is returned so that the
// reference stays valid; the town must therefore hold at least one card.
UpgradeSkill& card(Town& t, SkillApa s) {
    for (UpgradeSkill* u : t.s.findObjectsOfType<UpgradeSkill>(true))
        if (u->skillApa == s) return *u;
    ADD_FAILURE() << "no card for " << skillName(s);
    return *t.s.findObjectOfType<UpgradeSkill>(true);
}

TEST(Skills, EveryCardStartsAtZeroWithThePriceOfLevelOne) {
    Town t;
    const auto cards = t.s.findObjectsOfType<UpgradeSkill>(true);
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(kJumlahSkill));
    std::map<SkillSiapa, int> perGroup;
    for (UpgradeSkill* u : cards) {
        ++perGroup[u->skillSiapa];
        EXPECT_EQ(u->skillSiapa, skillGroup(u->skillApa));
        // The price list is indexed by the level being bought: entry 1 is the price of going from
        // level 0 to 1, so a card that can be bought needs at least two entries.
        ASSERT_GE(u->listHarga.size(), 2u);
        EXPECT_EQ(u->textLevelSkill->text, "0/" + std::to_string(u->maxLevelSkill)) << skillName(u->skillApa);
        EXPECT_EQ(u->textHargaUpgrade->text, "UPGRADE\n<#00FF00>" + UangConverter::ConvertUang(static_cast<float>(u->listHarga[1])));
        EXPECT_EQ(u->textNamaSkill->text, u->namaSkill);
        EXPECT_TRUE(u->buttonUpgrade->interactable);
        EXPECT_FALSE(u->imageIconSkill->sprite.empty());
    }
    EXPECT_EQ(perGroup[SkillSiapa::Player], 4);
    EXPECT_EQ(perGroup[SkillSiapa::Toko], 5);
    EXPECT_EQ(perGroup[SkillSiapa::Lelang], 4);
}

TEST(Skills, BuyingTakesThePriceAndTheLastLevelKillsTheKeyAtOnce) {
    Town t;
    Pc& pc = t.one<Pc>();
    pc.Interact();
    ASSERT_TRUE(t.at("/Canvas/PanelPc/Monitor/Layar/IkonSkill").get<eng::Button>()->click());
    UpgradeSkill& jam = card(t, SkillApa::JamToko);
    // The shop's cards are on their own tab.
    EXPECT_FALSE(jam.buttonUpgrade->click());
    ASSERT_TRUE(t.at("/Canvas/PanelPc/Monitor/Layar/AppSkill/TabTOKO").get<eng::Button>()->click());
    EXPECT_FALSE(t.at("/Canvas/PanelPc/Monitor/Layar/AppSkill/HalPEMAIN").activeSelf());
    // Too little: refused, nothing moves.
    t.gv->uangPemain = static_cast<float>(jam.listHarga[1]) - 1.0f;
    ASSERT_TRUE(jam.buttonUpgrade->click());
    EXPECT_EQ(jam.levelSkill, 0);
    EXPECT_EQ(t.gv->uangPemain, static_cast<float>(jam.listHarga[1]) - 1.0f);
    // The message needs a moment to come on screen before it can be read from the entries.
    t.seconds(0.1);
    EXPECT_EQ(t.entries().back(), "uang kamu kurang");
    // Each level with exactly its price in the wallet leaves 0.
    for (int l = 1; l <= jam.maxLevelSkill; ++l) {
        // The wallet is set afresh for each level, so ending at 0 proves that this level's own
        // price was taken and not that of the level before or after.
        t.gv->uangPemain = static_cast<float>(jam.listHarga[static_cast<std::size_t>(l)]);
        ASSERT_TRUE(jam.buttonUpgrade->click()) << l;
        EXPECT_EQ(jam.levelSkill, l);
        EXPECT_EQ(t.gv->uangPemain, 0.0f);
    }
    EXPECT_EQ(jam.textHargaUpgrade->text, "MAKS");
    EXPECT_EQ(jam.textLevelSkill->text, std::to_string(jam.maxLevelSkill) + "/" + std::to_string(jam.maxLevelSkill));
    EXPECT_FALSE(jam.buttonUpgrade->interactable);
    // With plenty of cash, a refusal can come only from the level being at its maximum.
    t.gv->uangPemain = 1e6f;
    EXPECT_FALSE(jam.buttonUpgrade->click());
    jam.CobaUpgradeSkill();  // a script's call past the maximum buys nothing either
    EXPECT_EQ(jam.levelSkill, jam.maxLevelSkill);
    EXPECT_EQ(t.gv->uangPemain, 1e6f);
    t.seconds(2.2);  // messages show one after another
    EXPECT_EQ(t.entries().back(), "skill berhasil di upgrade");
}

// Sets levels directly, without buying, and checks the value each one writes. The food cap gains
// 10 a level, so level 3 gives 100 + 30 = 130, and the three spawn counts are the level plus one,
// so level 2 gives 3 boxes.
TEST(Skills, EachSkillLandsWhereItShould) {
    Town t;
    auto at = [&](SkillApa s, int level) {
        UpgradeSkill& u = card(t, s);
        // Lifts the card's maximum where the data file allows fewer levels, so the level asked for
        // is never above it.
        u.maxLevelSkill = std::max(u.maxLevelSkill, level);
        u.levelSkill = level;
        u.SetSkill();
    };
    at(SkillApa::Lapar, 3);
    EXPECT_EQ(t.gv->maxMakan, 130.0f);
    EXPECT_EQ(t.one<MakanDanMinum>().sliderMakanan->maxValue(), 130.0f);  // the bar redrawn
    at(SkillApa::Haus, 1);
    EXPECT_EQ(t.gv->maxMinum, 110.0f);
    EXPECT_EQ(t.one<MakanDanMinum>().sliderMinuman->maxValue(), 110.0f);
    at(SkillApa::JamToko, 2);
    EXPECT_EQ(t.gv->batasJamKerja, 21.0f);
    at(SkillApa::MenangLelang, 3);
    EXPECT_EQ(t.gv->menangLelang, 30);
    at(SkillApa::JumlahSpawnKardus, 2);
    at(SkillApa::JumlahSpawnSampah, 1);
    at(SkillApa::JumlahSpawnBarang, 3);
    EXPECT_EQ(t.gv->jumlahSpawnKardus, 3);
    EXPECT_EQ(t.gv->jumlahSpawnSampah, 2);
    EXPECT_EQ(t.gv->jumlahSpawnBarang, 4);

    // The shop size: the first two walls down, the third standing, the trash area of size 2.
    const auto& walls = t.one<SkillLuasTokoHandler>().listTembok;
    ASSERT_EQ(walls.size(), 3u);
    at(SkillApa::LuasToko, 2);
    EXPECT_FALSE(walls[0]->activeSelf());
    EXPECT_FALSE(walls[1]->activeSelf());
    EXPECT_TRUE(walls[2]->activeSelf());
    EXPECT_EQ(t.gv->luasToko, 2);

    // The stands: one at level 1 without the tutorial's step, two at level 2 and the step done.
    SkillDisplayBarangHandler& stands = t.one<SkillDisplayBarangHandler>();
    ASSERT_GE(stands.listDisplay.size(), 3u);
    ASSERT_TRUE(stands.tutorial11);
    auto shown = [&] {
        int n = 0;
        // activeSelf is a bool and adds 0 or 1, so the sum is the number of stands switched on.
        for (std::size_t i = 0; i < stands.listDisplay.size(); ++i) n += stands.listDisplay[i]->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    at(SkillApa::DisplayBarang, 1);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(stands.listDisplay[0]->activeSelf());
    EXPECT_FALSE(t.one<TutorialManager>().progressTutorial[11]);
    at(SkillApa::DisplayBarang, 2);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(stands.listDisplay[1]->activeSelf());
    EXPECT_TRUE(t.one<TutorialManager>().progressTutorial[11]);

    // A card of the wrong group applies nothing.
    UpgradeSkill& odd = card(t, SkillApa::JamToko);
    odd.skillSiapa = SkillSiapa::Player;
    // Level 0 differs from the level 2 that gave 21 above, so a limit still at 21 shows that
    // SetSkill applied nothing.
    odd.levelSkill = 0;
    odd.SetSkill();
    EXPECT_EQ(t.gv->batasJamKerja, 21.0f);
}

// These four skills add to a value that is itself saved in the game record. A load must therefore
// restore the level without adding the raise a second time, while later purchases still add
// theirs.
TEST(Skills, TheRaisingSkillsHoldTheirRaiseOnceAcrossARestart) {
    // The process id keeps parallel runs out of each other's folder, and clearing it first keeps a
    // leftover save from being loaded.
    const std::string dir = (fs::temp_directory_path() / ("lapak_skill_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    SceneOptions o;
    o.saveDir = dir;
    // Declared outside both scopes, so the second town is compared with the values from before any
    // purchase.
    float speed0 = 0, reach0 = 0, trash0 = 0, smell0 = 0;
    {
        // This town is destroyed at the end of its scope, before the next one starts from the same
        // folder, so what the second knows has come through the save.
        Town t(true, o);
        speed0 = t.gv->moveSpeed;
        reach0 = t.gv->jarakRaycast;
        trash0 = t.gv->timeSpawnSampah;
        smell0 = t.gv->timeSpawnBau;
        t.gv->uangPemain = 1e6f;
        for (SkillApa s : {SkillApa::Jalan, SkillApa::Kotor}) {
            card(t, s).CobaUpgradeSkill();
            card(t, s).CobaUpgradeSkill();
        }
        card(t, SkillApa::JarakInteraksi).CobaUpgradeSkill();
        card(t, SkillApa::Bau).CobaUpgradeSkill();
        card(t, SkillApa::Jalan).SetSkill();  // a redraw adds nothing
        EXPECT_EQ(t.gv->moveSpeed, speed0 + 2.0f);
        EXPECT_EQ(t.gv->timeSpawnSampah, trash0 + 20.0f);
        ASSERT_TRUE(t.one<SaveSistem>().SaveAll());
    }
    {
        Town again(true, o);
        EXPECT_EQ(card(again, SkillApa::Jalan).levelSkill, 2);
        // Two levels at 1 each. Had the load applied them again on top of the saved speed, this
        // would be speed0 + 4.
        EXPECT_EQ(again.gv->moveSpeed, speed0 + 2.0f);
        EXPECT_EQ(again.gv->jarakRaycast, reach0 + 1.0f);
        EXPECT_EQ(again.gv->timeSpawnSampah, trash0 + 20.0f);
        EXPECT_EQ(again.gv->timeSpawnBau, smell0 + 10.0f);
        EXPECT_EQ(card(again, SkillApa::Jalan).textLevelSkill->text, "2/" + std::to_string(card(again, SkillApa::Jalan).maxLevelSkill));
        // One more level after the restart adds one more step, no less.
        again.gv->uangPemain = 1e6f;
        card(again, SkillApa::Jalan).CobaUpgradeSkill();
        EXPECT_EQ(again.gv->moveSpeed, speed0 + 3.0f);
    }
    fs::remove_all(dir);
}

TEST(Skills, TheSmellSkillSlowsTheSpawnersRhythmAtOnce) {
    Town t;
    SampahSpawner& spawner = t.one<SampahSpawner>();
    // Sets a fast rhythm of 5 s and has the spawner take it up, so a slower one afterwards can
    // only come from the purchase, which makes it 5 + 10 = 15.
    t.gv->timeSpawnBau = 5.0f;
    spawner.UpdateSkill();
    t.gv->progressBau = t.gv->maxBau;
    t.gv->uangPemain = 1e6f;
    card(t, SkillApa::Bau).CobaUpgradeSkill();
    ASSERT_EQ(t.gv->timeSpawnBau, 15.0f);
    const float before = t.gv->progressBau;
    // The drops fall at about 1 s and 16 s; the next would come at 31 s, just after the 30.5 s
    // waited here.
    t.seconds(30.5);  // drops 1 s after the reschedule and every 15 s after: two, not seven
    EXPECT_EQ(before - t.gv->progressBau, 2.0f);
}

TEST(SkillData, TheShippedFileGivesAllThirteenWithoutASlip) {
    eng::devlog().setEcho(false);
    // Lines logged by earlier tests would otherwise count as slips of this file.
    eng::devlog().clear();
    const auto skills = loadSkillData(dataDir() + "/skills.json");
    EXPECT_EQ(skills.size(), static_cast<std::size_t>(kJumlahSkill));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(eng::devlog().lines().empty()) << eng::devlog().lines().front();
    // One entry more than the maximum level, because entry 0 belongs to level 0 and the last entry
    // is the price of the last level.
    for (const SkillData& s : skills) EXPECT_EQ(s.listHarga.size(), static_cast<std::size_t>(s.maxLevelSkill) + 1) << s.namaSkill;
}

TEST(SkillData, SlipsAreLoggedAndNoCardReadsPastItsPrices) {
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    std::vector<SkillData> out;
    // Each entry has a different slip: an unknown skill, fewer prices than levels, a negative
    // price, a skill given twice and a maximum above the skill's cap. Parsing still succeeds and
    // keeps the usable entries in file order.
    ASSERT_TRUE(parseSkillData(R"({"skills": [
        {"skill": "Terbang", "namaSkill": "Terbang", "maxLevelSkill": 2, "listHarga": [0, 1, 2]},
        {"skill": "Jalan", "namaSkill": "Cepat", "maxLevelSkill": 4, "listHarga": [0, 100, 200]},
        {"skill": "Haus", "namaSkill": "Haus", "maxLevelSkill": 3, "listHarga": [0, 50, -5, 70]},
        {"skill": "Jalan", "namaSkill": "Lagi", "maxLevelSkill": 1, "listHarga": [0, 1]},
        {"skill": "JamToko", "namaSkill": "Jam", "maxLevelSkill": 9, "listHarga": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]}
    ]})", "test", out));
    ASSERT_EQ(out.size(), 3u);  // the unknown skill and the second Jalan are left out
    EXPECT_EQ(out[0].skill, SkillApa::Jalan);
    EXPECT_EQ(out[0].listHarga.size(), 3u);
    EXPECT_EQ(out[1].listHarga.size(), 2u);  // cut before the negative price
    EXPECT_EQ(out[2].maxLevelSkill, skillLevelCap(SkillApa::JamToko));  // 23:00 at most
    // At least one line for each of the five faulty entries.
    EXPECT_GE(eng::devlog().lines().size(), 5u);
    std::vector<SkillData> none;
    // The first text is valid JSON with the wrong outer shape, the second breaks off in the
    // middle; both fail as a whole.
    EXPECT_FALSE(parseSkillData("[1, 2]", "test", none));
    EXPECT_FALSE(parseSkillData("{\"skills\": ", "test", none));

    // A card whose list ends early shows MAKS there and buys nothing past it.
    Town t;
    UpgradeSkill& u = card(t, SkillApa::Jalan);
    u.maxLevelSkill = out[0].maxLevelSkill;
    u.listHarga = out[0].listHarga;
    // With three prices the last index is 2, so the next level would need entry 3, which does not
    // exist. The card must stop here although its maximum says 4.
    u.levelSkill = 2;
    u.SetSkill();
    EXPECT_EQ(u.textLevelSkill->text, "2/4");
    EXPECT_EQ(u.textHargaUpgrade->text, "MAKS");
    EXPECT_FALSE(u.buttonUpgrade->interactable);
    t.gv->uangPemain = 1e6f;
    u.CobaUpgradeSkill();
    EXPECT_EQ(u.levelSkill, 2);
}

}  // namespace
}  // namespace lapak::test
