// The warehouses in the real town: each built from its designer values with its grill, cast
// and card; the lot's boxes and bags hold their warehouse's own weights; the tutorial settings
// in the town file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/TownLayout.h"
#include "game/auction/TralisPose.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Layers.h"
#include "game/auction/Gudang.h"
#include "game/auction/KeteranganGudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemSampah.h"
#include "game/player/RaycastMaster.h"

namespace lapak {
namespace {

// Builds the town and compares the warehouses found in the scene with the built-in layout, with
// the containers they spawn and with the auction mechanic they start. Spawning is driven both
// directly and through the interact call, which needs the opening hour, the level and the cash set
// up first. The layout file case uses a fixture that writes a small JSON file, loads it and
// deletes it afterwards, and reads the shared log to see that a rejected value was reported.
TEST(GudangTown, FiveWarehousesFromTheirDesignerValues) {
    test::Town t;
    const auto gudang = t.s.findObjectsOfType<Gudang>(true);
    ASSERT_EQ(gudang.size(), 5u);
    const TownLayout layout = builtInTownLayout();
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Gudang& g = *gudang[i];
        EXPECT_EQ(g.object().name, "gudang");
        EXPECT_EQ(g.object().layer, eng::layers::kInteract);
        EXPECT_EQ(g.levelGudang, static_cast<int>(i) + 1);
        EXPECT_EQ(g.jamBuka, layout.warehouses[i].jamBuka);
        EXPECT_EQ(g.jamTutup, layout.warehouses[i].jamTutup);
        EXPECT_FLOAT_EQ(g.hargaMulai, layout.warehouses[i].hargaMulai);
        EXPECT_EQ(g.chanceRarity->size(), 5u);
        EXPECT_TRUE(g.itemList);
        EXPECT_TRUE(g.boxCollider);
        EXPECT_TRUE(g.gameVariable);
        EXPECT_TRUE(g.pemberitahuanSistem);
        EXPECT_EQ(g.keteranganGudang.get(), KeteranganGudang::Instance);
        ASSERT_TRUE(g.animator);
        EXPECT_EQ(g.animator->object().name, "Tralis");
        EXPECT_NE(g.animator->object().get<TralisPose>(), nullptr);
        EXPECT_TRUE(g.tukangLelang);
        EXPECT_EQ(g.npcLelang.size(), 3u);
        EXPECT_TRUE(g.posisiPlayer);
        EXPECT_EQ(g.kardusPrefab.id, "Kardus");
        EXPECT_EQ(g.sampahPrefab.id, "Sampah");
        EXPECT_EQ(g.tutorRusak, i == 0);
    }
    ASSERT_TRUE(gudang[0]->items);
    EXPECT_EQ(gudang[0]->items->namaItem, "Radio Transistor");
    EXPECT_EQ(gudang[0]->items->itemCategory, ItemCategory::Elektronik);
    // The ray hides the card through it; it waits hidden on the HUD.
    auto& ray = t.one<RaycastMaster>();
    EXPECT_EQ(ray.keteranganGudang.get(), KeteranganGudang::Instance);
    EXPECT_FALSE(t.at("/Canvas/Hud/Look/KeteranganGudang/UiGudang").activeSelf());
}

// Compares the addresses of the weight lists, not their numbers, so a container holding an equal
// copy would fail. The last check writes through the warehouse and reads the new number back from
// a bag.
TEST(GudangTown, BoxesAndBagsShareTheirWarehousesWeights) {
    test::Town t;
    t.gv->jumlahSpawnKardus = 4;
    t.gv->jumlahSpawnSampah = 4;
    const auto gudang = t.s.findObjectsOfType<Gudang>(true);
    Gudang& g = *gudang[4];
    int boxes = 0, bags = 0;
    // The lists are checked right after each fill, while the two counters add up what all six
    // fills produced.
    for (int fill = 0; fill < 6; ++fill) {
        g.SpawnSemua();
        for (std::size_t i = 0; i < g.listSpawnKardus.size(); ++i, ++boxes) {
            auto* k = g.listSpawnKardus[i]->get<ItemKardus>();
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->chanceRarity.get(), g.chanceRarity.get());
        }
        for (std::size_t i = 0; i < g.listSpawnSampah.size(); ++i, ++bags) {
            auto* s = g.listSpawnSampah[i]->get<ItemSampah>();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->chanceRarity.get(), g.chanceRarity.get());
        }
    }
    // Without these totals the loops above could pass on empty lists and prove nothing.
    EXPECT_GT(boxes, 0);
    EXPECT_GT(bags, 0);
    // One list: a change on the warehouse is what every container of its lot rolls with.
    (*g.chanceRarity)[4] = 99.0f;
    EXPECT_FLOAT_EQ((*g.listSpawnSampah[0]->get<ItemSampah>()->chanceRarity)[4], 99.0f);
}

