// The shop's trash and smell in the real town: the first spawn after a load, the pieces in the
// rectangle of each shop size, a broken designer list, the broom's sweep and the robot counting
// once, a full gauge giving nothing, the two warnings' rhythm, and the pieces through a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/TownLayout.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "game/core/TownFixture.h"
#include "game/player/HandNames.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"
#include "game/player/PlayerController.h"
#include "game/progress/UpgradeSkill.h"
#include "game/save/SaveSistem.h"
#include "game/shop/RobotNames.h"
#include "game/shop/Sampah.h"
#include "game/shop/SampahDanBau.h"
#include "game/shop/SampahSpawner.h"

namespace lapak {
namespace {

// Gives each test a town that has not taken a step yet, with the trash spawner and the gauges at
// hand. The order matters: gauge values, shop size and damaged lists go in first, then start(),
// then seconds() to let the timed calls run.
struct TrashShop : test::Town {
    SampahSpawner& spawner = one<SampahSpawner>();
    SampahDanBau& gauges = one<SampahDanBau>();

    // Not started: the test sets what a save would have restored first. The coin of the
    // repeating spawn is kept out unless a test asks for it.
    explicit TrashShop(SceneOptions o = {}) : test::Town(false, std::move(o)) {}
    // The cancel follows the step because the spawner sets up its repeating call when it starts.
    // It takes out only the call named here: the one-off first spawn still comes about two seconds
    // in, and the smell's own repeating call goes on.
    void start(bool repeating = false) {
        s.step();
        if (!repeating) spawner.cancelInvoke("SpawnSampah");
    }
    std::vector<Sampah*> pieces() { return s.findObjectsOfType<Sampah>(true); }
    // The shop size as a save restores it: the shop-size card's level, which sets `luasToko`
    // when the card starts.
    void shopSize(int n) {
        for (UpgradeSkill* u : s.findObjectsOfType<UpgradeSkill>(true))
            if (u->skillApa == SkillApa::LuasToko) {
                // Raises the card's ceiling only where n is above it, so the restored level never
                // exceeds the maximum.
                u->maxLevelSkill = std::max(u->maxLevelSkill, n);
                u->levelSkill = n;
            }
    }
    // Counts exact matches among the messages on screen. One still waiting in the queue is not
    // counted, and one that has gone no longer is, so tests let about two seconds pass before they
    // look for a repeat.
    int shown(const std::string& message) {
        const auto e = entries();
        return static_cast<int>(std::count(e.begin(), e.end(), message));
    }
};

TEST(SampahSpawnerTest, TheFirstSpawnPlacesWhatTheGaugeLacksTwoSecondsInAndLeavesTheGauge) {
    // A fraction of a point still makes a whole piece; a clean shop gets none.
    const std::pair<float, std::size_t> cases[] = {{7.0f, 3u}, {9.5f, 1u}, {10.0f, 0u}};
    // With a maximum of 10, a gauge at 7 lacks 3 points and gets 3 pieces, 9.5 lacks half a point
    // and rounds up to 1, and 10 lacks nothing.
    for (const auto& [progress, count] : cases) {
        SCOPED_TRACE(progress);
        TrashShop t;
        t.gv->maxSampah = 10.0f;
        t.gv->progressSampah = progress;
        t.start();
        // 1.9 s and then 0.2 s more bracket the two-second mark: nothing before it, everything
        // after it.
        t.seconds(1.9);
        EXPECT_TRUE(t.pieces().empty());
        t.seconds(0.2);
        EXPECT_EQ(t.pieces().size(), count);
        // The gauge was already down by these pieces when the game was saved, so placing them must
        // not take their points a second time.
        EXPECT_FLOAT_EQ(t.gv->progressSampah, progress);
        // The slider carries the points themselves, not a percentage: 7 here, not 70.
        EXPECT_FLOAT_EQ(t.gauges.sliderSampah->value(), progress);
        for (Sampah* p : t.pieces()) EXPECT_EQ(p->object().parent(), &t.spawner.object());
    }
}

TEST(SampahSpawnerTest, PiecesLandInTheRectangleOfTheShopSize) {
    const TownLayout layout = builtInTownLayout();
    for (int size = 0; size < 4; ++size) {
        SCOPED_TRACE(size);
        TrashShop t;
        // Must come before start(), since the card passes its level on to the shop size when it
        // starts.
        t.shopSize(size);
        t.gv->progressSampah = 0.0f;  // all twenty at once
        t.start();
        t.seconds(2.1);
        ASSERT_EQ(t.pieces().size(), 20u);
        // The shop size is the index into the areas, so the layout needs an entry for each size
        // from 0 to 3.
        const TrashArea& a = layout.trashAreas[static_cast<std::size_t>(size)];
        for (Sampah* p : t.pieces()) {
            const glm::vec3 at = p->object().transform.position();
            EXPECT_TRUE(at.x >= a.x1 && at.x <= a.x2 && at.z >= a.z1 && at.z <= a.z2) << at.x << "," << at.z;
            EXPECT_NEAR(at.y, t.spawner.object().transform.position().y, 1e-4);
        }
    }
}

TEST(SampahSpawnerTest, ARepeatingSpawnTakesAPointPerPieceHalfTheTimeAndStopsAtAnEmptyGauge) {
    TrashShop t;
    t.gv->maxSampah = 4.0f;
    t.gv->progressSampah = 4.0f;
    t.start(true);
    // Queued values replace the next random draws, which makes the coin certain. No time passes
    // between these direct calls, so the scheduled spawn cannot slip in and use one up.
    t.s.random().queue(1);  // the coin: a piece
    t.spawner.SpawnSampah();
    EXPECT_EQ(t.pieces().size(), 1u);
    EXPECT_FLOAT_EQ(t.gv->progressSampah, 3.0f);
    t.s.random().queue(0);  // the coin: nothing
    t.spawner.SpawnSampah();
    EXPECT_EQ(t.pieces().size(), 1u);
    t.gv->progressSampah = 0.0f;
    // The coin says yes this time, so it is the empty gauge that refuses the piece, and the gauge
    // stays at 0 instead of going to -1.
    t.s.random().queue(1);
    t.spawner.SpawnSampah();
    EXPECT_EQ(t.pieces().size(), 1u);
    EXPECT_FLOAT_EQ(t.gv->progressSampah, 0.0f);
    // UpdateSkill starts both repeating calls again a second later at the new periods.
    t.gv->timeSpawnBau = 5.0f;
    t.gv->progressBau = 50.0f;
    t.spawner.UpdateSkill();
    // The smell loses its first point 1 s after UpdateSkill and the next one 5 s later. The waits
    // add up to 0.95, 1.05, 5.95 and 6.05 s, just before and just after each of the two ticks, so
    // the gauge reads 50, 49, 49, 48.
    t.seconds(0.95);
    EXPECT_FLOAT_EQ(t.gv->progressBau, 50.0f);
    t.seconds(0.1);
    EXPECT_FLOAT_EQ(t.gv->progressBau, 49.0f);
    t.seconds(4.9);
    EXPECT_FLOAT_EQ(t.gv->progressBau, 49.0f);
    t.seconds(0.1);
    EXPECT_FLOAT_EQ(t.gv->progressBau, 48.0f);
}

TEST(SampahSpawnerTest, ListsThatLeaveTheShopSizeOutPlaceNothingAndSaySoOnce) {
    struct Case {
        const char* why;
        int size;
        void (*spoil)(SampahSpawner&, GameVariable&);
    };
    // The shortened lists are cut to exactly the shop size, which leaves them one entry short:
    // three entries cover indices 0 to 2 but not size 3, and one entry covers index 0 but not size
    // 1.
    const Case cases[] = {
        {"no templates", 0, [](SampahSpawner& s, GameVariable&) { s.listSampah.clear(); }},
        {"a short x list", 3, [](SampahSpawner& s, GameVariable&) { s.listPosisix2.resize(3); }},
        {"a short z list", 1, [](SampahSpawner& s, GameVariable&) { s.listPosisiZ1.resize(1); }},
        {"every list empty", 0, [](SampahSpawner& s, GameVariable&) {
             s.listPosisiX1.clear(); s.listPosisix2.clear(); s.listPosisiZ1.clear(); s.listPosisiZ2.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TrashShop t;
        t.shopSize(c.size);
        c.spoil(t.spawner, *t.gv);
        // Five points short of the full 20, so the first spawn has pieces to place and must give
        // up on them.
        t.gv->progressSampah = 15.0f;
        t.start();
        t.seconds(2.1);
        // A second attempt, by the repeating path with the coin forced to yes. Both attempts fail,
        // yet the log may hold only one line about it.
        t.s.random().queue(1);
        t.spawner.SpawnSampah();
        EXPECT_TRUE(t.pieces().empty());
        EXPECT_FLOAT_EQ(t.gv->progressSampah, 15.0f);  // no point lost without its piece
        const auto& lines = eng::devlog().lines();
        // The exact count also relies on the log holding no such line from the case before.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("SampahSpawner:") != std::string::npos; }), 1);
    }
}

TEST(SampahTest, TheBroomSweepsAPieceAwayWearingOnceAndTheRobotAfterItCountsNothing) {
    TrashShop t;
    // One point short of 20, so the first spawn lays exactly one piece.
    t.gv->progressSampah = 19.0f;
    t.gv->minusSapuDurability = 1;
    t.start();
    t.seconds(2.1);
    ASSERT_EQ(t.pieces().size(), 1u);
    Sampah& piece = *t.pieces()[0];
    // The player in the shop, the broom in hand, the piece a step ahead.
    eng::SceneObject& player = *t.s.findWithTag("Player");
    player.transform.setPosition({-7.0f, 0.05f, -2.0f});
    t.one<PlayerController>().setView(0.0f, 0.0f);
    t.s.run(3);
    eng::SceneObject& broom = t.at(std::string("/Kota/Toko/") + kNamaSapu);
    t.one<PickupItem>().Pickup(broom);
    t.seconds(1.1);
    // With the view at 0, 0 the player looks along negative z, so this puts the piece one unit in
    // front.
    piece.object().transform.setPosition(player.transform.position() + glm::vec3(0.0f, 0.0f, -1.0f));
    // Read after the pickup and just before the key, so the differences below belong to the sweep
    // alone.
    const int wear = broom.get<ItemDurability>()->Durability;
    const float exp = t.gv->progressLevel, food = t.gv->progressMakanan, drink = t.gv->progressMinuman;
    t.s.input().pressKey("E");
    t.s.run(1);
    t.seconds(1.0);
    // The piece is marked as taken while it still exists; that mark is what makes the robot's
    // touch below count for nothing.
    ASSERT_TRUE(piece.first);
    EXPECT_EQ(broom.get<ItemDurability>()->Durability, wear - 1);
    // The robot reaching the piece on its way out: nothing more.
    auto& robot = t.s.create(kNamaRobotClener);
    piece.onTriggerEnter(robot);
    // Longer than the three seconds a robot's own sweep takes, so a second count would have shown
    // by now.
    t.seconds(3.5);
    EXPECT_TRUE(t.pieces().empty());
    EXPECT_FLOAT_EQ(t.gv->progressSampah, 20.0f);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, exp + 0.5f);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, food - 0.5f);
    EXPECT_FLOAT_EQ(t.gv->progressMinuman, drink - 1.0f);
    EXPECT_EQ(broom.get<ItemDurability>()->Durability, wear - 1);
}

TEST(SampahTest, TheRobotTakesThreeSecondsAndAFullGaugeGivesNoReward) {
    TrashShop t;
    t.gv->progressSampah = 19.0f;
    t.start();
    t.seconds(2.1);
    ASSERT_EQ(t.pieces().size(), 1u);
    Sampah& piece = *t.pieces()[0];
    // Filled only after the piece is lying there: with a full gauge from the start, the first
    // spawn would have placed none.
    t.gv->progressSampah = 20.0f;  // full already
    const float exp = t.gv->progressLevel, food = t.gv->progressMakanan;
    // A bare object with the robot's name is enough, as the piece knows the robot by name and
    // needs no robot component.
    auto& robot = t.s.create(kNamaRobotClener);
    piece.onTriggerEnter(robot);
    t.seconds(2.9);
    EXPECT_EQ(t.pieces().size(), 1u);
    t.seconds(0.2);
    EXPECT_TRUE(t.pieces().empty());
    EXPECT_FLOAT_EQ(t.gv->progressSampah, 20.0f);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, exp);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, food);
}

