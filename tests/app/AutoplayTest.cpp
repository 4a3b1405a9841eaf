// The autoplayer in the real town: it plays a lot from bid to sale, opening its bag and cleaning
// and repairing what needs it on the way; it sweeps a dirty shop and swings at a thief; a planted
// fault stops it with the rule and the frame; with no money at all it says it cannot get on
// instead of looping.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/script/ScriptDriver.h"
#include "game/core/GameVariable.h"
#include "game/auction/Gudang.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Inventory.h"
#include "game/player/ItemDurability.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/MalingSpawner.h"

namespace lapak {
namespace {

struct Played {
    eng::Scene scene;
    std::ostringstream log, quiet, complaints;
    std::unique_ptr<eng::script::ScriptDriver> driver;
    std::unique_ptr<Autoplayer> player;
    explicit Played(AutoplayOptions o) {
        eng::devlog().setEcho(false);
        buildTownScene(scene, {});
        scene.random().setSeed(1);
        eng::script::Script none;
        none.file = "autoplay";
        driver = std::make_unique<eng::script::ScriptDriver>(scene, std::move(none), quiet, complaints);
        player = std::make_unique<Autoplayer>(scene, *driver, log, o);
    }
    // Plays until `done` holds, the run ends or `limit` frames have gone; false on the limit.
    template <class F>
    bool until(F done, int limit) {
        for (int f = 0; f < limit; ++f) {
            if (done()) return true;
            if (!player->beforeFrame()) return done();
            scene.step();
            player->afterFrame();
        }
        return done();
    }
    DisplayBarang* stocked() {
        for (DisplayBarang* d : scene.findObjectsOfType<DisplayBarang>()) if (d->barangDisplay) return d;
        return nullptr;
    }
};

TEST(Autoplay, BuysALotStocksTheStandsAndSellsThenAPlantedFaultStopsIt) {
    AutoplayOptions o;
    o.days = 1;
    Played p(o);
    // By nine it has been to the first warehouse: won, carried home and put out.
    ASSERT_TRUE(p.until([&] { return p.stocked() != nullptr; }, 60 * 60 * 4)) << p.log.str();
    EXPECT_EQ(p.player->summary().auctionsWon, 1);
    // The lot's trash bag was opened, and what it found dirty or broken was seen to in the
    // panels before it went out: the stand's piece is a good one.
    EXPECT_GE(p.player->summary().opened, 1);
    EXPECT_GE(p.player->summary().cleaned + p.player->summary().repaired, 1);
    const ItemPrefab* first = p.stocked()->barangDisplay->get<ItemPrefab>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->kotor || first->rusak);
    ASSERT_TRUE(p.until([&] { return p.player->summary().sold > 0; }, 60 * 60 * 3)) << p.log.str();
    EXPECT_NE(p.log.str().find("day 1 07:00  cash 500 Rz"), std::string::npos) << p.log.str();
    EXPECT_FALSE(p.player->summary().violation);

    // The same item put in the bag as well as on its stand.
    DisplayBarang* d = p.stocked();
    ASSERT_NE(d, nullptr);
    p.scene.findObjectOfType<Inventory>()->inventoryObject.items[5] = d->barangDisplay.get();
    const std::int64_t planted = p.player->summary().frames;
    EXPECT_FALSE(p.until([] { return false; }, 120));
    const AutoplaySummary& s = p.player->summary();
    ASSERT_TRUE(s.violation);
    EXPECT_EQ(s.violation->invariant, "item in two places");
    EXPECT_GT(s.violationFrame, planted - 1);
    EXPECT_LE(s.violationFrame, planted + o.checkEvery);
    EXPECT_NE(s.text().find("stopped at frame " + std::to_string(s.violationFrame) + ": item in two places"), std::string::npos) << s.text();
}

TEST(Autoplay, SweepsADirtyShopAndSwingsAtAThief) {
    AutoplayOptions o;
    o.days = 1;
    Played p(o);
    // Twelve pieces of trash laid at the start: it sweeps them once the morning's lot is seen to.
    GameVariable* gv = p.scene.findObjectOfType<GameVariable>();
    gv->progressSampah = 8.0f;
    ItemDurability* broom = nullptr;
    for (ItemDurability* t : p.scene.findObjectsOfType<ItemDurability>(true))
        if (t->sapu) broom = t;
    ASSERT_NE(broom, nullptr);
    const int fresh = broom->Durability;
    ASSERT_TRUE(p.until([&] { return p.player->summary().swept >= 3; }, 60 * 60 * 4)) << p.log.str() << p.player->summary().text() << p.complaints.str();
    // The broom in its hand did it: each piece wore it once.
    EXPECT_GE(fresh - broom->Durability, 3);
    // Goods on the three stands (a lot's pieces put there by hand), then thieves sent one after
    // another until one is hit (each picks a stand at random).
    Gudang* shed = p.scene.findObjectOfType<Gudang>();
    shed->chanceJumlahItem = {3, 3};
    shed->SpawnSemua();
    p.until([] { return false; }, 80);
    std::size_t next = 0;
    for (DisplayBarang* d : p.scene.findObjectsOfType<DisplayBarang>())
        if (!d->barangDisplay && next < shed->listSpawnItem.size()) {
            d->barangDisplay = shed->listSpawnItem[next++];
            d->LoadBarang();
        }
    ASSERT_NE(p.stocked(), nullptr);
    MalingSpawner* thieves = p.scene.findObjectOfType<MalingSpawner>();
    ASSERT_NE(thieves, nullptr);
    for (int i = 0; i < 8 && p.player->summary().thievesHit == 0; ++i) {
        thieves->SpawnNpc();
        p.until([&] { return p.player->summary().thievesHit > 0; }, 60 * 40);
    }
    EXPECT_GE(p.player->summary().thievesHit, 1) << p.log.str();
    EXPECT_FALSE(p.player->summary().violation) << p.player->summary().violation->line();
    EXPECT_NE(p.player->summary().text().find("thieves hit "), std::string::npos);
}

TEST(Autoplay, WithNoMoneyItSaysItCannotGetOn) {
    AutoplayOptions o;
    o.days = 5;
    o.maxIdleDays = 1;
    Played p(o);
    p.scene.findObjectOfType<GameVariable>()->uangPemain = 0.0f;
    EXPECT_TRUE(p.until([] { return false; }, 60 * 60 * 20) == false);
    const AutoplaySummary& s = p.player->summary();
    EXPECT_EQ(s.days, 1);
    EXPECT_EQ(s.auctionsWon, 0);
    EXPECT_NE(s.text().find("cannot get on: 1 days with no lot won and nothing sold (cash 0 Rz"), std::string::npos) << s.text();
    EXPECT_FALSE(s.violation) << s.violation->line();
}

}  // namespace
}  // namespace lapak
