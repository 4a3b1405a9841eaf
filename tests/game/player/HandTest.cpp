// The right hand in the real town: a model per thing held and the change that lowers and raises
// the hands, the three tools of the shop at work, their wear and breaking, and the hand item
// that comes back after a load.
#include <gtest/gtest.h>

#include "game/core/PlatformManager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "content/HandSetup.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/HandNames.h"
#include "game/player/HandPose.h"
#include "game/player/Hotbar.h"
#include "game/player/ItemDurability.h"
#include "game/player/ItemHandController.h"
#include "game/player/LoadHandItem.h"
#include "game/player/PickupAction.h"
#include "game/player/PickupItem.h"
#include "game/player/PlayerController.h"
#include "game/shop/SampahDanBau.h"

namespace lapak {
namespace {

// Counts what passes through its object's trigger-free body, by name and tag.
class Touched final : public eng::Component {
    ENG_COMPONENT(Touched)
public:
    int byName = 0, byTag = 0;
    std::string name, tag;
    // Name and tag are counted apart: the broom is recognised by its name and the bat by its tag,
    // so one probe can serve both tools.
    void onTriggerEnter(eng::SceneObject& other) override {
        if (other.name == name) ++byName;
        if (other.tag == tag) ++byTag;
    }
};

// A town with the parts the hand tests need, looked up once while it is built. The members are
// initialised in the order they stand, so view must stay above anim, which is read through it.
struct HandTown : test::Town {
    ItemHandController& view = one<ItemHandController>();
    PickupAction& action = one<PickupAction>();
    PickupItem& pickup = one<PickupItem>();
    eng::Animator& anim = *view.animatorHand;
    eng::SceneObject& player = *s.findWithTag("Player");

    // The shop's tools as they stand at the start (a picked-up object leaves its parent).
    std::map<std::string, eng::SceneObject*> tools = [this] {
        std::map<std::string, eng::SceneObject*> m;
        for (const char* name : {kNamaSapu, kNamaPengharum, kNamaTongkat}) m[name] = s.findPath(std::string("/Kota/Toko/") + name);
        return m;
    }();

    // Half a second lets the hands come up with the empty hand, the state most tests begin from.
    HandTown() { seconds(0.5); }
    // Runs no time at all. With false the town has not started, so a test can set durability or
    // the saved hand item before the first step reads them.
    explicit HandTown(bool started) : test::Town(started) {}