TEST(SampahDanBauTest, TheDirtWarningComesOnEveryPieceAtFivePercentButNotInTheFirstThreeSeconds) {
    TrashShop t;
    t.gv->maxSampah = 20.0f;
    t.gv->progressSampah = 1.0f;  // 5 %
    t.start();
    // Takes the gauge from 1 to 0. The level is low enough to warn, but the opening three seconds
    // keep it quiet.
    t.gauges.UpdateSampah(1, false);
    EXPECT_EQ(t.shown("toko kamu kotor"), 0);
    t.seconds(3.0);
    ASSERT_TRUE(t.gauges.first);
    for (int i = 0; i < 2; ++i) {
        t.gauges.UpdateSampah(1, false);  // at 0 %: still a piece's warning
        // One and not two on the second pass, because the 2.1 s wait lets the earlier message
        // leave the screen.
        EXPECT_EQ(t.shown("toko kamu kotor"), 1) << i;
        t.seconds(2.1);
    }
    t.gv->progressSampah = 3.0f;  // 15 %
    // The value was written straight into the game variables, so the gauges have to read it again
    // before the next update.
    t.gauges.SetData();
    t.gauges.UpdateSampah(1, false);
    EXPECT_EQ(t.shown("toko kamu kotor"), 0);
    EXPECT_EQ(t.gauges.imageSampah->sprite, t.gauges.colorImage[3]);
}

