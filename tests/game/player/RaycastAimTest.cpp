/*
 * Each test places targets in a small ray world, points the aim at one or away, runs frames, and
 * then checks what the aiming code did. Stubs and managers write their calls into one shared log,
 * w.calls, so comparing the whole list checks order and count together. The rest is read from the
 * two text lines, the icon, the buttons, the outline and the interact flag. Aim, tools and range
 * take effect only when frames run, so a check comes after frames() or a key press.
 */
#include <gtest/gtest.h>

#include "RaycastFixture.h"
#include "game/core/UangConverter.h"

namespace lapak::test::ray {
namespace {

using Calls = std::vector<std::string>;

// The warehouse and stand cards are stand-ins; the item card is the real one, shown by hand.
struct Cards : ::testing::Test {
    RayWorld w;
    KeteranganItem* itemCard = nullptr;
    void SetUp() override {
        w.ray->keteranganGudang = &w.manager("KeteranganGudang");
        auto& card = w.s.create("KeteranganItem");
        itemCard = &card.add<KeteranganItem>();
        itemCard->uiItem = &w.s.create("UiItem", &card);
        w.ray->keteranganItem = itemCard;
        w.ray->keteranganDisplay = &w.manager("KeteranganDisplay");
        w.s.flushCreated();
    }
    // Puts the real card on screen directly, so a later showing() of false proves that something
    // took it down.
    void showItemCard() { itemCard->uiItem->setActive(true); }
    // The log expected when the cards are taken down: warehouse first, then stand. The item card
    // is real and writes no entry, so tests check it through showing() instead.
    static Calls hides() { return {"KeteranganGudang.Hide", "KeteranganDisplay.Hide"}; }
    static Calls concat(Calls a, const Calls& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// Thirty frames on one target must log a single Hover, and five frames of missing a single pair of
// hides.
TEST_F(Cards, HoverOncePerLandingAndCardsHiddenWhenTheAimLeaves) {
    auto& gudang = w.target("gudang", 7);
    w.stub(gudang, "Gudang", "InteraksiGudang");
    w.aim(gudang);
    w.frames(30);
    EXPECT_EQ(w.calls, Calls{"Gudang.Hover"});
    EXPECT_TRUE(w.outlined(gudang));

    showItemCard();
    w.aimAway();
    w.frames(5);
    EXPECT_EQ(w.calls, concat({"Gudang.Hover"}, hides())) << "released once, not every miss frame";
    EXPECT_FALSE(w.outlined(gudang));
    EXPECT_FALSE(itemCard->showing());

    // Empties the log so the second landing is judged alone.
    w.calls.clear();
    w.aim(gudang);
    w.frames(3);
    EXPECT_EQ(w.calls, Calls{"Gudang.Hover"}) << "a new landing hovers again";
}

// The aim jumps between targets 3 m apart with no miss in between. The full log must read first
// Hover, both hides, second Hover; hides coming last would take down the card just opened.
TEST_F(Cards, StraightToAnotherObjectReleasesTheFirstBeforeSettingUpTheNext) {
    auto& gudang = w.target("gudang", 7, {-1.5f, 1.0f, -2.0f});
    auto& stand = w.target("Display Barang", 7, {1.5f, 1.0f, -2.0f});
    w.stub(gudang, "Gudang", "InteraksiGudang");
    w.stub(stand, "DisplayBarang");
    w.aim(gudang);
    w.frames(3);
    w.aim(stand);
    w.frames();
    EXPECT_EQ(w.calls, concat(concat({"Gudang.Hover"}, hides()), {"DisplayBarang.Hover"}));
    EXPECT_FALSE(w.outlined(gudang));
    EXPECT_TRUE(w.outlined(stand));
    EXPECT_EQ(w.ray->objRaycast.get(), &stand);
    EXPECT_EQ(w.line1->text, "Display Barang");
}

TEST_F(Cards, HoverNamesAreExactButTheAuctionOpensInAnyCase) {
    for (const char* name : {"Gudang", "GUDANG", "gudang "}) {
        SCOPED_TRACE(name);
        // Also drops whatever leaving the previous name's target logged.
        w.calls.clear();
        auto& g = w.target(name, 7);
        w.stub(g, "Gudang", "InteraksiGudang");
        w.aim(g);
        w.frames(2);
        w.press("E");
        if (std::string(name) == "gudang ") EXPECT_TRUE(w.calls.empty()) << "the trailing space is part of the name";
        else EXPECT_EQ(w.calls, Calls{"Gudang.InteraksiGudang"}) << "no card, but the auction opens";
        // Every name uses the same default spot, so the old target has to go, and the aim has to
        // leave, before the next one lands there.
        w.s.destroy(g);
        w.aimAway();
        w.frames();
    }
    w.calls.clear();
    auto& stand = w.target("display barang", 7);
    w.stub(stand, "DisplayBarang");
    w.aim(stand);
    w.frames(2);
    EXPECT_TRUE(w.calls.empty()) << "the stand's card needs its exact name";
}

// The release must work without the target, which is already gone when the next frames run. Kardus
// has no stub, so the log holds the hides alone.
TEST_F(Cards, TargetDestroyedUnderTheAimStillTakesTheCardsDown) {
    auto& kardus = w.target("Kardus", 7);
    w.aim(kardus);
    w.frames(2);
    showItemCard();
    w.s.destroy(kardus);
    w.frames(2);
    EXPECT_EQ(w.calls, hides());
    EXPECT_FALSE(itemCard->showing());
    EXPECT_FALSE(w.ray->interact);
}

TEST(RaycastAim, MissClearsTheLinesWhitensTheCrosshairAndHidesButtonsUnlessHolding) {
    RayWorld w;
    auto& produk = w.target("Kipas Angin", 10);
    w.stub(produk, "ProdukLangsungBeli").harga = 1500.0f;
    w.aim(produk);
    w.frames();
    EXPECT_EQ(w.line1->text, "Kipas Angin");
    EXPECT_EQ(w.line2->text, UangConverter::ConvertUang(1500.0f));
    // The literal pins the format too; comparing with the converter alone would pass whatever it
    // returned.
    EXPECT_EQ(w.line2->text, "1,500 Rz");
    EXPECT_EQ(w.icon->sprite, "beli");
    EXPECT_TRUE(w.buttonInteract->activeSelf());

    w.aimAway();
    w.frames();
    EXPECT_EQ(w.line1->text, "");
    EXPECT_EQ(w.line2->text, "");
    EXPECT_EQ(w.crosshair->color, glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(w.ray->interact);
    EXPECT_FALSE(w.buttonInteract->activeSelf());
    EXPECT_FALSE(w.buttonPickup->activeSelf());
    EXPECT_EQ(w.icon->sprite, "tangan");

    // Holding something keeps the buttons for dropping and using it; a chosen tool keeps its icon.
    w.buttonInteract->setActive(true);
    w.buttonPickup->setActive(true);
    w.gv->handItem = &w.s.create("Obeng");
    w.gv->tool = {false, false, false, true};
    w.icon->sprite = "obeng";
    // The aim still points at nothing, so this is another miss, now with a held item and a tool
    // flag set.
    w.frames();
    EXPECT_TRUE(w.buttonInteract->activeSelf());
    EXPECT_TRUE(w.buttonPickup->activeSelf());
    EXPECT_EQ(w.icon->sprite, "obeng");
}

TEST(RaycastAim, ReachIsJarakRaycast) {
    RayWorld w;
    auto& pc = w.target("Komputer", 7, {0.0f, 1.0f, -4.0f});  // front face 3.5 m away
    w.aim(pc);
    w.frames();
    EXPECT_FALSE(w.ray->interact);
    // The aim stays put and only the range changes: 4.0 now covers the 3.5 m to the face, so a new
    // range must count without a fresh landing.
    w.gv->jarakRaycast = 4.0f;  // the interaction-range skill
    w.frames();
    EXPECT_TRUE(w.ray->interact);
    EXPECT_EQ(w.line1->text, "Komputer");
}

// The bus stop goes first so the icon holds a known picture, "halte bis", which the unmatched
// "Lemari" must then leave alone.
TEST(RaycastAim, InteractObjectIconByNameIgnoringCaseElseUnchanged) {
    RayWorld w;
    auto& halte = w.target("HALTE BIS", 7, {-1.5f, 1.0f, -2.0f});
    auto& lemari = w.target("Lemari", 7, {1.5f, 1.0f, -2.0f});
    w.aim(halte);
    w.frames();
    EXPECT_EQ(w.icon->sprite, "halte bis");
    EXPECT_TRUE(w.buttonInteract->activeSelf());
    w.aim(lemari);
    w.frames();
    EXPECT_EQ(w.icon->sprite, "halte bis") << "no picture of that name: the icon stays";
    EXPECT_EQ(w.line1->text, "Lemari");
}

TEST(RaycastAim, CharacterShowsTalkIconAndHidesPickup) {
    RayWorld w;
    auto& bela = w.target("Bela", 9);
    // Switched on beforehand so that finding it off proves the character hid it.
    w.buttonPickup->setActive(true);
    w.aim(bela);
    w.frames();
    EXPECT_EQ(w.icon->sprite, "bicara");
    EXPECT_EQ(w.line1->text, "Bela");
    EXPECT_TRUE(w.buttonInteract->activeSelf());
    EXPECT_FALSE(w.buttonPickup->activeSelf());
    EXPECT_TRUE(w.outlined(bela));
}

struct Pickup : ::testing::Test {
    RayWorld w;
    // Declared after w because its initialiser calls into w, and members are built in declaration
    // order.
    Stub& pickup = w.manager("PickupItem");
    void SetUp() override { w.ray->pickupItem = &pickup; }
};

// Unlike the next test's radio, this target gets no item data, so its name goes on the first line.
TEST_F(Pickup, ToolShowsItsNameAndRaycastingFollowsTheAim) {
    auto& sapu = w.target("Sapu", 8);
    w.aim(sapu);
    w.frames();
    EXPECT_TRUE(pickup.raycasting);
    EXPECT_EQ(w.line1->text, "Sapu");
    EXPECT_TRUE(w.buttonPickup->activeSelf());
    EXPECT_FALSE(w.buttonInteract->activeSelf());
    w.press("F");
    EXPECT_EQ(w.calls, Calls{"PickupItem.Pickup Sapu"});
    EXPECT_TRUE(w.buttonInteract->activeSelf()) << "shown after a pickup";
    w.aimAway();
    w.frames();
    EXPECT_FALSE(pickup.raycasting);
}

TEST_F(Pickup, ItemIsPickedUpWithFAndUsedWithEOnlyWithALeftHandTool) {
    auto& radio = w.target("Radio", 8);
    w.item(radio).kotor = true;
    w.aim(radio);
    w.frames();
    EXPECT_EQ(w.line1->text, "") << "the item card shows instead";
    EXPECT_FALSE(w.buttonInteract->activeSelf()) << "no left-hand tool";

    w.gv->tool = {false, false, true, false};  // the sponge
    // The button is refreshed by a frame, not by setting the flag.
    w.frames();
    EXPECT_TRUE(w.buttonInteract->activeSelf());
    w.press("F");
    EXPECT_EQ(w.calls, Calls{"PickupItem.Pickup Radio"}) << "F picks up, never uses";
    w.press("E");
    // The log was not cleared, so the F entry still leads and E adds exactly one more.
    EXPECT_EQ(w.calls, (Calls{"PickupItem.Pickup Radio", "BersihinBarang.Setup Radio"}));

    // The first flag replaces the third: having some tool chosen is not enough for the use button.
    w.gv->tool = {true, false, false, false};
    w.frames();
    EXPECT_FALSE(w.buttonInteract->activeSelf());
}

TEST_F(Pickup, ItemWithoutCatalogueEntryIsOnlyPickedUp) {
    auto& kosong = w.target("Barang", 8);
    // Same dirt and same sponge as the radio; the absent catalogue entry is what must keep E from
    // starting the cleaning.
    w.item(kosong, false).kotor = true;
    w.gv->tool = {false, false, true, false};
    w.aim(kosong);
    w.press("E");
    EXPECT_FALSE(eng::devlog().contains("BersihinBarang"));
    EXPECT_EQ(w.line1->text, "");
    EXPECT_TRUE(pickup.raycasting);
}

}  // namespace
}  // namespace lapak::test::ray
