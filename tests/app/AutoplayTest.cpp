// The autoplayer in the real town: it plays a lot from bid to sale; a planted fault stops it
// with the rule and the frame; with no money at all it says it cannot get on instead of looping.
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
#include "game/player/Inventory.h"
#include "game/shop/DisplayBarang.h"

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