TEST(SampahDanBauTest, TheSmellWarnsOnceAtThirtyPercentAndAgainOnlyAfterSprayingBackToEighty) {
    TrashShop t;
    t.gv->maxBau = 10.0f;
    t.gv->progressBau = 4.0f;
    t.start();
    // The test counts every point of smell, so the timed loss must not take any in between.
    t.spawner.cancelInvoke("SpawnBau");
    t.seconds(3.1);
    // With a maximum of 10 each point is 10 %. The warning goes by the level before the change:
    // this call starts from 40 % and is silent, the next starts from 30 % and warns.
    t.gauges.UpdateBau(1, false);  // from 40 %
    EXPECT_EQ(t.shown("toko kamu bau"), 0);
    EXPECT_FALSE(t.gauges.particleSystemBau);
    t.gauges.UpdateBau(1, false);  // from 30 %
    EXPECT_EQ(t.shown("toko kamu bau"), 1);
    ASSERT_TRUE(t.gauges.particleSystemBau);
    t.seconds(2.1);
    // Starts from 2 points and stops at 0 on the second call; the third takes nothing more. That
    // is why eight sprays below end at exactly 80 %.
    for (int i = 0; i < 3; ++i) t.gauges.UpdateBau(1, false);
    EXPECT_EQ(t.shown("toko kamu bau"), 0);
    // Sprayed up: the haze stays until a spray starts from 80 %.
    for (int i = 0; i < 8; ++i) t.gauges.UpdateBau(1, true);
    EXPECT_FLOAT_EQ(t.gauges.persenBau, 80.0f);
    EXPECT_TRUE(t.gauges.particleSystemBau);
    // The ninth spray is the first to start from 80 %. It removes the haze and arms the warning
    // again.
    t.gauges.UpdateBau(1, true);
    // The haze is gone only once a frame has run.
    t.s.run(1);
    EXPECT_FALSE(t.gauges.particleSystemBau);
    EXPECT_EQ(t.gauges.imageBau->sprite, t.gauges.colorImage[0]);
    // From 9 points, the seventh loss is the one that starts from 30 %, so exactly one new warning
    // appears.
    for (int i = 0; i < 7; ++i) t.gauges.UpdateBau(1, false);
    EXPECT_EQ(t.shown("toko kamu bau"), 1);
    // At the top a spray is spent for nothing.
    t.gv->progressBau = 10.0f;
    t.gauges.SetData();
    const float exp = t.gv->progressLevel;
    t.gauges.UpdateBau(1, true);
    EXPECT_FLOAT_EQ(t.gv->progressBau, 10.0f);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, exp);
}