    eng::SceneObject& tool(const char* name) { return *tools.at(name); }
    // Stands in the shop's first room; pitch 80 looks at the ceiling, where nothing is a target.
    void standInShop(float pitch = 80.0f) {
        player.transform.setPosition({-7.0f, 0.05f, -2.0f});
        one<PlayerController>().setView(0.0f, pitch);
        s.run(3);
    }
    void take(const char* name) {
        pickup.Pickup(tool(name));
        seconds(1.1);  // past the change and the pickup's one second
    }
    // Just one frame passes, so the checks that follow see the action right as it begins.
    void pressE() {
        s.input().pressKey("E");
        s.run(1);
    }
    // Counts every matching cue since the audio events were last cleared; clear them first where
    // an earlier use of the tool could add to the number.
    int played(const std::string& cue) {
        const auto shots = oneShots();
        return static_cast<int>(std::count(shots.begin(), shots.end(), cue));
    }
};

TEST(HandModels, OneForEveryEntryTheEmptyHandAndTheToolsAllOnTheViewLayer) {
    HandTown h;
    const auto& models = h.view.listHandObject.items;
    // Expected are one model per catalogue entry, four more for the empty hand and the three
    // tools, and one per extra good. A new tool means raising the 4.
    const std::size_t entries = h.one<ItemList>().all().size();
    // One more for each of the goods sold in town (the robot).
    EXPECT_EQ(models.size(), entries + 4 + ListSemuaItem::Instance->tambahan.size());
    for (const char* name : {kEmptyHand, kNamaSapu, kNamaPengharum, kNamaTongkat}) EXPECT_NE(h.view.findModel(name), nullptr) << name;
    for (Items* e : h.one<ItemList>().all()) EXPECT_NE(h.view.findModel(e->namaItem), nullptr) << e->namaItem;
    for (const auto& m : models)
        for (auto* r : m->getAllInChildren<eng::MeshRenderer>(true)) EXPECT_TRUE(r->viewModel) << m->name;
    // The bat's model carries the tag the thief meets; both hitting models stay off the rays.
    EXPECT_EQ(h.view.findModel(kNamaTongkat)->tag, kTagBat);
    EXPECT_EQ(h.view.findModel(kNamaSapu)->layer, eng::layers::kIgnoreRaycast);
    // At the start the hands came up with the empty hand.
    EXPECT_EQ(h.view.shownModel(), h.view.findModel(kEmptyHand));
    EXPECT_FALSE(h.anim.getBool(kAnimHide));
}

TEST(HandModels, AChangeLowersTheHandsAndShowsTheModelWhenTheyAreDown) {
    struct Case {
        std::string asked;
        const char* shown;  // nullptr: nothing, hands stay down
    };
    // The first two differ from the model names only in their capitals, so the lookup has to
    // ignore case. The last has no model at all and must leave the hands lowered rather than show
    // a wrong one.
    const Case cases[] = {{"radio antik", "Radio Antik"}, {"SAPU", kNamaSapu}, {"hand", kEmptyHand}, {"Kursi Goyang Emas", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        HandTown h;
        eng::devlog().clear();
        h.view.ChangeHandItem(c.asked);
        // One frame into the change the old model is already gone and the hands are marked as
        // hidden; the new model has to wait until the change time has passed.
        h.s.run(1);
        EXPECT_TRUE(h.anim.getBool(kAnimHide));
        EXPECT_EQ(h.view.shownModel(), nullptr);
        h.seconds(ItemHandController::kChangeSeconds);
        if (c.shown) {
            ASSERT_NE(h.view.shownModel(), nullptr);
            EXPECT_EQ(h.view.shownModel()->name, c.shown);
            EXPECT_FALSE(h.anim.getBool(kAnimHide));
        } else {
            EXPECT_EQ(h.view.shownModel(), nullptr);
            EXPECT_TRUE(h.anim.getBool(kAnimHide));
            EXPECT_TRUE(eng::devlog().contains("no hand model is named 'Kursi Goyang Emas'"));
        }
    }
}

TEST(HandTools, EachToolInHandSetsItsActionIconAndModelAndLettingGoClearsThem) {
    struct Case {
        const char* name;
        bool PickupAction::*flag;
        const char* icon;
    };
    const Case cases[] = {{kNamaSapu, &PickupAction::sapu, "sapu"},
                          {kNamaPengharum, &PickupAction::airFresher, "semprot"},
                          {kNamaTongkat, &PickupAction::bat, "pukul"}};
    // One town serves all three tools, so each round also depends on the drop at the end of the
    // one before having emptied the hand.
    HandTown h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.take(c.name);
        EXPECT_TRUE(h.action.*c.flag);
        // Added up as 0 or 1 each, the three flags give 1 only when no other tool's action is left
        // on.
        EXPECT_EQ(h.action.sapu + h.action.airFresher + h.action.bat, 1);
        EXPECT_EQ(h.action.itemDurability.get(), h.tool(c.name).get<ItemDurability>());
        ASSERT_TRUE(h.action.imageInteract);
        EXPECT_EQ(h.action.imageInteract->sprite, c.icon);
        ASSERT_NE(h.view.shownModel(), nullptr);
        EXPECT_EQ(h.view.shownModel()->name, c.name);
        h.pickup.Drop(false);
        h.seconds(0.4);
        EXPECT_FALSE(h.action.sapu || h.action.airFresher || h.action.bat);
        EXPECT_EQ(h.action.itemDurability.get(), nullptr);
        EXPECT_EQ(h.view.shownModel()->name, kEmptyHand);
    }
}

TEST(HandTools, SprayWearsEverywhereAndFreshensOnlyInTheShop) {
    HandTown h;
    h.standInShop();
    h.take(kNamaPengharum);
    auto& wear = *h.tool(kNamaPengharum).get<ItemDurability>();
    auto& smell = h.one<SampahDanBau>();
    const int start = wear.Durability;
    // Fixes the wear per spray at 2, so the two sprays of the loop take 4 whatever the default is.
    h.gv->minusAirFresherDurability = 2;
    h.gv->progressBau = 50.0f;  // room to freshen
    for (bool inShop : {true, false}) {
        SCOPED_TRACE(inShop);
        const float fresh = h.gv->progressBau;
        const int before = wear.Durability;
        // The flag is set by hand and the player stays put, so the place is the only thing that
        // differs between the two rounds.
        h.gv->ditoko = inShop;
        h.s.audio().clearEvents();
        h.pressE();
        EXPECT_EQ(wear.Durability, before - 2);
        // In the shop the value goes from 50 to 51; outside it stays at 51 though the can wears,
        // sounds and sprays just the same.
        EXPECT_FLOAT_EQ(h.gv->progressBau, fresh + (inShop ? 1.0f : 0.0f));
        EXPECT_EQ(h.played("spray"), 1);
        EXPECT_TRUE(h.action.particleSystemAirFresher->isPlaying());
        h.seconds(PickupAction::kSpraySeconds + 0.05);
        EXPECT_FALSE(h.action.particleSystemAirFresher->isPlaying());
    }
    EXPECT_EQ(wear.Durability, start - 4);
    // The smell component must show the same 51 as the saved value.
    EXPECT_FLOAT_EQ(smell.persenBau, 51.0f);
}

TEST(HandTools, EWhileAimingAtATargetUsesTheTargetAndNotTheTool) {
    HandTown h;
    h.take(kNamaTongkat);
    h.standInShop(0.0f);
    h.one<PlayerController>().setView(90.0f, -20.0f);  // towards the computer desk on the left
    // Position and view are set again after standInShop, since the desk is only in reach and in
    // sight from here.
    h.player.transform.setPosition({-8.3f, 0.05f, -2.4f});
    h.s.run(3);
    // Without a target the key would swing the bat and the checks below would fail for the wrong
    // reason.
    ASSERT_TRUE(h.one<RaycastMaster>().interact);
    h.s.audio().clearEvents();
    h.pressE();
    h.s.run(2);
    EXPECT_EQ(h.played("bat"), 0);
    // Counts changes of the swing parameter, so a swing that had begun and ended in between would
    // be caught too.
    EXPECT_EQ(h.anim.changes(kAnimBat), 0);
    // The computer opened its desktop; closed again, looking away, the same key swings.
    ASSERT_NE(h.one<PlatformManager>().ui.get(), nullptr);
    // The open desktop has to be closed and the view turned to the ceiling before the key can go
    // to the tool again.
    h.one<PlatformManager>().TutupUi();
    h.one<PlayerController>().setView(0.0f, 80.0f);
    h.s.run(2);
    h.pressE();
    EXPECT_EQ(h.played("bat"), 1);
    EXPECT_TRUE(h.anim.getBool(kAnimBat));
    h.seconds(PickupAction::kSwingSeconds + 0.05);
    EXPECT_FALSE(h.anim.getBool(kAnimBat));
}

TEST(HandTools, WearReachingExactlyZeroBreaksOnItsTimeline) {
    // A can with 1 left and one already at 0 must both break on the first press, on the same
    // timetable.
    for (int start : {1, 0}) {
        SCOPED_TRACE(start);
        HandTown h;
        h.standInShop();
        auto& can = h.tool(kNamaPengharum);
        can.get<ItemDurability>()->Durability = start;
        h.take(kNamaPengharum);
        h.pressE();
        // Taken before the break, the handle can still tell whether the object exists, so the
        // reads of can below are not made on a destroyed object.
        eng::LifeHandle life = can.life();  // the object lives on while it breaks
        // The two waits bracket the moment: 0.1 s before it the can is still in hand, and 0.12 s
        // later, 0.02 s past it, it has been let go.
        h.seconds(ItemDurability::kBreakSeconds - 0.1);
        EXPECT_EQ(h.pickup.itemOnHand.get(), &can);
        h.seconds(0.12);
        EXPECT_EQ(h.pickup.itemOnHand.get(), nullptr);
        EXPECT_EQ(h.gv->handItem.get(), nullptr);
        ASSERT_TRUE(life->alive);
        // Without its tag and layer the broken can is no longer found as something to pick up
        // while it waits to be removed.
        EXPECT_EQ(can.tag, "Untagged");
        EXPECT_EQ(can.layer, 0);
        const auto shown = h.entries();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "barang telah rusak"), shown.end());
        h.seconds(ItemDurability::kRemoveSeconds);
        // Out of the game for good: the town built it, so it stays switched off, saved broken.
        EXPECT_FALSE(can.activeInHierarchy());
        // The broken mark is what outlasts the switched-off object in a save.
        EXPECT_TRUE(can.get<ItemDurability>()->rusak);
        EXPECT_FALSE(h.action.airFresher);
    }
}

