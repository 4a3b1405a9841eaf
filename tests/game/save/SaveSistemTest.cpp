// The save cycle in the real town: when it saves, what the game record holds, what the player
// is told, and a whole played state surviving a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Inspect.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveKit.h"
#include "engine/ui/Widgets.h"
#include "game/core/TownFixture.h"
#include "game/auction/Gudang.h"
#include "game/day/BeritaApp.h"
#include "game/day/ContentBerita.h"
#include "game/day/Tidur.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"
#include "game/save/SaveSistem.h"
#include "game/shop/DisplayBarang.h"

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

// What a value of the layout may be in the file: a float that was not finite is written as null.
bool hasKind(const Json& v, const std::string& kind) {
    const auto all = [&](auto pred) { return v.is_array() && std::all_of(v.begin(), v.end(), pred); };
    const auto isRef = [](const Json& e) { return e.is_null() || e.is_string(); };
    if (kind == "bool") return v.is_boolean();
    if (kind == "int") return v.is_number_integer();
    if (kind == "float") return v.is_number() || v.is_null();
    if (kind == "text") return v.is_string();
    if (kind == "bools") return all([](const Json& e) { return e.is_boolean(); });
    if (kind == "floats") return all([](const Json& e) { return e.is_number() || e.is_null(); });
    if (kind == "texts") return all([](const Json& e) { return e.is_string(); });
    if (kind == "ref") return isRef(v);
    if (kind == "refs") return all(isRef);
    return false;
}

