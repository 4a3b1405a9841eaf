// Display stands in the real town: seating, swapping, the buyer's claim, sale, theft, load.
#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "game/shop/ShopFixture.h"

namespace lapak {
namespace {

using test::Shop;

// Runs the stands of a full shop through their life: filling from a slot or directly, swapping, a
// buyer's claim, sale, theft and loading. Each test builds its own Shop, so no stand state carries
// over, and moves time on by hand to see what happens over time, such as the bob, the fall or the
// late removal of a sold item. An item counts as seated here when it is an active child of the
// stand with its box collider off and its body kinematic; the tests for filling, swapping and
// loading share that check.
bool seatedOn(const eng::SceneObject& item, const DisplayBarang& d) {
    const auto* box = item.get<eng::BoxCollider>();
    const auto* body = item.get<eng::Rigidbody>();
    return item.parent() == &d.object() && item.activeInHierarchy() && box && !box->enabled() && body &&
           body->isKinematic;
}

TEST(DisplayBarang, TheShopHasThreeStandsOutAndTheExtrasHidden) {
    Shop t;
    ASSERT_EQ(t.stands.size(), 8u);
    // Indices 0 to 2 are active and 3 to 7 are not, which is why a later test can use stand 5 as a
    // hidden one.
    for (std::size_t i = 0; i < t.stands.size(); ++i) {
        ASSERT_NE(t.stands[i], nullptr);
        EXPECT_EQ(t.stands[i]->object().activeInHierarchy(), i < 3) << i;
        EXPECT_EQ(t.stands[i]->object().name, "Display Barang");
    }
}

TEST(DisplayBarang, AnItemFromTheHotbarSitsOnTopAtTheCataloguePriceAndBobs) {
    Shop t;
    Items& e = t.entry(0);
    eng::SceneObject& item = t.inHotbar(e);
    DisplayBarang& d = *t.stands[0];
    // The panel must be opened on this stand first: the slot call below passes only a slot number,
    // so the stand comes from the open panel.
    d.Interact();
    ASSERT_TRUE(t.panelOpen());
    t.ui->SetBarangDariHotbar(0);
    EXPECT_EQ(t.one<Hotbar>().slotObject(0), nullptr);
    EXPECT_TRUE(seatedOn(item, d));
    EXPECT_EQ(d.barangDisplay.get(), &item);
    EXPECT_EQ(d.namaBarang, e.namaItem);
    EXPECT_FLOAT_EQ(d.hargaBarang, e.harga);
    EXPECT_FLOAT_EQ(d.batasHarga, e.harga);
    // The panel came back for the same stand with the new item and an empty price.
    EXPECT_TRUE(t.panelOpen());
    EXPECT_EQ(t.ui->inputFieldNamaBarang->text(), e.namaItem);
    EXPECT_EQ(t.ui->inputFieldHarga->text(), "");
    EXPECT_NEAR(item.transform.localPosition.y, 0.5f, 1e-4f);
    // The bob takes 2 s from 0.5 up to 0.55 and 2 s back, so 4 s in all. The last check, 5 s after
    // seating, falls in the middle of the second rise.
    t.seconds(2.0);
    EXPECT_NEAR(item.transform.localPosition.y, 0.55f, 0.005f);
    t.seconds(2.0);
    EXPECT_NEAR(item.transform.localPosition.y, 0.5f, 0.005f);
    t.seconds(1.0);
    EXPECT_GT(item.transform.localPosition.y, 0.51f);  // and up again
}

TEST(DisplayBarang, ASecondItemDropsTheFirstToTheFloorAsALooseItem) {
    Shop t;
    DisplayBarang& d = *t.stands[1];
    eng::SceneObject& first = t.item(t.entry(0));
    eng::SceneObject& second = t.item(t.entry(1));
    ASSERT_TRUE(d.SetBarang(first));
    t.seconds(1.0);
    const float heightOnStand = first.transform.position().y;
    ASSERT_TRUE(d.SetBarang(second));
    EXPECT_TRUE(seatedOn(second, d));
    EXPECT_FLOAT_EQ(d.hargaBarang, t.entry(1).harga);
    EXPECT_EQ(d.namaBarang, t.entry(1).namaItem);
    // Loose again: its own box back, a body that falls, no bob.
    EXPECT_EQ(first.parent(), nullptr);
    ASSERT_NE(first.get<eng::BoxCollider>(), nullptr);
    EXPECT_TRUE(first.get<eng::BoxCollider>()->enabled());
    EXPECT_FALSE(first.get<eng::Rigidbody>()->isKinematic);
    // A bob tween still running on the dropped item would go on moving it against the fall.
    EXPECT_EQ(t.s.tweens().countFor(&first), 0);
    t.seconds(2.0);
    // The 0.3 margin is far more than the bob's 0.05, so only a real fall passes.
    EXPECT_LT(first.transform.position().y, heightOnStand - 0.3f);
}

TEST(DisplayBarang, AWaitingBuyerRefusesEveryChangeWithOnlyTheMessage) {
    Shop t;
    DisplayBarang& d = *t.stands[0];
    eng::SceneObject& first = t.item(t.entry(0));
    ASSERT_TRUE(d.SetBarang(first));
    // Filling the stand opened the panel. It has to be closed here, or the check that Interact
    // opens nothing would fail.
    t.one<PlatformManager>().TutupUi();
    ASSERT_TRUE(d.Klaim());
    d.Sampai();
    d.Interact();
    EXPECT_FALSE(t.panelOpen());
    EXPECT_EQ(t.sent(), std::vector<std::string>{kPesanAdaPembeli});
    eng::SceneObject& other = t.item(t.entry(1));
    // The refused item is neither seated nor reparented, so it stays with the caller.
    EXPECT_FALSE(d.SetBarang(other));
    EXPECT_EQ(d.barangDisplay.get(), &first);
    EXPECT_EQ(other.parent(), nullptr);
}

TEST(DisplayBarang, BuyersFindTheFirstFreeFilledStandAndNeverShareOne) {
    Shop t;
    EXPECT_EQ(DisplayBarang::CariYangBebas(t.s), nullptr);
    // A hidden extra stand with an item is not in play.
    t.stands[5]->SetBarang(t.item(t.entry(0)));
    // Stand 2 is filled before stand 1, yet the search returns stand 1: the order of the stands
    // decides, not the order of filling.
    t.stands[2]->SetBarang(t.item(t.entry(1)));
    t.stands[1]->SetBarang(t.item(t.entry(2)));
    EXPECT_EQ(DisplayBarang::CariYangBebas(t.s), t.stands[1]);
    // A claim succeeds once. It also takes the stand out of the search, so the next buyer gets
    // stand 2.
    ASSERT_TRUE(t.stands[1]->Klaim());
    EXPECT_FALSE(t.stands[1]->Klaim());
    EXPECT_EQ(DisplayBarang::CariYangBebas(t.s), t.stands[2]);
    ASSERT_TRUE(t.stands[2]->Klaim());
    EXPECT_EQ(DisplayBarang::CariYangBebas(t.s), nullptr);
    EXPECT_FALSE(t.stands[0]->Klaim());  // empty
    t.stands[1]->Sampai();
    EXPECT_TRUE(t.stands[1]->adaPembeli());
    // Lepas undoes both the arrival and the claim, so stand 1 is found again ahead of stand 2,
    // which is still claimed.
    t.stands[1]->Lepas();
    EXPECT_FALSE(t.stands[1]->adaPembeli());
    EXPECT_EQ(DisplayBarang::CariYangBebas(t.s), t.stands[1]);
}

TEST(DisplayBarang, ASaleClearsTheStandAtOnceAndTakesTheItemAQuarterSecondLater) {
    Shop t;
    DisplayBarang& d = *t.stands[0];
    eng::SceneObject& item = t.item(t.entry(0));
    d.SetBarang(item);
    d.Klaim();
    // The Ref turns false once the object is destroyed, so it can be tested after the removal,
    // when the plain reference may no longer be used.
    eng::Ref<eng::SceneObject> watch = &item;
    // The sale has two stages: item(), the claim, the price and the name are cleared within the
    // call, while adaBarang() stays true until the object itself goes.
    ASSERT_TRUE(d.Jual());
    EXPECT_EQ(d.item(), nullptr);
    EXPECT_FALSE(d.takkenNpc);
    EXPECT_FLOAT_EQ(d.hargaBarang, 0.0f);
    EXPECT_EQ(d.namaBarang, "");
    EXPECT_TRUE(d.adaBarang());  // still there for the 0.25 s
    EXPECT_FALSE(d.Jual());      // nothing is sold twice
    t.seconds(0.3);
    EXPECT_FALSE(watch);
    EXPECT_FALSE(d.adaBarang());
}

TEST(DisplayBarang, ATheftEmptiesTheStandAndTheCardShowsItsEmptyFaceNextTime) {
    Shop t;
    DisplayBarang& d = *t.stands[0];
    auto& thief = t.s.create("Tangan Maling");
    EXPECT_EQ(d.Dicuri(thief), nullptr);
    eng::SceneObject& item = t.item(t.entry(0));
    d.SetBarang(item);
    t.one<PlatformManager>().TutupUi();
    d.Hover();
    ASSERT_TRUE(t.card->showing());
    EXPECT_TRUE(t.card->isi->activeSelf());
    // A card that is already up is not refreshed by Hover, so it has to be hidden before it can
    // show the empty face.
    t.card->Hide();
    EXPECT_EQ(d.Dicuri(thief), &item);
    EXPECT_EQ(item.parent(), &thief);
    EXPECT_FALSE(d.adaBarang());
    EXPECT_EQ(d.item(), nullptr);
    // The item is the thief's child at once, but its local offset is only expected to reach zero
    // after the move, within 1.1 s.
    t.seconds(1.1);
    EXPECT_NEAR(glm::length(item.transform.localPosition), 0.0f, 1e-3f);
    d.Hover();
    EXPECT_FALSE(t.card->isi->activeSelf());
    EXPECT_TRUE(t.card->kosong->activeSelf());
}

TEST(DisplayBarang, AStandRestoredWithItsItemSeatsItAtTheCataloguePrice) {
    Shop t(false);
    Items& e = t.entry(3);
    eng::SceneObject* o = t.s.instantiate(e.prefab);
    o->get<ItemPrefab>()->items = &e;
    // The reference is set directly, not through SetBarang, so the seating, the price and the bob
    // checked below must all come from the stand's own start in the step.
    t.stands[2]->barangDisplay = o;
    t.stands[2]->hargaBarang = 9999.0f;  // not persisted: the load goes back to the catalogue
    t.s.step();
    EXPECT_TRUE(seatedOn(*o, *t.stands[2]));
    EXPECT_FLOAT_EQ(t.stands[2]->hargaBarang, e.harga);
    EXPECT_FLOAT_EQ(t.stands[2]->batasHarga, e.harga);
    t.seconds(2.0);
    EXPECT_NEAR(o->transform.localPosition.y, 0.55f, 0.005f);
}

TEST(KeteranganDisplay, ShowsNameAndPriceAndIsNotRefreshedWhileShowing) {
    Shop t;
    DisplayBarang& d = *t.stands[0];
    d.SetBarang(t.item(t.entry(0)));
    t.one<PlatformManager>().TutupUi();
    // Set after SetBarang, which writes the catalogue name and price over both fields.
    d.hargaBarang = 1500.0f;
    d.namaBarang = "Radio Bapak";
    d.Hover();
    EXPECT_EQ(t.card->textNamaItem->text, "Radio Bapak");
    EXPECT_EQ(t.card->textHarga->text, "1,500 Rz");
    d.namaBarang = "Lain";
    d.Hover();
    EXPECT_EQ(t.card->textNamaItem->text, "Radio Bapak");
    t.card->Hide();
    EXPECT_FALSE(t.card->showing());
}

}  // namespace
}  // namespace lapak