TEST(HandTools, ADurabilityOfZeroAtTheStartIsLoggedAndBreaksAtItsFirstUse) {
    // The durability has to be 0 before the first step, because the warning is given when the tool
    // starts.
    HandTown h(false);
    h.tool(kNamaTongkat).get<ItemDurability>()->Durability = 0;
    h.s.step();
    EXPECT_TRUE(eng::devlog().contains("'Tongkat Baseball': starts with durability 0"));
    auto& bat = *h.tool(kNamaTongkat).get<ItemDurability>();
    // Called directly in place of a real hit; a tool already at 0 has to begin breaking here and
    // not count on below zero unnoticed.
    bat.UpdateDurability();  // the first hit on a thief
    EXPECT_TRUE(bat.breaking());
}

TEST(HandTools, ABrokenToolPutAwayMeanwhileLeavesItsSlotAndTheHandKeepsWhatItHolds) {
    HandTown h;
    h.standInShop();
    h.take(kNamaPengharum);
    h.tool(kNamaPengharum).get<ItemDurability>()->Durability = 1;
    // The last use starts the break, which goes on by itself while the player changes tools half a
    // second later.
    h.pressE();
    h.seconds(0.5);
    h.pickup.Pickup(h.tool(kNamaSapu));  // the can goes into the first hotbar slot
    Hotbar& bar = h.one<Hotbar>();
    ASSERT_EQ(bar.slotObject(0), &h.tool(kNamaPengharum));
    // Now 1.1 s after the press the break is complete. It has to clear the place where the can is,
    // the hotbar slot, and not simply empty the hand, which holds the broom by then.
    h.seconds(0.6);
    EXPECT_EQ(bar.slotObject(0), nullptr);
    EXPECT_EQ(h.pickup.itemOnHand.get(), &h.tool(kNamaSapu));
    EXPECT_TRUE(h.action.sapu);
}

