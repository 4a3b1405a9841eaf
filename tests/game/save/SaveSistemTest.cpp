// The save cycle in the real town: when it saves, what the game record holds, what the player
// is told, and a whole played state surviving a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/save/SaveFile.h"
#include "engine/save/SaveKit.h"
#include "engine/ui/Widgets.h"
#include "game/core/TownFixture.h"
#include "game/auction/Gudang.h"
#include "game/player/Hotbar.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"
#include "game/save/SaveSistem.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;
using eng::save::Json;
using eng::save::LoadOutcome;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The payload of the current save, parsed.
Json savedPayload(const std::string& dir) {
    std::string payload;
    if (eng::save::decode(slurp(dir + "/lapak.sav"), payload) != eng::save::Decoded::Ok) return Json();
    return Json::parse(payload);
}

const Json* record(const Json& doc, const std::string& id, const std::string& type) {
    for (const Json& o : doc["objects"])
        if (o["id"] == id && o.contains("components") && o["components"].contains(type)) return &o["components"][type];
    return nullptr;
}

class SaveCycle : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = (fs::temp_directory_path() / ("lapak_savecycle_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    SceneOptions options() const {
        SceneOptions o;
        o.saveDir = dir_;
        return o;
    }
    std::unique_ptr<Town> start(bool started = true) { return std::make_unique<Town>(started, options()); }
    std::string dir_;
};

TEST_F(SaveCycle, TheGameRecordHoldsItsFortyFivePropertiesInOrder) {
    auto t = start();
    ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    const Json doc = savedPayload(dir_);
    const Json* gv = record(doc, "/Sistem", "GameVariable");
    ASSERT_NE(gv, nullptr);
    const char* expected[] = {"clover", "crown", "uangPemain", "saldoBank", "pendapatanHarian", "pengeluaranHarian",
                              "levelPemain", "progressLevel", "namaToko", "namaPemain", "waktu", "jam", "jamFloat", "hari",
                              "sensitivitas", "musik", "fx", "grafik", "renderScale", "postProcess", "moveSpeed",
                              "jarakRaycast", "maxMakan", "maxMinum", "minusSapuDurability", "minusAirFresherDurability",
                              "minusBatDurability", "minusObengDurability", "timeSpawnSampah", "timeSpawnBau", "luasToko",
                              "batasJamKerja", "wallpaper", "selectWallpaper", "uangGratis", "listNamaItem", "tool", "maxNpc",
                              "handItem", "maxSampah", "maxBau", "progressMakanan", "progressMinuman", "progressSampah",
                              "progressBau"};
    std::vector<std::string> names;
    for (const auto& [k, v] : gv->items()) names.push_back(k);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(expected), std::end(expected)));
    EXPECT_TRUE((*gv)["handItem"].is_null());  // an empty hand is stored as empty
    const Json* hotbar = record(doc, "/Sistem", "Hotbar");
    ASSERT_NE(hotbar, nullptr);
    EXPECT_EQ(hotbar->size(), 2u);
    EXPECT_TRUE(hotbar->contains("hotbarObject") && hotbar->contains("itemsList"));
}

TEST_F(SaveCycle, AToolKeepsItsWearAndTheHandThatHeldItFindsItAgain) {
    std::string path;
    {
        auto t = start();
        auto tools = t->s.findObjectsOfType<ItemDurability>(true);
        ASSERT_FALSE(tools.empty());
        tools[0]->Durability = 3;
        path = tools[0]->object().path();
        t->gv->handItem = &tools[0]->object();
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    }
    auto t = start(false);
    eng::SceneObject* tool = t->s.findPath(path);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->get<ItemDurability>()->Durability, 3);
    EXPECT_EQ(t->gv->handItem.get(), tool);
}

