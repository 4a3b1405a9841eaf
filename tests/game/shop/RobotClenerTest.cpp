// The cleaning robot in the real town: dropped on the shop floor it sweeps the nearest piece
// first, pauses and moves on; out of the shop, in a hand or past a piece it cannot reach it
// does nothing it should not; it comes back through a save; its catalogue entry and data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <glm/geometric.hpp>

#include "content/DataDir.h"
#include "content/TemplateIds.h"
#include "content/TownBuilders.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/PickupItem.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveSistem.h"
#include "game/shop/RobotClener.h"
#include "game/shop/RobotNames.h"
#include "game/shop/Sampah.h"
#include "game/shop/SampahSpawner.h"

namespace lapak {
namespace {

namespace fs = std::filesystem;

struct RobotShop : test::Town {
    SampahSpawner& spawner = one<SampahSpawner>();

    // A clean shop with no trash of its own coming: the test lays every piece.
    explicit RobotShop(SceneOptions o = {}) : test::Town(false, std::move(o)) {
        gv->progressSampah = gv->maxSampah;
        s.step();
        spawner.cancelInvoke("SpawnSampah");
    }
    RobotClener& robot(glm::vec3 at) {
        eng::SceneObject* obj = s.instantiate(std::string(kTemplateRobotClener));
        obj->transform.setPosition(at);
        s.flushCreated();
        return *obj->get<RobotClener>();
    }
    Sampah& piece(glm::vec3 at) {
        eng::SceneObject* obj = s.instantiate(std::string(kTemplateSampahKertas), &spawner.object());
        obj->transform.setPosition(at);
        s.flushCreated();
        gv->progressSampah -= 1.0f;
        return *obj->get<Sampah>();
    }
    // Steps until `done` or `limit` seconds; `each` is checked on every frame.
    template <class Done, class Each>
    bool until(Done done, double limit, Each each) {
        for (double t = 0.0; t < limit; t += eng::Time::kFrame) {
            if (done()) return true;
            s.step();
            each();
        }
        return done();
    }
    template <class Done>
    bool until(Done done, double limit) {
        return until(done, limit, [] {});
    }
};

TEST(RobotClenerTest, DroppedOnTheShopFloorItSweepsTheNearestPieceFirstPausesAndMovesOn) {
    RobotShop t;
    Sampah& far = t.piece({-7.0f, 0.05f, -1.8f});
    Sampah& near = t.piece({-8.5f, 0.05f, -5.5f});
    const eng::Ref<Sampah> farRef(&far), nearRef(&near);
    RobotClener& robot = t.robot({-7.5f, 0.5f, -4.5f});
    const float exp = t.gv->progressLevel;
    bool outside = false;
    const auto watch = [&] { outside = outside || !robot.diZonaToko(robot.transform().position()); };
    ASSERT_TRUE(t.until([&] { return robot.bekerja; }, 3.0, watch));
    ASSERT_TRUE(t.until([&] { return !nearRef || nearRef->first || !farRef || farRef->first; }, 20.0, watch));
    ASSERT_TRUE(nearRef && nearRef->first);
    EXPECT_FALSE(farRef->first);
    // A moment's pause where it got the piece, then on to the other.
    t.seconds(0.6);
    const glm::vec3 paused = robot.transform().position();
    t.seconds(0.6);
    EXPECT_LT(glm::distance(paused, robot.transform().position()), 0.05f);
    ASSERT_TRUE(t.until([&] { return !farRef; }, 25.0, watch));
    EXPECT_FALSE(nearRef);
    EXPECT_FALSE(outside);
    EXPECT_FLOAT_EQ(t.gv->progressSampah, t.gv->maxSampah);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, exp + 1.0f);
    EXPECT_EQ(robot.legGagal(), 0);
    EXPECT_TRUE(robot.bekerja);
}

TEST(RobotClenerTest, OutOfTheShopOrInTheHandItIsJustAnItem) {
    RobotShop t;
    t.piece({-8.0f, 0.05f, -1.5f});
    // On the pavement before the shop: it lies there, whatever trash is inside.
    RobotClener& robot = t.robot({-7.0f, 0.5f, 3.0f});
    t.seconds(3.0);
    EXPECT_FALSE(robot.bekerja);
    EXPECT_FALSE(robot.agent->enabled());
    // Carried in and dropped on the floor it starts; picked up, it stops in the hand, and it
    // starts again where the player drops it in the shop.
    robot.object().transform.setPosition({-7.0f, 0.5f, -5.0f});
    ASSERT_TRUE(t.until([&] { return robot.bekerja; }, 3.0));
    t.s.findWithTag("Player")->transform.setPosition({-7.0f, 0.05f, -2.0f});
    t.one<PlayerController>().setView(0.0f, 0.0f);
    auto& hand = t.one<PickupItem>();
    hand.Pickup(robot.object());
    t.s.run(2);
    EXPECT_FALSE(robot.bekerja);
    EXPECT_FALSE(robot.agent->enabled());
    EXPECT_FALSE(robot.bumper->activeSelf());
    t.seconds(1.1);
    hand.Drop(false);
    EXPECT_TRUE(t.until([&] { return robot.bekerja; }, 4.0));
    // A piece out on the street is none of its business: only the one inside goes.
    Sampah& street = t.piece({-3.0f, 0.05f, 3.0f});
    const eng::Ref<Sampah> streetRef(&street);
    ASSERT_TRUE(t.until([&] { return t.gv->progressSampah == t.gv->maxSampah - 1.0f; }, 30.0));
    t.seconds(5.0);
    ASSERT_TRUE(streetRef);
    EXPECT_FALSE(streetRef->first);
    EXPECT_TRUE(robot.diZonaToko(robot.transform().position()));
}

TEST(RobotClenerTest, APieceItCannotReachIsGivenUpAndTheNextOneIsSwept) {
    RobotShop t;
    // On top of the tool crate in the corner: no floor under it to drive on.
    Sampah& high = t.piece({-9.55f, 0.5f, -0.75f});
    Sampah& low = t.piece({-6.0f, 0.05f, -5.5f});
    const eng::Ref<Sampah> highRef(&high), lowRef(&low);
    RobotClener& robot = t.robot({-8.5f, 0.5f, -1.8f});
    ASSERT_TRUE(t.until([&] { return robot.legGagal() > 0; }, 15.0));
    EXPECT_TRUE(highRef && !highRef->first);
    EXPECT_TRUE(t.until([&] { return !lowRef; }, 20.0));
    // It is not tried again straight away, and never kept at.
    t.seconds(5.0);
    EXPECT_TRUE(highRef && !highRef->first);
    EXPECT_LE(robot.legGagal(), 2);
}

TEST(RobotClenerTest, ItIsSavedWhereItStandsAndWorksAgainAfterTheLoad) {
    const std::string dir = (fs::temp_directory_path() / ("lapak_robot_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    SceneOptions o;
    o.saveDir = dir;
    glm::vec3 where{0.0f};
    {
        RobotShop t(o);
        RobotClener& robot = t.robot({-6.5f, 0.5f, -3.0f});
        ASSERT_TRUE(t.until([&] { return robot.bekerja; }, 3.0));
        where = robot.transform().position();
        ASSERT_TRUE(t.one<SaveSistem>().SaveAll());
    }
    RobotShop t(o);
    const auto robots = t.s.findObjectsOfType<RobotClener>(true);
    ASSERT_EQ(robots.size(), 1u);
    RobotClener& robot = *robots[0];
    EXPECT_LT(glm::distance(robot.transform().position(), where), 0.05f);
    const ItemPrefab* item = robot.object().get<ItemPrefab>();
    ASSERT_TRUE(item && item->items);
    EXPECT_EQ(item->items->namaItem, kNamaRobotClener);
    const eng::Ref<Sampah> piece(&t.piece({-8.0f, 0.05f, -5.0f}));
    EXPECT_TRUE(t.until([&] { return !piece; }, 20.0));
    fs::remove_all(dir);
}

TEST(RobotClenerTest, ItIsFoundByNameAtItsDataPriceButNeverInALot) {
    test::Town t;
    const auto& all = ListSemuaItem::Instance->semuaItem.items;
    const auto it = std::find_if(all.begin(), all.end(), [](const auto& e) { return e && e->namaItem == kNamaRobotClener; });
    ASSERT_NE(it, all.end());
    const Items& entry = **it;
    EXPECT_FLOAT_EQ(entry.harga, readRobotData(dataDir() + "/robot.json").harga);
    EXPECT_EQ(entry.prefab.id, kTemplateRobotClener);
    const ItemList& list = t.one<ItemList>();
    for (const Items* e : list.all()) EXPECT_NE(e->namaItem, kNamaRobotClener);
    // A copy is a finished item: its entry and price without a lot's Setup.
    eng::SceneObject* copy = t.s.instantiate(entry.prefab);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->get<ItemPrefab>()->items.get(), &entry);
    EXPECT_FLOAT_EQ(copy->get<ItemPrefab>()->price, entry.harga);
}

TEST(RobotClenerTest, ItsDataIsClampedOrLeftAtTheBuiltInValues) {
    const std::string path = (fs::temp_directory_path() / ("lapak_robot_data_" + std::to_string(getpid()) + ".json")).string();
    struct Case {
        const char* text;
        RobotData want;
        int warnings;
    };
    const Case cases[] = {
        {R"({"harga": 120, "kecepatan": 2, "jedaDetik": 0})", {120.0f, 2.0f, 0.0f}, 0},
        {R"({"harga": -5, "kecepatan": 99, "jedaDetik": "lama", "warna": 1})", {0.0f, 5.0f, 1.5f}, 4},
        {R"({"harga": 12)", {}, 1},
        {"", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path) << c.text;
        eng::devlog().clear();
        const RobotData d = readRobotData(path);
        EXPECT_FLOAT_EQ(d.harga, c.want.harga);
        EXPECT_FLOAT_EQ(d.kecepatan, c.want.kecepatan);
        EXPECT_FLOAT_EQ(d.jedaDetik, c.want.jedaDetik);
        EXPECT_EQ(static_cast<int>(eng::devlog().lines().size()), c.warnings);
    }
    fs::remove(path);
    eng::devlog().clear();
    EXPECT_FLOAT_EQ(readRobotData(path).harga, RobotData{}.harga);
    EXPECT_EQ(eng::devlog().lines().size(), 1u);
}

}  // namespace
}  // namespace lapak
