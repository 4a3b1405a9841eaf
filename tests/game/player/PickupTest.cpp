/*
 * Exercises the ways an object travels between the world, the hand, the hotbar and the bag, using
 * a fresh PickupWorld for each case. Most tests make items, call start(), fill slots through the
 * real AddToInventory methods, and then act by method call or key press. Results are read back as
 * slot names, active flags, icon sprites, the bag's count text and log lines. The later tests
 * write the slot arrays before start() instead, to see what the first frame makes of restored or
 * badly sized data.
 */
#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PickupFixture.h"

namespace lapak::test::pickup {
namespace {

using Names = std::vector<std::string>;

// Fills the hotbar's slots with fresh objects "H0".. (all eight unless told).
void fillBar(PickupWorld& w, int n = 8) {
    // Relies on AddToInventory taking the first free slot: in an empty bar "H3" lands in slot 3,
    // and the expected name lists below are written on that basis.
    for (int i = 0; i < n; ++i) w.bar->AddToInventory(w.item("H" + std::to_string(i)));
}
void fillBag(PickupWorld& w) {
    // The bag's length comes from its array, so this makes B0 to B2 in the default world.
    for (std::size_t i = 0; i < w.bag->inventoryObject.size(); ++i) w.bag->AddToInventory(w.item("B" + std::to_string(i)));
}

TEST(Hand, TakesTheObjectOutOfTheWorldIntoTheHand) {
    PickupWorld w;
    auto& radio = w.item("Radio");
    w.start();
    w.hand->Pickup(radio);
    EXPECT_EQ(w.held(), "Radio");
    EXPECT_EQ(w.gv->handItem.get(), &radio);
    // The held object is switched off but kept alive, because the very same object has to come
    // back when it is dropped.
    EXPECT_FALSE(radio.activeSelf());
    EXPECT_FALSE(radio.destroyPending());
    EXPECT_TRUE(w.hand->selected);
    // Just past the one-second window, so the flag must have cleared by itself.
    w.s.runSeconds(1.05);
    EXPECT_FALSE(w.hand->selected);
}

// Picking up while holding: the held object goes to the first free hotbar slot, else the bag,
// else it is dropped with "tas penuh !"; the new one is in hand every time.
TEST(Hand, WhileHoldingPutsTheHeldObjectAwayFirst) {
    // barFilled does double duty: it is the number of slots filled and also the index of the first
    // free one. With 3 filled, the old object is expected in slot 3.
    struct Case {
        int barFilled;
        bool bagFull;
        const char* lamaIn;  // where the held object ends: "bar", "bag" or "world"
    } cases[] = {{0, false, "bar"}, {3, false, "bar"}, {8, false, "bag"}, {8, true, "world"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lamaIn + std::to_string(c.barFilled));
        PickupWorld w;
        auto& lama = w.item("Lampu");
        auto& baru = w.item("Radio");
        w.start();
        fillBar(w, c.barFilled);
        if (c.bagFull) fillBag(w);
        // take() lets the window run out for the first object; the second Pickup is checked at
        // once, with no time for a later frame to put things right.
        w.take(lama);
        w.hand->Pickup(baru);
        EXPECT_EQ(w.held(), "Radio");
        const std::string where = std::string(c.lamaIn);
        // With eight filled this asks for index 8, one past the last slot, so slotObject has to
        // cope with that index and must not answer with the old object.
        EXPECT_EQ(w.bar->slotObject(c.barFilled) == &lama, where == "bar");
        EXPECT_EQ(w.bag->inventoryObject[0] == &lama, where == "bag");
        // Stored objects are inactive, so being active is the sign that it was dropped into the
        // world.
        EXPECT_EQ(lama.activeSelf(), where == "world");
        EXPECT_EQ(w.said("tas penuh !"), where == "world" ? 1 : 0);
    }
}

TEST(Hand, FAndQDoNothingInTheFirstSecond) {
    for (const char* key : {"F", "Q"}) {
        SCOPED_TRACE(key);
        PickupWorld w;
        auto& radio = w.item("Radio");
        w.start();
        w.hand->Pickup(radio);
        // Half a second is inside the window, so the first press must change nothing. The further
        // 0.6 brings the total past 1.1 seconds, and the same key then works.
        w.s.runSeconds(0.5);
        w.press(key);
        EXPECT_EQ(w.held(), "Radio");
        w.s.runSeconds(0.6);
        w.press(key);
        EXPECT_EQ(w.held(), "-");
        // The two keys part here: F lets the object go into the world, while Q stores it in the
        // first hotbar slot.
        if (std::string(key) == "F") {
            EXPECT_TRUE(radio.activeSelf());  // back in the world at the drop point
            EXPECT_EQ(w.bar->slotObject(0), nullptr);
        } else {
            EXPECT_FALSE(radio.activeSelf());
            EXPECT_EQ(w.bar->slotObject(0), &radio);
        }
    }
}

TEST(Hand, LettingGoGivesTheObjectItsBodyWithTheLocks) {
    PickupWorld w;
    auto& radio = w.item("Radio");
    // Starts out kinematic so that the check below proves Drop changed the existing body.
    radio.add<eng::Rigidbody>().isKinematic = true;
    w.start();
    w.take(radio);
    w.hand->Drop(false);
    auto* body = radio.get<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(radio.getAllInChildren<eng::Rigidbody>(true).size(), 1u);  // reused, not added
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(body->constraints, 24);
    // The shared hand item must be cleared as well, or other code would still see the radio as
    // held.
    EXPECT_EQ(w.gv->handItem.get(), nullptr);
}

TEST(Hand, DropLandsAtTheDropPointOrInFrontOfAWall) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall);
        PickupWorld w;
        auto& radio = w.item("Radio");
        if (wall) {
            auto& tembok = w.s.create("Tembok");
            // The wall is 0.1 thick around z = -0.6, so its near face is at z = -0.55, between the
            // camera at 0 and the drop point at -1. It is wide and tall enough to block the
            // straight way.
            tembok.transform.localPosition = {0.0f, 1.0f, -0.6f};
            tembok.add<eng::BoxCollider>().size = {4.0f, 4.0f, 0.1f};
        }
        w.start();
        w.take(radio);
        w.hand->Drop(false);
        // Read without stepping the scene, so this is where Drop put the object, before physics
        // could move it.
        const float z = radio.transform.position().z;
        if (wall) {
            EXPECT_GT(z, -0.55f);  // on the player's side of the wall
            EXPECT_LE(z, 0.0f);
        } else {
            EXPECT_NEAR(z, -1.0f, 1e-4f);
        }
    }
}

