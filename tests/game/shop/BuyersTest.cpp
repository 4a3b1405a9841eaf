#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/player/RayNames.h"
#include "BuyersFixture.h"
#include "content/BuyerLooks.h"
#include "engine/Random.h"

namespace lapak::test {
namespace {

// The cap holds, and a buyer that turns for home makes room at the next 10-second tick, not
// before; two buyers never claim one stand.
TEST(Buyers, ComeAfterOneSecondThenEveryTenUpToTheCapAndTheNextAtTheTickAfterOneLeaves) {
    BuyersShop s(true, 2);
    s.t.gv->bukaToko = true;
    for (std::size_t i = 0; i < 3; ++i) s.seat(i, s.entry(ItemRarity::Common));
    s.t.seconds(0.85);
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
    s.t.seconds(0.2);
    EXPECT_EQ(s.spawner.jumlahSpawn, 1);
    s.t.seconds(9.8);
    EXPECT_EQ(s.spawner.jumlahSpawn, 1);
    s.t.seconds(0.2);
    EXPECT_EQ(s.spawner.jumlahSpawn, 2);
    s.t.seconds(20.0);  // two ticks at the cap
    EXPECT_EQ(s.spawner.jumlahSpawn, 2);
    EXPECT_EQ(s.buyers().size(), 2u);
    ASSERT_TRUE(s.until([&] { return s.buyers()[0]->sampeDiDisplay && s.buyers()[1]->sampeDiDisplay; }, 10.0));
    EXPECT_NE(s.buyers()[0]->displayBarang.get(), s.buyers()[1]->displayBarang.get());
    int claimed = 0;
    for (std::size_t i = 0; i < 3; ++i) claimed += s.stand(i).takkenNpc ? 1 : 0;
    EXPECT_EQ(claimed, 2);

    // The clock of ticks: 1, 11, 21, ... One buyer turns home a little after a tick.
    const double now = s.t.s.time().time;
    const double next = 1.0 + 10.0 * std::ceil((now - 1.0) / 10.0 + 1e-6);
    s.t.seconds(next - now + 0.5);
    s.buyers()[0]->NegosiasiSelesai();
    EXPECT_EQ(s.spawner.jumlahSpawn, 1);
    s.t.seconds(9.3);
    EXPECT_EQ(s.spawner.jumlahSpawn, 1);
    s.t.seconds(0.4);
    EXPECT_EQ(s.spawner.jumlahSpawn, 2);
}

TEST(Buyers, AtAClosedShopLookAboutForThreeSecondsAndLeaveWithoutClaiming) {
    BuyersShop s(true, 1);
    s.seat(0, s.entry(ItemRarity::Common));
    ASSERT_TRUE(s.until([&] { return !s.buyers().empty() && !s.buyers()[0]->keTujuan1; }, 30.0));
    NpcPembeli& b = *s.buyers()[0];
    EXPECT_FLOAT_EQ(b.animator->getFloat(NpcPembeli::Speed), 2.0f);
    s.t.seconds(2.9);
    EXPECT_FALSE(b.kembali);
    EXPECT_EQ(s.spawner.jumlahSpawn, 1);
    s.t.seconds(0.2);
    EXPECT_TRUE(b.kembali);
    EXPECT_FLOAT_EQ(b.animator->getFloat(NpcPembeli::Speed), 1.0f);
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
    EXPECT_FALSE(s.stand(0).takkenNpc);
    // Home, a second's pause, gone; no walk was given up on the way.
    eng::Ref<NpcPembeli> gone = &b;
    ASSERT_TRUE(s.until([&] { return !gone || gone->legGagal() > 0 || !gone->jalan; }, 20.0));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->legGagal(), 0);
    ASSERT_TRUE(s.until([&] { return !gone; }, 2.0));
}

TEST(Buyers, MoreBuyersThanFilledStandsSendTheExtraOnesHome) {
    BuyersShop s(true, 3);
    s.t.gv->bukaToko = true;
    s.seat(1, s.entry(ItemRarity::Common));
    s.t.seconds(29.5);  // spawns at 1, 11, 21; the last has looked about and turned by now
    std::vector<NpcPembeli*> waiting;
    for (NpcPembeli* b : s.buyers())
        if (b->sampeDiDisplay) waiting.push_back(b);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0]->displayBarang.get(), &s.stand(1));
    EXPECT_EQ(waiting[0]->object().name, kNamaPembeli);
    EXPECT_EQ(waiting[0]->object().layer, eng::layers::kInteract);
    EXPECT_TRUE(waiting[0]->boxCollider->enabled());
    EXPECT_FLOAT_EQ(waiting[0]->animator->getFloat(NpcPembeli::Speed), 0.0f);
    EXPECT_TRUE(s.stand(1).npcSampe);
    // It faces the stand it waits at.
    glm::vec3 toStand = s.stand(1).transform().position() - waiting[0]->transform().position();
    toStand.y = 0.0f;
    EXPECT_GT(glm::dot(waiting[0]->transform().forward(), glm::normalize(toStand)), 0.9f);
    EXPECT_EQ(s.spawner.jumlahSpawn, 1);  // the others turned for home after their look
    for (std::size_t i = 0; i < s.spawner.listDisplay.size(); ++i) EXPECT_EQ(s.stand(i).takkenNpc, i == 1) << i;
}