TEST(HandTools, TheSweepPutsTheBroomHeadThroughTheFloorAndTheSwingTheBatThroughTheFront) {
    HandTown h;
    h.standInShop(0.0f);
    // Something small lying on the floor ahead, and something at chest height: bodies, as
    // trash and people are.
    auto target = [&](const char* name, glm::vec3 at, glm::vec3 size) -> Touched& {
        auto& o = h.s.create(name);
        // Switched on again only when place, body and names are set, so no contact is counted at
        // the origin or with an empty name.
        o.setActive(false);
        o.transform.localPosition = at;
        o.add<eng::BoxCollider>().size = size;
        o.add<eng::Rigidbody>().isKinematic = true;
        auto& t = o.add<Touched>();
        t.name = kNamaSapu;
        t.tag = kTagBat;
        o.setActive(true);
        return t;
    };
    const glm::vec3 feet = h.player.transform.position();
    // The box is 0.12 high with its centre at 0.06, so it fills the space from the floor up to
    // 0.12, a metre ahead of the player.
    Touched& floor = target("Sampah Uji", feet + glm::vec3(0.0f, 0.06f, -1.0f), {1.2f, 0.12f, 0.6f});
    // Spans 1.05 to 1.55 above the feet, the height a swing in front of the player has to cross.
    Touched& chest = target("Orang Uji", feet + glm::vec3(0.0f, 1.3f, -1.0f), {1.6f, 0.5f, 0.3f});

    h.take(kNamaSapu);
    auto& pose = h.one<HandPose>();
    h.seconds(0.5);
    EXPECT_EQ(floor.byName, 0);  // carried, the head stays off the floor
    EXPECT_GT(pose.broomHead().y - feet.y, 0.2f);
    h.pressE();
    h.seconds(1.0);
    // Below 0.12 the head is within the height of the box on the floor, low enough for the sweep
    // to meet it.
    EXPECT_LT(pose.broomHead().y - feet.y, 0.12f);
    EXPECT_GE(floor.byName, 1);
    // The sweep has to end as well: 2.5 s after the press the head is back at carrying height.
    h.seconds(1.5);
    EXPECT_GT(pose.broomHead().y - feet.y, 0.2f);

    h.take(kNamaTongkat);
    // Merely holding the bat must not count as a hit; only the swing may bring it into the box.
    EXPECT_EQ(chest.byTag, 0);
    h.pressE();
    h.seconds(0.5);
    EXPECT_GE(chest.byTag, 1);
}

