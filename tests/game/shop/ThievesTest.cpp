#include <gtest/gtest.h>

#include <algorithm>

#include "BuyersFixture.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/HandNames.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"
#include "game/shop/MalingSpawner.h"
#include "game/shop/NpcMaling.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {
namespace {

struct Thieves : BuyersShop {
    MalingSpawner& maling = t.one<MalingSpawner>();
    Thieves() : BuyersShop(true, 0) {
        maling.posisiSpawn1 = spawner.posisiSpawn1;
        maling.posisiSpawn2 = spawner.posisiSpawn2;
    }
    std::vector<NpcMaling*> thieves() { return t.s.findObjectsOfType<NpcMaling>(true); }
    NpcMaling& one() {
        maling.SpawnNpc();
        t.s.step();
        return *thieves().back();
    }
    int dicuri() {
        const auto e = t.entries();
        return static_cast<int>(std::count(e.begin(), e.end(), kPesanDicuri));
    }
    // Stocks the three stands in play, so whichever the thief picks holds an item.
    std::vector<ItemPrefab*> stockAll() {
        std::vector<ItemPrefab*> out;
        for (std::size_t i = 0; i < 3; ++i) out.push_back(&seat(i, entry(ItemRarity::Common)));
        return out;
    }
    int stocked() {
        int n = 0;
        for (std::size_t i = 0; i < 3; ++i) n += stand(i).adaBarang() ? 1 : 0;
        return n;
    }
};

// 300 s after the start, then every 300 s, with the shop closed all the while.
TEST(Thieves, TheFirstComesAtThreeHundredSecondsThenEveryThreeHundredShopOpenOrNot) {
    Thieves s;
    s.t.gv->bukaToko = false;
    int made = 0;
    eng::Ref<NpcMaling> last;
    const auto tick = [&](double secs) {
        for (double d = 0.0; d < secs; d += eng::Time::kFrame) {
            s.t.s.step();
            for (NpcMaling* m : s.thieves())
                if (m != last.get()) {
                    last = m;
                    ++made;
                }
        }
    };
    tick(299.9 - s.t.s.time().time);
    EXPECT_EQ(made, 0);
    tick(0.3);
    EXPECT_EQ(made, 1);
    tick(299.6);
    EXPECT_EQ(made, 1);
    tick(0.3);
    EXPECT_EQ(made, 2);
}

// Home with the loot: the item is gone for good, told once; the stand is empty, and a buyer
// waiting at it leaves.
TEST(Thieves, HomeWithTheLootTheItemIsGoneForGoodAndToldOnce) {
    Thieves s;
    s.t.gv->maxNpcPembeli = 1;
    s.t.gv->bukaToko = true;
    s.seat(0, s.entry(ItemRarity::Common));
    for (std::size_t i : {1u, 2u}) s.stand(i).object().setActive(false);  // the thief's one choice
    ASSERT_TRUE(s.until([&] { return s.waiting() != nullptr; }, 30.0));
    NpcPembeli& buyer = *s.waiting();
    DisplayBarang* waitedAt = buyer.displayBarang.get();
    ASSERT_EQ(waitedAt, &s.stand(0));
    s.t.gv->maxNpcPembeli = 0;
    eng::Ref<NpcMaling> thief = &s.one();
    ASSERT_TRUE(s.until([&] { return thief && thief->adaBarangnya; }, 40.0));
    eng::Ref<eng::SceneObject> loot = thief->adaBarangnya;
    EXPECT_FALSE(waitedAt->adaBarang());
    EXPECT_FLOAT_EQ(thief->agent->speed, NpcMaling::kSpeedBawa);
    EXPECT_FLOAT_EQ(thief->animator->getFloat(NpcMaling::Speed), 2.0f);
    s.t.s.step();
    s.t.s.step();
    EXPECT_FALSE(buyer.sampeDiDisplay);
    EXPECT_TRUE(buyer.kembali);
    ASSERT_TRUE(s.until([&] { return !thief || !thief->kembali; }, 40.0));
    ASSERT_TRUE(thief);
    EXPECT_EQ(thief->legGagal(), 0);
    s.t.s.step();
    EXPECT_EQ(s.dicuri(), 1);
    ASSERT_TRUE(s.until([&] { return !thief; }, 1.0));
    EXPECT_FALSE(loot);  // gone with the thief
    s.t.seconds(2.5);
    EXPECT_EQ(s.dicuri(), 0);  // and not told again
}

// A hit before the stand: nothing stolen, no message; the tutorial's step done, the bat worn
// once, the thief off home at 5 with no collider left to hit.
TEST(Thieves, HitBeforeTheStandStealsNothingAndSaysNothing) {
    Thieves s;
    s.stockAll();
    auto& bat = s.t.s.create("Tongkat");
    auto& wear = bat.add<ItemDurability>();
    wear.gameVariabel = s.t.gv;
    wear.bat = true;
    wear.Durability = 10;
    s.t.gv->minusBatDurability = 1;
    s.t.gv->handItem = &bat;
    NpcMaling& m = s.one();
    eng::Ref<NpcMaling> thief = &m;
    ASSERT_TRUE(s.until([&] { return thief->ketujuan1; }, 5.0));
    s.t.seconds(0.5);
    thief->Dipukul();
    thief->Dipukul();  // the collider is gone: no second hit
    EXPECT_TRUE(s.t.one<TutorialManager>().stepDone(12));
    EXPECT_EQ(wear.Durability, 9);
    EXPECT_FALSE(thief->boxCollider);
    EXPECT_FLOAT_EQ(thief->agent->speed, NpcMaling::kSpeedKabur);
    EXPECT_TRUE(thief->kembali);
    s.t.s.step();
    EXPECT_FLOAT_EQ(thief->animator->getFloat(NpcMaling::Speed), 3.0f);
    ASSERT_TRUE(s.until([&] { return !thief; }, 30.0));
    EXPECT_EQ(s.stocked(), 3);
    EXPECT_EQ(s.dicuri(), 0);
}

// The swung bat's volume (a kinematic trigger tagged "Bat") meets the thief's collider; the
// loot falls as a loose item and goes on a stand again.
TEST(Thieves, TheBatsVolumeHitsAndTheLootFallsAndGoesOnAStandAgain) {
    Thieves s;
    s.stockAll();
    eng::Ref<NpcMaling> thief = &s.one();
    ASSERT_TRUE(s.until([&] { return thief && thief->adaBarangnya; }, 40.0));
    s.t.seconds(1.2);  // in its hands
    eng::Ref<eng::SceneObject> loot = thief->adaBarangnya;
    auto& bat = s.t.s.create("Ayunan");
    bat.tag = kTagBat;
    town::boxCollider(bat, glm::vec3(0.0f), glm::vec3(0.3f), true);
    bat.add<eng::Rigidbody>().isKinematic = true;
    bat.transform.setPosition(thief->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    s.t.s.step();
    s.t.s.step();
    ASSERT_TRUE(thief->dipukul());
    ASSERT_TRUE(loot);
    EXPECT_FALSE(thief->adaBarangnya);
    EXPECT_EQ(loot->parent(), nullptr);
    ASSERT_NE(loot->get<eng::Rigidbody>(), nullptr);
    EXPECT_FALSE(loot->get<eng::Rigidbody>()->isKinematic);
    const float high = loot->transform.position().y;
    s.t.seconds(1.5);
    EXPECT_LT(loot->transform.position().y, high - 0.2f);  // fell
    ASSERT_TRUE(s.until([&] { return !thief; }, 30.0));
    EXPECT_EQ(s.dicuri(), 0);
    ASSERT_TRUE(loot);
    // Back on an empty stand.
    DisplayBarang* empty = nullptr;
    for (std::size_t i = 0; i < 3; ++i)
        if (!s.stand(i).adaBarang()) empty = &s.stand(i);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->SetBarang(*loot));
    EXPECT_TRUE(empty->adaBarang());
    EXPECT_EQ(s.stocked(), 3);
}

// No spawn point or no entry point: a developer-log line, no thief.
TEST(Thieves, MissingPointsMeanALogLineAndNoThief) {
    Thieves s;
    s.maling.posisiSpawn1 = nullptr;
    s.maling.posisiSpawn2 = nullptr;
    s.maling.SpawnNpc();
    s.maling.posisiSpawn1 = s.spawner.posisiSpawn1;
    s.maling.posisiSpawn2 = s.spawner.posisiSpawn2;
    s.maling.tujuanAwal.clear();
    s.maling.SpawnNpc();
    s.t.s.step();
    EXPECT_TRUE(s.thieves().empty());
    EXPECT_TRUE(eng::devlog().contains("MalingSpawner: no spawn point or no entry point; no thief comes"));
}

// A stand out of reach: the leg is given up and the thief goes home with nothing.
TEST(Thieves, AStandOutOfReachIsGivenUpForHome) {
    Thieves s;
    s.stockAll();
    eng::Ref<NpcMaling> thief = &s.one();
    ASSERT_TRUE(s.until([&] { return thief && thief->keDisplay; }, 30.0));
    thief->agent->setDestination({500.0f, 0.0f, 500.0f});
    ASSERT_TRUE(s.until([&] { return !thief || thief->legGagal() > 0; }, 12.0));
    ASSERT_TRUE(thief);
    EXPECT_TRUE(thief->kembali);
    ASSERT_TRUE(s.until([&] { return !thief; }, 30.0));
    EXPECT_EQ(s.stocked(), 3);
    EXPECT_EQ(s.dicuri(), 0);
}

}  // namespace
}  // namespace lapak::test