TEST_F(SaveCycle, AutosaveKeepsItsDeadlineAndAManualSaveRestartsIt) {
    auto t = start();
    SaveSistem& save = t->one<SaveSistem>();
    // With waktuSave 60 the first save comes within one frame of 60 s, the next 60 s later.
    int frames = 0;
    while (save.savesWritten() == 0 && frames < 4000) t->s.step(), ++frames;
    EXPECT_NEAR(frames, 3600, 1);
    frames = 0;
    while (save.savesWritten() == 1 && frames < 4000) t->s.step(), ++frames;
    EXPECT_NEAR(frames, 3600, 1);

    // A manual save at second 55 saves at 58; the next automatic one 60 s after that.
    t->seconds(55.0);
    ASSERT_EQ(save.savesWritten(), 2);
    save.SaveManual();
    EXPECT_TRUE(save.panelSave->activeSelf());
    EXPECT_EQ(save.textSave->text, "sedang menyimpan progress game...");
    t->seconds(2.95);
    EXPECT_EQ(save.savesWritten(), 2);
    t->seconds(0.1);
    EXPECT_EQ(save.savesWritten(), 3);
    EXPECT_EQ(save.textSave->text, "progress game berhasil disimpan...");
    t->seconds(1.0);
    EXPECT_FALSE(save.panelSave->activeSelf());
    t->seconds(58.8);
    EXPECT_EQ(save.savesWritten(), 3);
    t->seconds(0.3);
    EXPECT_EQ(save.savesWritten(), 4);

    // waktuSave 0: every frame.
    t->gv->waktuSave = 0.0f;
    save.currentTime = 0.0f;
    t->s.run(10);
    EXPECT_EQ(save.savesWritten(), 14);
}

TEST_F(SaveCycle, ARestartLoadsBeforeAnythingStartsAndForgivesAnOlderRecord) {
    {
        auto t = start();
        t->gv->uangPemain = 1234.0f;
        t->gv->hari = 6;
        t->gv->jam = 12.0f;
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    }
    // The clock reads the saved hour when it starts.
    auto t = start();
    EXPECT_EQ(t->one<SaveSistem>().loadOutcome(), LoadOutcome::Loaded);
    EXPECT_EQ(t->gv->uangPemain, 1234.0f);
    EXPECT_EQ(t->gv->hari, 6);
    EXPECT_EQ(t->waktu->textWaktu->text, "12:00");
    t.reset();

    // A record from another version: without `hari`, with a property this one does not know.
    Json doc = savedPayload(dir_);
    for (Json& o : doc["objects"])
        if (o["id"] == "/Sistem") {
            o["components"]["GameVariable"].erase("hari");
            o["components"]["GameVariable"]["dihapusVersiLama"] = "x";
        }
    eng::save::SaveStore store(dir_);
    std::string why;
    ASSERT_TRUE(store.save(doc.dump(), why));
    auto again = start();
    EXPECT_EQ(again->one<SaveSistem>().loadOutcome(), LoadOutcome::Loaded);
    EXPECT_EQ(again->gv->hari, 1);  // the designer's day
    EXPECT_EQ(again->gv->uangPemain, 1234.0f);
}

