// The rules the soak holds the town to: a town played normally breaks none; each planted fault
// is caught and named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/check/Invariants.h"
#include "game/core/PlatformManager.h"
#include "game/player/Hotbar.h"
#include "game/player/PickupItem.h"
#include "game/shop/BuyersFixture.h"
#include "game/shop/Sampah.h"
#include "engine/save/Saveable.h"

namespace lapak::test {
namespace {

// Runs the town `seconds`, checking every few frames; the first violation, if any.
std::optional<Violation> runChecked(BuyersShop& s, InvariantChecker& c, double seconds) {
    int frame = 0;
    for (double t = 0.0; t < seconds; t += eng::Time::kFrame) {
        s.t.s.step();
        if (++frame % 6 == 0)
            if (auto v = c.check(s.t.s)) return v;
    }
    return c.check(s.t.s);
}

TEST(Invariants, AShopAtWorkBreaksNone) {
    BuyersShop s(true, 2);
    s.t.gv->bukaToko = true;
    s.seat(0, s.entry(ItemRarity::Common));
    s.seat(1, s.entry(ItemRarity::Common));
    InvariantChecker c;
    const auto v = runChecked(s, c, 40.0);
    EXPECT_FALSE(v) << v->line();
    EXPECT_FALSE(s.buyers().empty());
}

TEST(Invariants, EachPlantedFaultIsNamed) {
    struct Case {
        const char* rule;
        std::function<void(BuyersShop&, ItemPrefab&)> plant;
    } cases[] = {
        {"money never NaN or negative", [](BuyersShop& s, ItemPrefab&) { s.t.gv->uangPemain = -1.0f; }},
        {"money never NaN or negative", [](BuyersShop& s, ItemPrefab&) { s.t.gv->saldoBank = std::numeric_limits<float>::quiet_NaN(); }},
        {"item in two places", [](BuyersShop& s, ItemPrefab& item) { s.t.one<Hotbar>().hotbarObject.items[2] = &item.object(); }},
        {"item in two places", [](BuyersShop& s, ItemPrefab& item) { s.stand(1).barangDisplay = &item.object(); }},
        {"exactly one left-hand tool", [](BuyersShop& s, ItemPrefab&) { s.t.gv->tool = {true, false, true, false}; }},
        {"the hand item is the held object",
         [](BuyersShop& s, ItemPrefab& item) {
             s.stand(0).barangDisplay = nullptr;
             s.t.one<PickupItem>().itemOnHand = &item.object();
         }},
        {"no item lost without a sale, theft or break",
         [](BuyersShop& s, ItemPrefab& item) {
             s.stand(0).barangDisplay = nullptr;
             s.t.one<Hotbar>().hotbarObject.items[0] = &item.object();
         }},
    };
    for (const Case& c : cases) {
        BuyersShop s(true, 1);
        ItemPrefab& item = s.seat(0, s.entry(ItemRarity::Common));
        InvariantChecker checker;
        ASSERT_FALSE(runChecked(s, checker, 0.1)) << c.rule;
        c.plant(s, item);
        auto v = runChecked(s, checker, 0.1);
        if (std::string(c.rule) == "no item lost without a sale, theft or break") {
            // Taken from the hotbar by no one: it simply goes.
            EXPECT_FALSE(v) << v->line();
            s.t.s.destroy(item.object());
            v = runChecked(s, checker, 0.1);
        }
        ASSERT_TRUE(v) << c.rule;
        EXPECT_EQ(v->invariant, c.rule) << v->line();
    }
}

// A piece lying in the world is lost all the same once it has fallen through a floor or been
// flung off; one kept in a hotbar is out of the world and may sit anywhere.
TEST(Invariants, AnItemOutOfReachIsLost) {
    struct Case {
        glm::vec3 at;
        bool lost;
    } cases[] = {
        {{2.0f, 0.5f, 1.0f}, false},
        {{2.0f, -40.0f, 1.0f}, true},
        {{0.0f, 9.0e6f, 0.0f}, true},
        {{5000.0f, 1.0f, 0.0f}, true},
        {{std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        BuyersShop s(true, 1);
        ItemPrefab& item = s.seat(0, s.entry(ItemRarity::Common));
        InvariantChecker checker;
        ASSERT_FALSE(runChecked(s, checker, 0.1));
        s.stand(0).barangDisplay = nullptr;
        item.object().transform.setPosition(c.at);
        const auto v = checker.check(s.t.s);
        EXPECT_EQ(v.has_value(), c.lost) << c.at.y;
        if (v) {
            EXPECT_NE(v->detail.find("out of reach"), std::string::npos) << v->line();
        }
    }
}

TEST(Invariants, MoreBuyersThanTheCapAreCaught) {
    BuyersShop s(true, 2);
    s.t.gv->bukaToko = true;
    s.seat(0, s.entry(ItemRarity::Common));
    s.seat(1, s.entry(ItemRarity::Common));
    ASSERT_TRUE(s.until([&] { return s.buyers().size() == 2; }, 20.0));
    s.t.gv->maxNpcPembeli = 1;
    InvariantChecker c;
    const auto v = c.check(s.t.s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->line(), "buyers at most the cap: 2 buyers, the cap is 1");
}

// Held on its way with its own watch switched off: the buyer would stand there for good.
TEST(Invariants, ABuyerBlockedForGoodIsCaughtAfterTheStuckRuleHadItsChance) {
    BuyersShop s(false, 1);
    ASSERT_TRUE(s.until([&] { return !s.buyers().empty(); }, 2.0));
    NpcPembeli& b = *s.buyers()[0];
    s.t.seconds(1.0);
    b.agent->isStopped = true;
    b.setEnabled(false);
    InvariantChecker c;
    EXPECT_FALSE(runChecked(s, c, InvariantChecker::kStuckSeconds - 1.0));
    const auto v = runChecked(s, c, 2.0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->invariant, "no character stuck");
    EXPECT_NE(v->detail.find("NpcPembeli"), std::string::npos) << v->detail;
}

TEST(Invariants, APanelWithNothingToPressIsCaughtOnlyWhenItStays) {
    BuyersShop s(false, 0);
    InvariantChecker c;
    // A fade: the player frozen, nothing on screen to press, for a few seconds.
    PlatformManager::Instance->BukaUi(nullptr);
    EXPECT_FALSE(runChecked(s, c, 5.0));
    PlatformManager::Instance->TutupUi();
    EXPECT_FALSE(runChecked(s, c, 1.0));
    PlatformManager::Instance->BukaUi(nullptr);
    const auto v = runChecked(s, c, InvariantChecker::kPanelSeconds + 1.0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->invariant, "no panel open without a way to close it");
}

TEST(Invariants, LiveCountsSeeTheScene) {
    BuyersShop s(false, 0);
    const LiveCounts n = liveCounts(s.t.s);
    EXPECT_GT(n.objects, 100u);
    EXPECT_GT(n.listeners, 10u);
    s.t.s.create("Extra");
    // The game's goods apart: a saved copy of a template with what hangs under it, and trash.
    eng::SceneObject& good = s.t.s.create("Item Senter(Clone)");
    good.templateId = "Item Senter";
    good.add<eng::Saveable>();
    s.t.s.create("Model", &good);
    eng::SceneObject& unsaved = s.t.s.create("Pembeli(Clone)");  // a copy the save does not keep
    unsaved.templateId = "Pembeli";
    s.t.s.create("Sampah Botol(Clone)").add<Sampah>();
    s.t.s.flushCreated();
    const LiveCounts m = liveCounts(s.t.s);
    EXPECT_EQ(m.objects, n.objects + 5);
    EXPECT_EQ(m.things, n.things + 3);
    EXPECT_EQ(m.rest(), n.rest() + 2);
}

}  // namespace
}  // namespace lapak::test
