#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ListSemuaItem.h"
#include "game/shop/ProdukLangsungBeli.h"

namespace lapak::test {
namespace {

struct Kios {
    Town t;
    std::vector<ProdukLangsungBeli*> produk = t.s.findObjectsOfType<ProdukLangsungBeli>(true);
    // An everyday product (the robot, also sold here, drives off on its own once down).
    ProdukLangsungBeli& first() {
        for (ProdukLangsungBeli* p : produk)
            if (p->object().name == "Kipas Angin") return *p;
        return *produk.at(0);
    }
    std::vector<ItemPrefab*> bought(const ProdukLangsungBeli& p) {
        std::vector<ItemPrefab*> out;
        for (ItemPrefab* i : t.s.findObjectsOfType<ItemPrefab>(true))
            if (i->object().name == p.prefab.id + "(Clone)" && !i->object().destroyPending()) out.push_back(i);
        return out;
    }
};

// The shelf sells at least six catalogue items, each at its catalogue price, named as it.
TEST(BuyNow, TheShelfSellsSixOrMoreCatalogueItemsAtTheirPrice) {
    Kios k;
    ASSERT_GE(k.produk.size(), 7u);
    EXPECT_TRUE(std::any_of(k.produk.begin(), k.produk.end(), [](ProdukLangsungBeli* p) { return p->object().name == "Robot Clener"; }));
    for (ProdukLangsungBeli* p : k.produk) {
        ASSERT_NE(p->entry(), nullptr) << p->object().name;
        EXPECT_EQ(p->entry()->namaItem, p->object().name);
        EXPECT_FLOAT_EQ(p->harga, p->entry()->harga) << p->object().name;
        EXPECT_EQ(p->prefab.id, p->entry()->prefab.id);
        EXPECT_EQ(p->object().layer, 10);
    }
}

// Exactly the price: bought, the wallet at 0, counted in the day's expenses; the item, whole and
// clean with its entry and price, falls from tempatSpawn onto the counter to be picked up.
TEST(BuyNow, ExactlyThePriceBuysItAndLeavesNothing) {
    Kios k;
    ProdukLangsungBeli& p = k.first();
    k.t.gv->uangPemain = p.harga;
    const float spent = k.t.gv->pengeluaranHarian;
    k.t.s.audio().clearEvents();
    p.Beli();
    EXPECT_FLOAT_EQ(k.t.gv->uangPemain, 0.0f);
    EXPECT_FLOAT_EQ(k.t.gv->pengeluaranHarian, spent + p.harga);
    const auto shots = k.t.oneShots();
    EXPECT_NE(std::find(shots.begin(), shots.end(), "uang"), shots.end());
    k.t.s.step();
    auto items = k.bought(p);
    ASSERT_EQ(items.size(), 1u);
    ItemPrefab& item = *items[0];
    EXPECT_EQ(item.items.get(), p.entry());
    EXPECT_FLOAT_EQ(item.price, p.harga);
    EXPECT_FALSE(item.kotor);
    EXPECT_FALSE(item.rusak);
    const glm::vec3 from = p.tempatSpawn->transform.position();
    EXPECT_LT(glm::distance(item.transform().position(), from), 0.05f);
    ASSERT_NE(item.object().get<eng::Rigidbody>(), nullptr);
    EXPECT_FALSE(item.object().get<eng::Rigidbody>()->isKinematic);
    k.t.seconds(2.0);
    EXPECT_LT(item.transform().position().y, from.y - 0.2f);  // it fell
    EXPECT_GT(item.transform().position().y, 0.5f);           // onto the counter
    EXPECT_EQ(item.object().layer, 8);                        // a pickup object
}

// Short by a little: nothing bought, "uang kurang", the wallet as it was.
TEST(BuyNow, LessThanThePriceBuysNothingAndSaysSo) {
    Kios k;
    ProdukLangsungBeli& p = k.first();
    k.t.gv->uangPemain = p.harga - 0.5f;
    p.Beli();
    k.t.s.step();
    EXPECT_TRUE(k.bought(p).empty());
    EXPECT_FLOAT_EQ(k.t.gv->uangPemain, p.harga - 0.5f);
    const auto e = k.t.entries();
    EXPECT_NE(std::find(e.begin(), e.end(), kPesanUangKurang), e.end());
}

// The price is the one taken at start: a later change of the catalogue (the market news) shows
// only when the product starts again.
TEST(BuyNow, ThePriceIsTakenAtStartAndDoesNotFollowTheMarket) {
    Kios k;
    ProdukLangsungBeli& p = k.first();
    const float was = p.harga;
    p.entry()->harga = was * 2.0f;
    EXPECT_FLOAT_EQ(p.harga, was);
    k.t.gv->uangPemain = was;
    p.Beli();
    EXPECT_FLOAT_EQ(k.t.gv->uangPemain, 0.0f);
    p.onStart();
    EXPECT_FLOAT_EQ(p.harga, was * 2.0f);
}

}  // namespace
}  // namespace lapak::test
