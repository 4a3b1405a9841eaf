/*
 * Pins down how one fill takes entries from a catalogue: a rarity is rolled from the weights, an
 * entry of it is picked by index, and the entry leaves that CatalogueDraw's pool. The caller
 * decides what a used-up rarity gives: null for Kardus and Sampah, a Common for Gudang.
 * DrawGudangItems builds a whole lot on this. Tests that need a certain entry queue random values
 * in the order they are consumed, roll before index.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"

namespace lapak::test {
namespace {

using R = ItemRarity;

// Slot 0 is Common, 2 Rare and 4 Legendary. With a single nonzero weight the roll's value makes no
// difference, so tests may leave it unqueued.
const RarityChances kOnlyLegendary = RarityMap({0, 0, 0, 0, 1});
const RarityChances kOnlyCommon = RarityMap({1, 0, 0, 0, 0});
const RarityChances kOnlyRare = RarityMap({0, 0, 1, 0, 0});

struct Draw : ::testing::Test, Catalogue {};

TEST_F(Draw, OneFillPlacesAnEntryAtMostOnce) {
    item("Ceret", R::Common);
    item("Gramofon", R::Legendary);
    for (DrawCaller caller : {DrawCaller::Kardus, DrawCaller::Sampah}) {
        // Otherwise the line logged for Kardus would satisfy the check for Sampah.
        eng::devlog().clear();
        CatalogueDraw draw(s, *list, caller);
        EXPECT_EQ(names(draw.pool()), (std::vector<std::string>{"Ceret", "Gramofon"}));
        EXPECT_EQ(draw.next(kOnlyLegendary)->namaItem, "Gramofon");
        EXPECT_EQ(draw.next(kOnlyLegendary), nullptr) << "the second roll finds no Legendary left";
        EXPECT_TRUE(logged("Tidak ada item dengan kelangkaan Legendary yang dapat di-spawn"));
        EXPECT_FALSE(logged("memilih item Common"));
        // Ceret is still there, so a null from next does not by itself mean the fill is over.
        EXPECT_FALSE(draw.exhausted());
        EXPECT_EQ(names(draw.pool()), std::vector<std::string>{"Ceret"});
    }
    // A new fill starts from the whole catalogue again.
    EXPECT_EQ(CatalogueDraw(s, *list, DrawCaller::Kardus).next(kOnlyLegendary)->namaItem, "Gramofon");
}

TEST_F(Draw, PicksUniformlyAmongTheRolledRarityInPoolOrder) {
    item("A", R::Rare);
    item("Ceret", R::Common);
    item("B", R::Rare);
    item("C", R::Rare);
    CatalogueDraw draw(s, *list, DrawCaller::Kardus);
    s.random().queue(0.3);  // the roll
    s.random().queue(1);    // index 1 of A, B, C
    EXPECT_EQ(draw.next(kOnlyRare)->namaItem, "B");
    s.random().queue(0.3);
    s.random().queue(1);  // index 1 of A, C
    EXPECT_EQ(draw.next(kOnlyRare)->namaItem, "C");
    // Ceret leads though A was added first: the pool is ordered by rarity, then by insertion.
    EXPECT_EQ(names(draw.pool()), (std::vector<std::string>{"Ceret", "A"}));
}

TEST_F(Draw, EmptyPoolEndsTheFill) {
    item("Ceret", R::Common);
    CatalogueDraw draw(s, *list, DrawCaller::Kardus);
    ASSERT_NE(draw.next(kOnlyCommon), nullptr);
    EXPECT_EQ(draw.next(kOnlyCommon), nullptr);
    EXPECT_TRUE(draw.exhausted());
    EXPECT_TRUE(logged("Tidak ada lagi item yang dapat di-spawn"));
}

TEST_F(Draw, EntryWithoutTemplateIsSkippedNamingItsIndexAndStaysInThePool) {
    item("A", R::Common);
    item("Tanpa Model", R::Common, false);
    CatalogueDraw draw(s, *list, DrawCaller::Sampah);
    s.random().queue(0.0);
    s.random().queue(1);
    EXPECT_EQ(draw.next(kOnlyCommon), nullptr);
    EXPECT_TRUE(logged("index 1"));
    // A skipped entry can be picked again, so filling a lot has to cope with repeated misses.
    EXPECT_EQ(draw.pool().size(), 2u);
}

TEST_F(Draw, WarehouseFallsBackOnTheWholeCommonList) {
    item("Ceret", R::Common);
    item("Vas", R::Common);
    CatalogueDraw draw(s, *list, DrawCaller::Gudang);
    s.random().queue(0.5);
    s.random().queue(0);
    EXPECT_EQ(draw.next(kOnlyRare)->namaItem, "Ceret");
    EXPECT_TRUE(logged("Tidak ada item dengan kelangkaan Rare yang dapat di-spawn, memilih item Common."));
    EXPECT_EQ(names(draw.pool()), std::vector<std::string>{"Vas"});
    // Index 0 of the pool would now be Vas, while index 0 of itemsCommon is still Ceret.
    s.random().queue(0.5);
    s.random().queue(0);
    EXPECT_EQ(draw.next(kOnlyRare)->namaItem, "Ceret") << "the fallback takes itemsCommon, not the pool";
    EXPECT_EQ(names(draw.pool()), std::vector<std::string>{"Vas"});
}

struct Lot : Draw {
    std::vector<std::string> placed;
    int positions = 0;
    // The returned pointers outlive the local draw because the entries belong to the scene.
    std::vector<Items*> fill(int count, const RarityChances& chances) {
        CatalogueDraw draw(s, *list, DrawCaller::Gudang);
        return DrawGudangItems(
            draw, count, chances, [this] { ++positions; }, [this](Items& e) { placed.push_back(e.namaItem); });
    }
};

TEST_F(Lot, FillsUpWithCommonsOnceThePoolRunsDry) {
    item("Ceret", R::Common);
    item("Gramofon", R::Legendary);
    // Turn one takes Gramofon. Turn two falls back on Ceret, which empties the pool. Turn three
    // finds it empty, and the two places left get Ceret from the whole Common list.
    const auto got = fill(4, kOnlyLegendary);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(placed.size(), 4u);
    EXPECT_EQ(got[0]->namaItem, "Gramofon");
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i]->namaItem, "Ceret") << i;
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "Gramofon"), 1);
    EXPECT_EQ(positions, 4) << "a position for every item placed, the empty pool's turn draws none";
}

TEST_F(Lot, StopsWhenNoCommonCanEverBePlaced) {
    item("Tanpa Model", R::Common, false);
    item("Gramofon", R::Legendary);
    // The entry without template stays in the pool, so an empty pool cannot end this fill; it has
    // to return short instead of looping.
    const auto got = fill(3, kOnlyLegendary);
    EXPECT_EQ(names(got), std::vector<std::string>{"Gramofon"});
    EXPECT_TRUE(logged("lot berisi 1 dari 3 item"));
}

TEST_F(Lot, FillUpRetriesPastAnEntryWithoutTemplate) {
    item("Tanpa Model", R::Common, false);
    item("Ceret", R::Common);
    for (double v : {0.0, 1.0,    // first draw: Common, Ceret
                     0.0, 0.0,    // second draw: Common, the entry without template
                     0.0, 1.0})  // fill-up: the entry without template again, then Ceret
        s.random().queue(v);
    EXPECT_EQ(names(fill(2, kOnlyCommon)), (std::vector<std::string>{"Ceret", "Ceret"}));
    EXPECT_TRUE(logged("index 0"));
    // All six values are used: each draw takes a roll and an index, each fill-up try an index
    // alone.
    EXPECT_EQ(s.random().queued(), 0u);
}

TEST(SemuaItem, ListsCommonFirstAndKeepsTheFirstInstance) {
    Catalogue c;
    c.item("Gramofon", R::Legendary);
    c.item("Ceret", R::Common);
    c.item("Radio", R::Rare);
    c.item("Vas", R::Common);
    auto& first = c.s.create("ListSemuaItem").add<ListSemuaItem>();
    first.itemList = c.list;
    auto& second = c.s.create("ListSemuaItem 2").add<ListSemuaItem>();
    second.itemList = c.list;
    c.s.flushCreated();
    c.s.step();
    EXPECT_EQ(ListSemuaItem::Instance, &first);
    std::vector<Items*> flat;
    for (std::size_t i = 0; i < first.semuaItem.size(); ++i) flat.push_back(first.semuaItem[i]);
    // Within one rarity the catalogue's order holds: Ceret was added before Vas.
    EXPECT_EQ(Catalogue::names(flat), (std::vector<std::string>{"Ceret", "Vas", "Radio", "Gramofon"}));
    // The duplicate's whole object goes, not just its component.
    EXPECT_EQ(c.s.findByName("ListSemuaItem 2"), nullptr);
}

}  // namespace
}  // namespace lapak::test