TEST(SampahTest, PiecesComeBackWhereTheyLayAfterASaveAndTheFirstSpawnOnlyTopsUp) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's saves.
    const std::string dir = (fs::temp_directory_path() / ("lapak_sampah_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    SceneOptions o;
    o.saveDir = dir;
    std::vector<glm::vec3> where;
    {
        // Lives in its own block so that the first town is gone before the second one loads the
        // same folder.
        TrashShop t(o);
        t.gv->progressSampah = 17.0f;
        t.start();
        t.seconds(2.1);
        ASSERT_EQ(t.pieces().size(), 3u);
        for (Sampah* p : t.pieces()) where.push_back(p->object().transform.position());
        ASSERT_TRUE(t.one<SaveSistem>().SaveAll());
    }
    TrashShop t(o);
    t.start();
    // Checked right after the start, well before the two-second spawn, so these three can only
    // have come from the save.
    ASSERT_EQ(t.pieces().size(), 3u);
    EXPECT_FLOAT_EQ(t.gv->progressSampah, 17.0f);
    for (Sampah* p : t.pieces()) {
        const glm::vec3 at = p->object().transform.position();
        // Compares each piece with all the saved places, since the order after a load need not
        // match.
        EXPECT_TRUE(std::any_of(where.begin(), where.end(), [&](glm::vec3 w) { return glm::distance(w, at) < 1e-3f; }));
        EXPECT_EQ(p->object().parent(), &t.spawner.object());
        EXPECT_TRUE(p->sampahDanBau);
    }
    t.seconds(2.1);
    // The gauge lacks 20 - 17 = 3 points and three pieces already lie there, so the first spawn
    // adds none. Without counting them it would end at six.
    EXPECT_EQ(t.pieces().size(), 3u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lapak