// A stand list with a gap (a stand taken out of the scene) is skipped, told once.
TEST(Buyers, AGapInTheStandListIsSkippedWithALogLine) {
    BuyersShop s(true, 0);
    ItemPrefab& item = s.seat(1, s.entry(ItemRarity::Common));
    s.t.s.destroy(s.stand(0).object());
    s.t.s.step();
    eng::devlog().clear();
    DisplayBarang* claimed = s.spawner.KlaimDisplay();
    EXPECT_EQ(claimed, item.object().parent() ? item.object().parent()->get<DisplayBarang>() : nullptr);
    EXPECT_TRUE(eng::devlog().contains("listDisplay has an empty place; buyers skip it"));
    eng::devlog().clear();
    EXPECT_EQ(s.spawner.KlaimDisplay(), nullptr);  // the one stand with an item is taken now
    EXPECT_FALSE(eng::devlog().contains("empty place"));
}

// The watchdog: the shop closing, or the stand losing its item, sends a waiting buyer home,
// the stand released and the count down by one.
TEST(Buyers, AWaitingBuyerGoesHomeWhenTheShopClosesOrTheItemGoes) {
    for (int kase = 0; kase < 2; ++kase) {
        SCOPED_TRACE(kase == 0 ? "shop closed" : "item gone");
        BuyersShop s(true, 1);
        s.t.gv->bukaToko = true;
        ItemPrefab& item = s.seat(0, s.entry(ItemRarity::Common));
        ASSERT_TRUE(s.until([&] { return s.waiting() != nullptr; }, 30.0));
        NpcPembeli& b = *s.waiting();
        EXPECT_EQ(s.spawner.jumlahSpawn, 1);
        if (kase == 0) s.t.gv->bukaToko = false;
        else s.t.s.destroy(item.object());
        s.t.s.step();
        s.t.s.step();
        EXPECT_FALSE(b.sampeDiDisplay);
        EXPECT_TRUE(b.kembali);
        EXPECT_FALSE(b.boxCollider->enabled());
        EXPECT_FALSE(s.stand(0).takkenNpc);
        EXPECT_FALSE(s.stand(0).npcSampe);
        EXPECT_EQ(s.spawner.jumlahSpawn, 0);
        b.NegosiasiSelesai();  // a second end (the talk closing late) changes nothing
        EXPECT_EQ(s.spawner.jumlahSpawn, 0);
    }
}

// A wall in the shop door, the navmesh rebuilt round it.
void blockDoor(BuyersShop& s) {
    auto& wall = s.t.s.create("Pintu Tertutup");
    town::boxCollider(wall, glm::vec3(0.0f), {2.4f, 2.6f, 0.8f});
    wall.transform.setPosition({-7.0f, 1.3f, 0.15f});
    s.t.s.flushCreated();
    s.t.s.step();
    eng::NavBuildSettings nav = s.t.s.nav().settings();
    ASSERT_TRUE(s.t.s.nav().build(nav));
}

TEST(Buyers, ABlockedDoorMakesTheBuyerGiveTheLegUpAndWalkHome) {
    BuyersShop s(true, 1);
    s.t.gv->bukaToko = true;
    s.seat(0, s.entry(ItemRarity::Common));
    eng::SceneObject* inside = s.spawner.tujuanAwal[1];  // behind the door
    s.spawner.tujuanAwal.clear();
    s.spawner.tujuanAwal.push_back(inside);
    blockDoor(s);
    ASSERT_TRUE(s.until([&] { return !s.buyers().empty(); }, 2.0));
    eng::Ref<NpcPembeli> b = s.buyers()[0];
    ASSERT_TRUE(s.until([&] { return b->kembali; }, 12.0));
    EXPECT_EQ(b->legGagal(), 1);
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
    EXPECT_FALSE(s.stand(0).takkenNpc);
    EXPECT_TRUE(eng::devlog().contains("cannot reach the entry point"));
    ASSERT_TRUE(s.until([&] { return !b; }, 20.0));
}