// Each direction gets 1.1 seconds, enough for the pose to travel the whole way between 0 and 1.
// Rolled up, the grill is squeezed to under a fifth of its height, and the reset has to bring the
// scale back to 1.
TEST(GudangTown, TheGrillRollsWithTheWarehouse) {
    test::Town t;
    Gudang& g = *t.s.findObjectsOfType<Gudang>(true)[1];
    auto& tralis = g.animator->object();
    g.MenangGudang();
    t.seconds(1.1);
    EXPECT_FLOAT_EQ(tralis.get<TralisPose>()->amount, 1.0f);
    EXPECT_LT(tralis.transform.localScale.y, 0.2f);
    g.ResetGudang();
    t.seconds(1.1);
    EXPECT_FLOAT_EQ(tralis.get<TralisPose>()->amount, 0.0f);
    EXPECT_FLOAT_EQ(tralis.transform.localScale.y, 1.0f);
}

TEST(GudangTown, AcceptanceHandsTheWarehouseToTheAuctionItRuns) {
    test::Town t;
    Gudang& g = *t.s.findObjectsOfType<Gudang>(true)[2];
    t.gv->levelPemain = 3;
    // Cash equal to the starting price, with a level equal to the warehouse's own, is enough to be
    // let in.
    t.gv->uangPemain = g.hargaMulai;
    // UpdateHari takes the time as a fraction of a day. The extra hundredth of an hour puts it
    // just past the opening: for an hour of 8 it passes 8.01 / 24, about 0.334, and the clock then
    // reads 8.
    t.waktu->UpdateHari((static_cast<float>(g.jamBuka) + 0.01f) / 24.0f);
    t.s.step();
    ASSERT_EQ(t.gv->jam, static_cast<float>(g.jamBuka));
    ASSERT_NE(MekanikLelang::instance, nullptr);
    g.InteraksiGudang();
    // The opening runs as the warehouse's own routine, with this warehouse and its price.
    EXPECT_GE(g.runningRoutines(), 1);
    EXPECT_EQ(MekanikLelang::instance->gudang.get(), &g);
    EXPECT_FLOAT_EQ(MekanikLelang::instance->hargaGudang, g.hargaMulai);
    // The lot is filled about one second after the interact call, so it is looked for just past
    // that.
    t.seconds(1.1);
    EXPECT_GT(g.listSpawnItem.size(), 0u);
    EXPECT_GT(g.listSpawnSampah.size(), 0u);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, g.hargaMulai);  // nothing paid to get in
}

struct TutorialFile : ::testing::Test {
    // One file per test: CTest runs the cases of this fixture side by side.
    std::string path = ::testing::TempDir() + "gudang_town_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
    }
    void TearDown() override { std::remove(path.c_str()); }
    // Writes five warehouse entries in which only the second is the caller's text. The others
    // carry just their level, so whatever else they hold after loading comes from the built-in
    // values.
    TownLayout load(const std::string& second) {
        std::string s = "{\"warehouses\": [";
        for (int i = 1; i <= 5; ++i) {
            if (i > 1) s += ",";
            s += i == 2 ? second : "{\"level\": " + std::to_string(i) + "}";
        }
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back.
        std::ofstream(path) << s + "]}";
        return loadTownLayout(path);
    }
};

TEST_F(TutorialFile, TutorialSettingsAreReadAndBadOnesKeepTheBuiltInTown) {
    const TownLayout good = load(R"({"level": 2, "tutorRusak": true, "itemTutor": "Kipas Angin"})");
    EXPECT_TRUE(good.warehouses[1].tutorRusak);
    EXPECT_EQ(good.warehouses[1].itemTutor, "Kipas Angin");
    EXPECT_TRUE(good.warehouses[0].tutorRusak);  // the built-in first warehouse keeps its radio
    EXPECT_EQ(good.warehouses[0].itemTutor, "Radio Transistor");

    // One wrong type per field: a string where a bool belongs, then a number where a text belongs.
    for (const char* bad : {R"({"level": 2, "tutorRusak": "ya"})", R"({"level": 2, "itemTutor": 7})"}) {
        SCOPED_TRACE(bad);
        // Both rounds expect the same words in the log, so without this the second could pass on
        // the first one's message.
        eng::devlog().clear();
        const TownLayout t = load(bad);
        EXPECT_FALSE(t.warehouses[1].tutorRusak);
        EXPECT_TRUE(eng::devlog().contains("warehouse 2"));
    }
}

}  // namespace
}  // namespace lapak