TEST(LoadHandItemTest, TheSavedHandItemIsBackInTheHandTwoSecondsAfterTheStart) {
    HandTown h(false);
    eng::SceneObject& broom = h.tool(kNamaSapu);
    // Set before the first step, which is when the saved item is taken over.
    h.gv->handItem = &broom;  // as a load leaves it
    h.s.step();
    // The item is in hand from the first step, with its world object switched off, so it doesn't
    // also lie in the shop during the wait. The action and the model are checked after the delay.
    EXPECT_EQ(h.pickup.itemOnHand.get(), &broom);
    EXPECT_FALSE(broom.activeSelf());
    h.seconds(LoadHandItem::kDelaySeconds + 0.5);
    EXPECT_EQ(h.pickup.itemOnHand.get(), &broom);
    EXPECT_EQ(h.gv->handItem.get(), &broom);
    EXPECT_TRUE(h.action.sapu);
    EXPECT_EQ(h.view.shownModel()->name, kNamaSapu);
}

TEST(LoadHandItemTest, WhatThePlayerTookUpBeforeThenStaysInHand) {
    HandTown h(false);
    h.gv->handItem = &h.tool(kNamaSapu);
    h.s.step();
    // Part of the delay has gone by, so the pickup below falls inside it.
    h.seconds(0.5);
    eng::SceneObject& bat = h.tool(kNamaTongkat);
    h.pickup.Pickup(bat);
    // Together with the 0.5 s before, this runs past the moment of the restore, which has to
    // notice that the hand has changed and leave the bat alone.
    h.seconds(LoadHandItem::kDelaySeconds);
    EXPECT_EQ(h.pickup.itemOnHand.get(), &bat);
    EXPECT_TRUE(h.action.bat);
}

TEST(ToolsData, BadStartingWearFallsBackOrIsHeldToItsRangeAndSaysSo) {
    struct Case {
        const char* file;  // nullptr: no file
        int sapu, pengharum;
        const char* logged;
    };
    // Wrong values are mended one by one: -5 is held at 0, 1e9 at 10000, and a text in place of a
    // number falls back to 40. A file that can't be read as a whole, missing, cut short or with a
    // list for its tools, gives 40 to every tool. Each of these is logged; the one good file logs
    // nothing.
    const Case cases[] = {
        {nullptr, 40, 40, "every tool starts with 40"},
        {"{\"tools\": {\"Sapu\": 7, \"Pengharum Ruangan\": 3}}", 7, 3, nullptr},
        {"{\"tools\": {\"Sapu\": -5, \"Pengharum Ruangan\": 1e9}}", 0, 10000, "Sapu"},
        {"{\"tools\": {\"Sapu\": \"banyak\", \"Obeng\": 3}}", 40, 40, "\"Obeng\" is not a tool"},
        {"{\"tools\": [1, 2]}", 40, 40, "no \"tools\" object"},
        {"{\"tools\": {\"Sapu\": 7", 40, 40, "every tool starts with 40"},
    };
    const std::string path = ::testing::TempDir() + "lapak_tools.json";
    for (const Case& c : cases) {
        // The null name of the first case must not reach the trace as text.
        SCOPED_TRACE(c.file ? c.file : "(none)");
        // Clears what the previous case or an earlier run left, so that the case without a file
        // really has none.
        std::remove(path.c_str());
        if (c.file) {
            std::FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs(c.file, f);
            std::fclose(f);
        }
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        const auto wear = readToolDurability(path);
        EXPECT_EQ(wear.at(kNamaSapu), c.sapu);
        EXPECT_EQ(wear.at(kNamaPengharum), c.pengharum);
        // All three tools are in the result even when the file names fewer, so at() finds each,
        // and an unknown name such as "Obeng" adds no entry.
        EXPECT_EQ(wear.size(), 3u);
        if (c.logged) EXPECT_TRUE(eng::devlog().contains(c.logged));
        else EXPECT_TRUE(eng::devlog().lines().empty());
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace lapak