// A component of that type anywhere in the town, switched off or not.
eng::Component* anyOf(eng::Scene& s, const std::string& type) {
    eng::Component* found = nullptr;
    s.forEachObject(true, [&](eng::SceneObject& o) {
        found = o.componentByType(type);
        return found == nullptr;
    });
    return found;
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

TEST_F(SaveCycle, EveryComponentRecordHoldsItsPropertiesInOrderWithTheirTypes) {
    auto t = start();
    // A lot on the warehouse floor, so items, boxes and bags are saved beside the town's own.
    auto* g = t->s.findObjectOfType<Gudang>();
    ASSERT_NE(g, nullptr);
    g->chanceJumlahItem = {2, 2};
    t->gv->jumlahSpawnKardus = 1;
    t->gv->jumlahSpawnSampah = 1;
    g->SpawnSemua();
    t->seconds(1.2);
    ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
    const Json doc = savedPayload(dir_);

    // name:kind in writing order; a trailing '?' marks a property of a component still being
    // built, checked as soon as the component declares it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> layouts = {
        // The second is ours beyond the layout: how much of the level the game record already
        // holds, so a load does not apply it twice.
        {"UpgradeSkill", {"levelSkill:int", "levelDiterapkan:int"}},
        {"TutorialManager", {"progressTutorial:bools", "dialogPertamaKali:bool?"}},
        {"ItemPrefab", {"items:ref", "price:float", "rusak:bool", "kotor:bool"}},
        {"ItemKardus", {"chanceRarity:floats"}},
        {"ItemSampah", {"chanceRarity:floats"}},
        {"ItemDurability", {"Durability:int"}},
        {"DisplayBarang", {"barangDisplay:ref"}},
        {"Hotbar", {"hotbarObject:refs", "itemsList:refs"}},
        {"Inventory", {"inventoryObject:refs", "itemsList:refs"}},
        {"BeritaApp", {"saveDay:int"}},
        {"ContentBerita", {"items:ref", "naikTurun:int", "persentase:float"}},
        {"Gudang", {}},
    };
    for (const auto& [type, layout] : layouts) {
        SCOPED_TRACE(type);
        eng::Component* sample = anyOf(t->s, type);
        if (!sample) continue;  // not in the game yet
        std::vector<std::string> names, kinds;
        for (std::string p : layout) {
            const bool later = p.back() == '?';
            if (later) p.pop_back();
            const auto colon = p.find(':');
            const std::string name = p.substr(0, colon);
            const auto fields = eng::allFields(*sample);
            if (later && std::none_of(fields.begin(), fields.end(), [&](const eng::Field& f) { return f.name == name; }))
                continue;
            names.push_back(name);
            kinds.push_back(p.substr(colon + 1));
        }
        int records = 0;
        for (const Json& o : doc["objects"]) {
            if (!o.contains("components")) continue;
            for (const auto& [key, props] : o["components"].items()) {
                if (key.substr(0, key.find('#')) != type) continue;
                ++records;
                std::vector<std::string> found;
                for (const auto& [name, value] : props.items()) {
                    found.push_back(name);
                    const auto at = std::find(names.begin(), names.end(), name);
                    if (at == names.end()) continue;
                    EXPECT_TRUE(hasKind(value, kinds[static_cast<std::size_t>(at - names.begin())]))
                        << o["id"] << " " << name << " = " << value.dump();
                }
                EXPECT_EQ(found, names) << o["id"];
            }
        }
        // A warehouse carries only the kit's own data; every other kind here has its records.
        if (layout.empty()) EXPECT_EQ(records, 0);
        else EXPECT_GT(records, 0);
    }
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

TEST_F(SaveCycle, ASaveFromANewerGameIsLeftAloneAndSaidSo) {
    const std::string newer = eng::save::encode("{\"objects\":[]}", eng::save::kFormatVersion + 1, eng::save::kFormatVersion + 1);
    std::ofstream(dir_ + "/lapak.sav", std::ios::binary) << newer;
    auto t = start();
    SaveSistem& save = t->one<SaveSistem>();
    EXPECT_EQ(save.loadOutcome(), LoadOutcome::TooNew);
    EXPECT_EQ(t->entries(), std::vector<std::string>{SaveSistem::kPesanTerlaluBaru});
    // This run plays on a new game and never writes over the newer save.
    EXPECT_FALSE(save.SaveAll());
    EXPECT_EQ(slurp(dir_ + "/lapak.sav"), newer);
    EXPECT_FALSE(fs::exists(dir_ + "/lapak.sav.rusak-1"));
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

TEST_F(SaveCycle, APlayedStateSavedLoadedAndSavedAgainIsTheSamePayloadAndPlaysOn) {
    std::size_t news = 0;
    {
        auto t = start();
        // A few days gone: two nights in bed, each morning with its news.
        auto& tidur = t->one<Tidur>();
        for (int night = 0; night < 2; ++night) {
            tidur.Interact();
            t->seconds(1.0);
            tidur.Close();
            t->seconds(3.0);
        }
        ASSERT_EQ(t->gv->hari, 3);
        ASSERT_EQ(t->one<BeritaApp>().saveDay, 3);
        news = t->s.findObjectsOfType<ContentBerita>(true).size();
        ASSERT_GT(news, 0u);
        t->gv->uangPemain = 4321.0f;
        t->gv->saldoBank = 900.0f;
        // A won lot, half carried home: one item in the hotbar, one in the bag, one on a stand,
        // one in hand; two items, a box and a bag of trash still on the warehouse floor.
        auto* g = t->s.findObjectOfType<Gudang>();
        ASSERT_NE(g, nullptr);
        g->chanceJumlahItem = {6, 6};
        t->gv->jumlahSpawnKardus = 1;
        t->gv->jumlahSpawnSampah = 1;
        g->SpawnSemua();
        t->seconds(1.2);
        ASSERT_GE(g->listSpawnItem.size(), 6u);
        auto& hotbar = t->one<Hotbar>();
        hotbar.hotbarObject.items[2] = g->listSpawnItem[0];
        hotbar.LoadInventory();
        auto& bag = t->one<Inventory>();
        bag.inventoryObject.items[5] = g->listSpawnItem[2];
        bag.LoadInventory();
        auto& stand = *t->s.findObjectOfType<DisplayBarang>();
        g->listSpawnItem[3]->get<ItemPrefab>()->price = 150.0f;
        stand.barangDisplay = g->listSpawnItem[3];
        stand.LoadBarang();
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
    // Record by record, so a difference names its object.
    ASSERT_EQ(first["objects"].size(), second["objects"].size());
    for (std::size_t i = 0; i < first["objects"].size(); ++i) EXPECT_EQ(first["objects"][i].dump(), second["objects"][i].dump());
    EXPECT_EQ(first.dump(), second.dump());

    // And it plays on: the record, the stores, the stand, the news of the day and the hand come back.
    t->seconds(2.5);
    EXPECT_EQ(t->gv->hari, 3);
    EXPECT_EQ(t->gv->uangPemain, 4321.0f);
    EXPECT_EQ(t->gv->saldoBank, 900.0f);
    EXPECT_EQ(t->one<BeritaApp>().saveDay, 3);
    EXPECT_EQ(t->s.findObjectsOfType<ContentBerita>(true).size(), news);
    ASSERT_NE(t->one<Hotbar>().hotbarObject[2], nullptr);
    EXPECT_NE(t->one<Hotbar>().hotbarObject[2]->name.find("(Clone)"), std::string::npos);
    EXPECT_NE(t->one<Inventory>().inventoryObject[5], nullptr);
    auto& stand = *t->s.findObjectOfType<DisplayBarang>();
    ASSERT_NE(stand.barangDisplay.get(), nullptr);
    EXPECT_EQ(stand.barangDisplay->get<ItemPrefab>()->price, 150.0f);
    ASSERT_NE(t->gv->handItem.get(), nullptr);
    // The hand's item goes down into the world.
    eng::SceneObject* held = t->gv->handItem.get();
    t->one<PickupItem>().Drop(false);
    t->s.step();
    EXPECT_EQ(t->gv->handItem.get(), nullptr);
    EXPECT_TRUE(held->activeInHierarchy());
    // The shop opens and a buyer walks up to the stand's item.
    t->gv->bukaToko = true;
    for (int s = 0; s < 90 && !stand.npcSampe; ++s) t->seconds(1.0);
    EXPECT_TRUE(stand.npcSampe);
}

// Every leaf value of a document, for the mutator to pick from.
void leaves(Json& j, std::vector<Json*>& out) {
    if (!j.is_structured()) {
        out.push_back(&j);
        return;
    }
    for (Json& e : j) leaves(e, out);
}

// A real town's save with values changed under a checksum that passes: out of range, of another
// type, references to other objects or to nothing. Each start ends in a documented outcome (the
// file loads, or it is damaged and the good backup loads, said so), and the town plays on.
TEST_F(SaveCycle, MutatedValuesInARealSaveLoadOrFallBackAndTheTownPlaysOn) {
    std::string good;
    {
        auto t = start();
        auto* g = t->s.findObjectOfType<Gudang>();
        ASSERT_NE(g, nullptr);
        g->chanceJumlahItem = {3, 3};
        t->gv->jumlahSpawnKardus = 1;
        t->gv->jumlahSpawnSampah = 1;
        g->SpawnSemua();
        t->seconds(1.2);
        ASSERT_GE(g->listSpawnItem.size(), 3u);
        t->one<Hotbar>().hotbarObject.items[0] = g->listSpawnItem[0];
        t->one<Hotbar>().LoadInventory();
        auto& stand = *t->s.findObjectOfType<DisplayBarang>();
        stand.barangDisplay = g->listSpawnItem[1];
        stand.LoadBarang();
        t->one<PickupItem>().Pickup(*g->listSpawnItem[2]);
        t->seconds(3.0);
        ASSERT_TRUE(t->one<SaveSistem>().SaveAll());
        good = slurp(dir_ + "/lapak.sav");
    }
    const Json doc = savedPayload(dir_);
    std::vector<std::string> ids;
    for (const Json& o : doc["objects"]) ids.push_back(o["id"].get<std::string>());
    ids.push_back("/Sistem/ItemList/Katalog Ceret Seng:Items");
    std::mt19937 rng(1225);
    int loaded = 0, backups = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        Json bad = doc;
        std::vector<Json*> all;  // the components' values (the kit's own data has its own test)
        for (Json& o : bad["objects"])
            if (o.contains("components")) leaves(o["components"], all);
        for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) {
            Json& v = *all[rng() % all.size()];
            switch (rng() % 6) {
                case 0: v = -1e9; break;
                case 1: v = 1e9; break;
                case 2: v = -1; break;
                case 3: v = nullptr; break;
                case 4: v = ids[rng() % ids.size()]; break;
                default: v = v.is_string() ? Json(true) : Json("x"); break;
            }
        }
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ + "/lapak.sav.bak", std::ios::binary) << good;
        std::ofstream(dir_ + "/lapak.sav", std::ios::binary) << eng::save::encode(bad.dump());
        auto t = start();
        const LoadOutcome outcome = t->one<SaveSistem>().loadOutcome();
        ASSERT_TRUE(outcome == LoadOutcome::Loaded || outcome == LoadOutcome::LoadedBackup);
        if (outcome == LoadOutcome::LoadedBackup) {
            ++backups;
            EXPECT_EQ(t->entries(), std::vector<std::string>{SaveSistem::kPesanBackup});
        } else {
            ++loaded;
        }
        t->seconds(3.0);  // the hand comes back, stands and slots show what they hold
        EXPECT_TRUE(t->one<SaveSistem>().SaveAll());
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(backups, 0);
}

}  // namespace
}  // namespace lapak::test