TEST_F(SaveCycle, ADamagedSaveLoadsTheOneBeforeAndTellsThePlayerOnce) {
    {
        auto t = start();
        t->gv->uangPemain = 600.0f;
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
        t->gv->uangPemain = 700.0f;
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    }
    std::string bytes = slurp(dir_ + "/lapak.sav");
    std::ofstream(dir_ + "/lapak.sav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    auto t = start();
    EXPECT_EQ(t->one<SaveSistem>().loadOutcome(), LoadOutcome::LoadedBackup);
    EXPECT_EQ(t->gv->uangPemain, 600.0f);
    EXPECT_EQ(t->entries(), std::vector<std::string>{SaveSistem::kPesanBackup});
    EXPECT_TRUE(fs::exists(dir_ + "/lapak.sav.rusak-1"));
    t.reset();

    // Both gone bad: a new game, said so.
    std::ofstream(dir_ + "/lapak.sav", std::ios::binary) << "junk";
    std::ofstream(dir_ + "/lapak.sav.bak", std::ios::binary) << "junk";
    auto fresh = start();
    EXPECT_EQ(fresh->one<SaveSistem>().loadOutcome(), LoadOutcome::BothDamaged);
    EXPECT_EQ(fresh->gv->uangPemain, 500.0f);
    EXPECT_EQ(fresh->entries(), std::vector<std::string>{SaveSistem::kPesanRusak});
}

// A disk that refuses every write.
class RefusingStore final : public eng::save::SaveStore {
public:
    using SaveStore::SaveStore;
    bool writeAll(int, std::string_view, std::string& why) override {
        why = "cannot write: No space left on device";
        return false;
    }
};

TEST_F(SaveCycle, AFailingDiskKeepsTheOldSaveKeepsPlayingAndTellsOnce) {
    {
        auto t = start();
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    }
    const std::string before = slurp(dir_ + "/lapak.sav");
    auto t = start();
    SaveSistem& save = t->one<SaveSistem>();
    save.setStore(std::make_unique<RefusingStore>(dir_));
    t->gv->waktuSave = 0.0f;
    save.currentTime = 0.0f;
    t->s.run(30);
    EXPECT_EQ(save.savesWritten(), 0);
    EXPECT_EQ(slurp(dir_ + "/lapak.sav"), before);
    EXPECT_EQ(t->entries(), std::vector<std::string>{SaveSistem::kPesanGagal});
    // The manual save does not claim a success it did not have.
    save.SaveManual();
    t->seconds(3.1);
    EXPECT_EQ(save.textSave->text, SaveSistem::kTextGagal);
}

TEST_F(SaveCycle, APlayedStateSavedLoadedAndSavedAgainIsTheSamePayload) {
    {
        auto t = start();
        t->gv->uangPemain = 4321.0f;
        t->gv->saldoBank = 900.0f;
        t->gv->hari = 3;
        // A won lot in the warehouse, one of its items in the hotbar and one in hand.
        auto* g = t->s.findObjectOfType<Gudang>();
        ASSERT_NE(g, nullptr);
        g->chanceJumlahItem = {4, 4};
        t->gv->jumlahSpawnKardus = 1;
        t->gv->jumlahSpawnSampah = 1;
        g->SpawnSemua();
        t->seconds(1.2);
        ASSERT_GE(g->listSpawnItem.size(), 2u);
        auto& hotbar = t->one<Hotbar>();
        hotbar.hotbarObject.items[2] = g->listSpawnItem[0];
        hotbar.LoadInventory();
        t->one<PickupItem>().Pickup(*g->listSpawnItem[1]);
        t->seconds(3.0);
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    }
    Json first = savedPayload(dir_);
    // Saved again straight from the load, before anything moves: the very same payload.
    auto t = start(false);
    ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    Json second = savedPayload(dir_);
    EXPECT_EQ(first["meta"]["serial"], 1);
    EXPECT_EQ(second["meta"]["serial"], 2);
    first["meta"].erase("serial");
    second["meta"].erase("serial");
    EXPECT_EQ(first.dump(), second.dump());

    // And it plays on: the money, the slot, the hand come back, and the hand's item drops.
    t->seconds(2.5);
    EXPECT_EQ(t->gv->uangPemain, 4321.0f);
    ASSERT_NE(t->one<Hotbar>().hotbarObject[2], nullptr);
    EXPECT_NE(t->one<Hotbar>().hotbarObject[2]->name.find("(Clone)"), std::string::npos);
    ASSERT_NE(t->gv->handItem.get(), nullptr);
    eng::SceneObject* held = t->gv->handItem.get();
    t->one<PickupItem>().Drop(false);
    t->s.step();
    EXPECT_EQ(t->gv->handItem.get(), nullptr);
    EXPECT_TRUE(held->activeInHierarchy());
}

}  // namespace
}  // namespace lapak::test