TEST(Hand, DropWithLoadInvTakesTheLastHotbarSlot) {
    PickupWorld w;
    auto& radio = w.item("Radio");
    w.start();
    fillBar(w, 3);
    w.take(radio);
    // With true, the hand refills from the last filled slot: of H0, H1 and H2 it takes H2 and
    // leaves slot 2 empty.
    w.hand->Drop(true);
    EXPECT_EQ(w.held(), "H2");
    EXPECT_EQ(w.barNames(), (Names{"H0", "H1", "-", "-", "-", "-", "-", "-"}));
}

// A number key takes the slot's object into the hand; what was held goes to the first free slot,
// which with a full hotbar is the one just emptied: a swap.
TEST(Hotbar, NumberKeyTakesTheSlotAndPutsTheHeldObjectAway) {
    // The order of the swap shows in the third row. Alpha2 takes H1 out of slot 1 before Radio is
    // put away, so Radio lands in slot 1; storing first would have put it in slot 3.
    struct Case {
        int filled;
        const char* key;
        const char* heldAfter;
        Names barAfter;
    } cases[] = {
        {8, "Alpha3", "H2", {"H0", "H1", "Radio", "H3", "H4", "H5", "H6", "H7"}},
        {8, "Alpha8", "H7", {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "Radio"}},
        {3, "Alpha2", "H1", {"H0", "Radio", "H2", "-", "-", "-", "-", "-"}},
        {3, "Alpha5", "Radio", {"H0", "H1", "H2", "-", "-", "-", "-", "-"}},  // an empty slot: nothing
        {8, "Alpha9", "Radio", {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7"}},  // no ninth slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PickupWorld w;
        auto& radio = w.item("Radio");
        w.start();
        fillBar(w, c.filled);
        w.take(radio);
        w.press(c.key);
        EXPECT_EQ(w.held(), c.heldAfter);
        EXPECT_EQ(w.barNames(), c.barAfter);
        // An icon must show exactly when its slot is filled, and this holds also for the rows
        // where the key did nothing.
        for (std::size_t i = 0; i < Hotbar::kSlots; ++i)
            EXPECT_EQ(w.barIcons[i]->object().activeSelf(), w.bar->hotbarObject[i] != nullptr) << i;
    }
}

TEST(Hotbar, FillingASlotShowsThePictureAndBounces) {
    PickupWorld w;
    auto& ceret = w.s.create("ceret");  // no world item: matched by its name, in any letter case
    w.start();
    w.bar->AddToInventory(ceret);
    EXPECT_EQ(w.barIcons[0]->sprite, "Icon Ceret");
    EXPECT_TRUE(w.barIcons[0]->object().activeSelf());
    // The frame is at half size straight after the call, before any step, and must be back to full
    // size within 0.6 seconds.
    EXPECT_FLOAT_EQ(w.frames[0]->transform.localScale.x, 0.5f);
    w.s.runSeconds(0.6);
    EXPECT_FLOAT_EQ(w.frames[0]->transform.localScale.x, 1.0f);
}

TEST(Hotbar, WithTheBagOpenANumberKeyMovesTheSlotIntoTheBag) {
    for (bool bagFull : {false, true}) {
        SCOPED_TRACE(bagFull);
        PickupWorld w;
        w.start();
        fillBar(w, 2);
        if (bagFull) fillBag(w);
        // The open bag changes what a number key means: the slot's object goes to the bag instead
        // of the hand, which is why the hand stays empty in both rounds.
        w.bag->BukaInventory();
        w.press("Alpha2");
        EXPECT_EQ(w.held(), "-");
        // When the bag refuses, the object must stay in its slot; emptying the slot first would
        // lose it.
        EXPECT_EQ(w.bar->slotObject(1) != nullptr, bagFull);
        EXPECT_EQ(w.said("tas penuh !"), bagFull ? 1 : 0);
        if (!bagFull) {
            EXPECT_EQ(w.bagNames(), (Names{"H1", "-", "-"}));
            EXPECT_EQ(w.count->text, "1");
        }
    }
}

TEST(Bag, TakingOutMovesToTheHotbarOrSaysItIsFull) {
    for (bool barFull : {false, true}) {
        SCOPED_TRACE(barFull);
        PickupWorld w;
        auto& radio = w.item("Radio");
        w.start();
        // The radio goes in first so that it sits in bag slot 0, the slot taken out below.
        w.bag->AddToInventory(radio);
        fillBar(w, barFull ? 8 : 2);
        EXPECT_EQ(w.count->text, "1");
        w.bag->KeluarinItem(0);
        EXPECT_EQ(w.bag->inventoryObject[0] == &radio, barFull);
        EXPECT_EQ(w.said("hotbar penuh !"), barFull ? 1 : 0);
        // The count falls only when the object really left the bag.
        EXPECT_EQ(w.count->text, barFull ? "1" : "0");
        if (!barFull) {
            // Two slots were filled, so index 2 is the first free one.
            EXPECT_EQ(w.bar->slotObject(2), &radio);
        }
    }
}

TEST(Bag, TabOpensAndClosesTheBagOnTheDesktopOnly) {
    for (bool android : {false, true}) {
        SCOPED_TRACE(android);
        PickupWorld w;
        // Set before start() so that the platform is already settled on the first frame.
        w.gv->android = android;
        w.start();
        w.press("Tab");
        // On Android both presses must be ignored, so the bag is closed after each; on the desktop
        // the first opens it and the second closes it.
        EXPECT_EQ(w.bag->bukaInventory, !android);
        EXPECT_EQ(w.panel->activeSelf(), !android);
        w.press("Tab");
        EXPECT_FALSE(w.bag->bukaInventory);
        EXPECT_FALSE(w.panel->activeSelf());
    }
}

TEST(Bag, AnotherPanelStopsTheKeysAndClosesTheBag) {
    PickupWorld w;
    auto& lain = w.s.create("PanelLain");
    w.start();
    fillBar(w, 2);
    w.bag->BukaInventory();
    // Opens another panel over the bag. Neither key may act now: Alpha1 must leave H0 in slot 0,
    // and Tab must not bring the bag back.
    w.panels->BukaUi(&lain);
    w.press("Alpha1");
    w.press("Tab");
    EXPECT_FALSE(w.bag->bukaInventory);
    EXPECT_EQ(w.held(), "-");
    EXPECT_EQ(w.bar->slotObject(0)->name, "H0");
}

TEST(Hand, StoredObjectsKeepTheirConditionPriceAndEntry) {
    PickupWorld w;
    // 77 differs from the fixture's default price of 25, and rusak is set too, so an object
    // rebuilt from its catalogue entry along the way would be found out.
    auto& radio = w.item("Radio", 77.0f);
    radio.get<ItemPrefab>()->rusak = true;
    Items* entry = radio.get<ItemPrefab>()->items.get();
    w.start();
    w.take(radio);
    // From here the same object goes round every place, and its ItemPrefab is looked up afresh
    // only at the end.
    w.hand->AddToInventory();  // the bag
    w.bag->KeluarinItem(0);    // the hotbar
    w.press("Alpha1");         // the hand
    w.s.runSeconds(1.1);
    w.hand->Drop(false);       // the world
    const auto* prefab = radio.get<ItemPrefab>();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->price, 77.0f);
    EXPECT_TRUE(prefab->rusak);
    EXPECT_EQ(prefab->items.get(), entry);
    EXPECT_TRUE(radio.activeSelf());
}

// The save stand-in: slot arrays and the hand item set from outside, as a load leaves them.
TEST(HandLoad, BringsBackTheIconsTheCountTheHandAndHidesStoredObjects) {
    PickupWorld w;
    auto& a = w.item("Radio");
    auto& b = w.item("Ceret");
    auto& c = w.item("Lampu");
    auto& d = w.item("Kipas");
    // The constructor sizes the bag's array but not this one, so it needs room before items[4] is
    // written.
    w.bar->hotbarObject.resizeTo(Hotbar::kSlots);
    w.bar->hotbarObject.items[4] = &a;
    w.bag->inventoryObject.items[0] = &b;
    // Leaves a gap at index 1: the count must be 2, the filled slots, and not 3, the last index
    // plus one.
    w.bag->inventoryObject.items[2] = &c;
    w.gv->handItem = &d;
    w.start();
    // All four were active when made and nothing switched them off by hand, so it is the first
    // frame that hides them.
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(c.activeSelf());
    EXPECT_FALSE(d.activeSelf());
    EXPECT_EQ(w.held(), "Kipas");
    EXPECT_EQ(w.barIcons[4]->sprite, "Icon Radio");
    EXPECT_TRUE(w.barIcons[4]->object().activeSelf());
    EXPECT_FALSE(w.barIcons[0]->object().activeSelf());
    EXPECT_EQ(w.bag->jumlahItem, 2);
    EXPECT_EQ(w.count->text, "2");
    EXPECT_EQ(w.bagIcons[2]->sprite, "Icon Lampu");
    EXPECT_FALSE(w.bagIcons[1]->object().activeSelf());
}

TEST(HandBadInput, AnEntryWithoutAPictureShowsTheSlotWithoutOne) {
    PickupWorld w;
    // The entry comes before the items named after it, since item() binds them on creation.
    w.entry("Gelas", "");
    auto& gelas = w.item("Gelas");
    auto& asing = w.item("Benda Asing");  // no entry at all
    w.start();
    w.bar->AddToInventory(gelas);
    w.bar->AddToInventory(asing);
    // The same missing picture is met once by the hotbar and once by the bag, hence at least two
    // log lines below.
    w.bag->AddToInventory(w.item("Gelas"));
    EXPECT_TRUE(w.barIcons[0]->object().activeSelf());
    EXPECT_EQ(w.barIcons[0]->sprite, "");
    // A slot without a known picture still has to show as filled, or the player could not tell
    // that it holds something.
    EXPECT_TRUE(w.barIcons[1]->object().activeSelf());
    EXPECT_GE(w.logged("'Gelas' has no picture"), 2);
    EXPECT_EQ(w.logged("no catalogue entry is named 'Benda Asing'"), 1);
}

TEST(HandBadInput, AHotbarArrayOfTheWrongLengthKeepsEightAndLosesNothing) {
    for (std::size_t n : {std::size_t{5}, std::size_t{10}}) {
        SCOPED_TRACE(n);
        PickupWorld w;
        // Five is too short and ten too long for the eight slots. The object goes in the last slot
        // in both cases, the one most easily lost when the length is corrected.
        w.bar->hotbarObject.resizeTo(n);
        auto& last = w.item("Radio");
        w.bar->hotbarObject.items[n - 1] = &last;
        // Inactive like any stored object, so if it is active later, that can only come from being
        // put back into the world.
        last.setActive(false);
        w.start();
        EXPECT_EQ(w.bar->hotbarObject.size(), Hotbar::kSlots);
        EXPECT_EQ(w.logged("Hotbar: the scene gives " + std::to_string(n) + " slots"), 1);
        // Slot 5 of 5 is kept; slot 10 of 10 comes back into the world.
        EXPECT_EQ(last.activeSelf(), n > Hotbar::kSlots);
        // No ninth slot may be reached, even where the array came with ten; the frame only has to
        // run through.
        w.press("Alpha9");
    }
}

TEST(HandBadInput, ABagWithoutEnoughPicturesSaysSoAndStillStores) {
    // Two pictures against four slots, so slots 2 and 3 have nothing to draw on.
    PickupWorld w(2);
    w.bag->inventoryObject.resizeTo(4);
    w.start();
    EXPECT_EQ(w.logged("4 bag slots but 2 slot pictures"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.bag->AddToInventory(w.item("Radio")));
    EXPECT_EQ(w.count->text, "4");
    // Takes out of a slot that has no picture, which must work and still lower the count.
    w.bag->KeluarinItem(3);
    EXPECT_EQ(w.count->text, "3");
}

TEST(Hand, ButtonsShowWhileSomethingIsInHand) {
    PickupWorld w;
    auto& ambil = w.s.create("ButtonPickup");
    auto& simpan = w.s.create("ButtonAddInventory");
    // The fixture leaves both buttons unset, so the other tests run without them.
    w.hand->buttonPickup = &ambil;
    w.hand->buttonInventory = &simpan;
    auto& radio = w.item("Radio");
    w.start();
    EXPECT_FALSE(ambil.activeSelf());
    EXPECT_FALSE(simpan.activeSelf());
    w.take(radio);
    EXPECT_TRUE(ambil.activeSelf());
    EXPECT_TRUE(simpan.activeSelf());
    // While this flag is set, emptying the hand does not hide the store button. Once it is
    // cleared, the next step hides both, which is why each change is followed by a step.
    w.hand->SetRaycasting(true);  // the ray owns the pickup button while it aims at something
    w.hand->AddToHotBar();
    w.s.step();
    EXPECT_TRUE(simpan.activeSelf());
    w.hand->SetRaycasting(false);
    w.s.step();
    EXPECT_FALSE(ambil.activeSelf());
    EXPECT_FALSE(simpan.activeSelf());
}

}  // namespace
}  // namespace lapak::test::pickup