// Shut in: the way home is blocked too, so the buyer leaves the world where it stands.
TEST(Buyers, ABuyerThatCannotReachHomeEitherLeavesTheWorld) {
    BuyersShop s(true, 1);
    s.t.gv->bukaToko = true;
    s.seat(0, s.entry(ItemRarity::Common));
    ASSERT_TRUE(s.until([&] { return s.waiting() != nullptr; }, 30.0));
    eng::Ref<NpcPembeli> b = s.waiting();
    blockDoor(s);
    s.t.gv->bukaToko = false;
    ASSERT_TRUE(s.until([&] { return !b; }, 12.0));
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
    EXPECT_FALSE(s.stand(0).takkenNpc);
    EXPECT_FALSE(s.stand(0).npcSampe);
    EXPECT_TRUE(eng::devlog().contains("cannot reach home"));
}

// Held in place on a good path (a crowd that will not let it by): after eight seconds without
// progress the leg is given up, not before.
TEST(Buyers, EightSecondsWithoutProgressGiveTheLegUp) {
    BuyersShop s(false, 1);
    ASSERT_TRUE(s.until([&] { return !s.buyers().empty(); }, 2.0));
    NpcPembeli& b = *s.buyers()[0];
    s.t.seconds(1.0);
    b.agent->isStopped = true;
    s.t.seconds(NpcPembeli::kDetikMacet - 0.5);
    EXPECT_TRUE(b.keTujuan1);
    EXPECT_EQ(b.legGagal(), 0);
    s.t.seconds(1.0);
    EXPECT_EQ(b.legGagal(), 1);
    EXPECT_TRUE(b.kembali);
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
}

// Ten busy minutes: buyers from both street corners, the three stands sold from and stocked
// again as soon as they empty. Nobody's walk stalls into a give-up in the door or the aisle,
// no walk takes a minute, and the count never passes the cap.
TEST(Buyers, ABusyShopKeepsEveryoneMoving) {
    BuyersShop s(false, 4);
    s.t.gv->bukaToko = true;
    std::map<const NpcPembeli*, double> walkingSince;
    double worst = 0.0;
    int sales = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        for (std::size_t i = 0; i < 3; ++i)
            if (!s.stand(i).adaBarang() && !s.stand(i).adaPembeli()) s.seat(i, s.entry(ItemRarity::Common));
        s.t.s.step();
        const double now = s.t.s.time().time;
        for (NpcPembeli* b : s.buyers()) {
            EXPECT_EQ(b->legGagal(), 0) << now;
            if (!b->jalan) {
                walkingSince.erase(b);
                continue;
            }
            walkingSince.try_emplace(b, now);
            worst = std::max(worst, now - walkingSince[b]);
        }
        ASSERT_LE(s.spawner.jumlahSpawn, 4);
        DialogPembeliHandler& h = s.handler;
        if (frame % 1200 == 0 && !h.sedangNego())
            if (NpcPembeli* w = s.waiting()) w->Interact();
        if (h.bisaMemilih()) h.Terima();
        if (h.berhasilJual->activeSelf()) {
            h.BerhasilNego();
            ++sales;
        }
        if (h.gagalJual->activeSelf()) h.GagalNego();
    }
    EXPECT_LT(worst, 60.0);
    EXPECT_GE(sales, 10);
    EXPECT_FALSE(eng::devlog().contains("cannot reach"));
}

// No two buyers in a row look alike: shirt and hair differ from the one before, whatever the
// draws (a scripted repeat of the same numbers included).
TEST(Buyers, NoTwoInARowLookAlike) {
    eng::Random r(11);
    BuyerLookKey last;
    town::PersonLook before = randomBuyerLook(r, last);
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 0)
            for (int k = 0; k < 12; ++k) r.queue(0.0);  // the same numbers again and again
        const town::PersonLook now = randomBuyerLook(r, last);
        EXPECT_NE(now.shirt, before.shirt) << i;
        EXPECT_NE(now.hairStyle, before.hairStyle) << i;
        before = now;
    }
}

}  // namespace
}  // namespace lapak::test
