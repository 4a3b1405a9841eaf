/*
 * Checks the item card by itself, in the small item scene and without an aiming ray. The fixture
 * wires the card by hand, and the tests call Setup and Hide directly. Setup fills the card only
 * while it is hidden, so a test that shows a second item has to call Hide in between.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "ItemPrefabFixture.h"
#include "engine/ui/Widgets.h"
#include "game/items/KeteranganItem.h"

namespace lapak::test {
namespace {

struct ItemCard : ::testing::Test, ItemScene {
    KeteranganItem* card = nullptr;
    ItemCard() {
        auto& o = s.create("KeteranganItem");
        card = &o.add<KeteranganItem>();
        auto& ui = s.create("UiItem", &o);
        // Starts hidden, as Setup needs; a card that is already up would not be filled.
        ui.setActive(false);
        card->uiItem = &ui;
        card->textRarity = &s.create("Rarity", &ui).add<eng::Text>();
        card->textNamaItem = &s.create("Nama", &ui).add<eng::Text>();
        card->textKondisi = &s.create("Kondisi", &ui).add<eng::Text>();
        card->textHargaPasar = &s.create("Harga", &ui).add<eng::Text>();
        card->imageItem = &s.create("Gambar", &ui).add<eng::Image>();
        s.flushCreated();
        s.step();
    }
};

TEST_F(ItemCard, FillsRarityNamePriceAndConditionAsItComesUp) {
    radio->itemRarity = ItemRarity::Rare;
    ItemPrefab& r = found(*radio);
    // Changed after the item took its price, so 220 on the card must come from the item and not
    // from the entry.
    radio->harga = 9999.0f;  // today's market price is not what the card shows
    card->Setup(&r);
    EXPECT_TRUE(card->uiItem->activeSelf());
    EXPECT_EQ(card->textRarity->text, "Rare");
    EXPECT_EQ(card->textRarity->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(card->textNamaItem->text, "Radio Antik");
    EXPECT_EQ(card->textHargaPasar->text, "Harga: <#00B400>220 Rz");
    EXPECT_EQ(card->textKondisi->text, "Kondisi: <#22A7E0>rusak");
    // The card grows from nothing to full size, so its scale is still zero right after Setup.
    EXPECT_EQ(card->uiItem->transform.localScale.x, 0.0f);
    s.runSeconds(0.6);
    EXPECT_FLOAT_EQ(card->uiItem->transform.localScale.x, 1.0f);
}

TEST_F(ItemCard, ConditionWordsAndTags) {
    ItemPrefab& c = found(*ceret);
    const struct {
        bool rusak, kotor;
        const char* text;
    } cases[] = {
        {false, true, "Kondisi: <#8DCB37>kotor"},
        {true, false, "Kondisi: <#22A7E0>rusak"},
        {true, true, "Kondisi: <#22A7E0>rusak"},
        {false, false, "Kondisi: <#000000>normal"},
    };
    for (const auto& k : cases) {
        c.rusak = k.rusak;
        c.kotor = k.kotor;
        // Has nothing to do on the first pass, but later passes would keep the old text without
        // it.
        card->Hide();
        card->Setup(&c);
        EXPECT_EQ(card->textKondisi->text, k.text);
    }
}

// The second Setup is ignored, even for a different item.
TEST_F(ItemCard, StaysAsItWasWhileShowingUntilHidden) {
    ItemPrefab& c = found(*ceret);
    ItemPrefab& r = found(*radio);
    card->Setup(&c);
    card->Setup(&r);
    EXPECT_EQ(card->textNamaItem->text, "Ceret Seng");
    card->Hide();
    EXPECT_FALSE(card->uiItem->activeSelf());
    card->Setup(&r);
    EXPECT_EQ(card->textNamaItem->text, "Radio Antik");
}

TEST_F(ItemCard, ShowsTheEntrysPictureAndHidesThePlainSquareWithoutOne) {
    ceret->gambar = "Icon Ceret Seng";
    ItemPrefab& c = found(*ceret);
    ItemPrefab& r = found(*radio);  // no picture
    card->Setup(&r);
    EXPECT_FALSE(card->imageItem->object().activeSelf());
    card->Hide();
    card->Setup(&c);
    EXPECT_EQ(card->imageItem->sprite, "Icon Ceret Seng");
    EXPECT_TRUE(card->imageItem->object().activeSelf());
    card->Hide();
    // Going back to the item without a picture shows that the earlier sprite is cleared and not
    // left over.
    card->Setup(&r);
    EXPECT_EQ(card->imageItem->sprite, "");
    EXPECT_FALSE(card->imageItem->object().activeSelf());
}

TEST_F(ItemCard, ItemWithoutEntryShowsNothing) {
    // Placed but not set up, so its entry is still empty. Setup must turn it away just as it does
    // a null item.
    ItemPrefab& waiting = place(*ceret);
    card->Setup(&waiting);
    card->Setup(nullptr);
    EXPECT_FALSE(card->uiItem->activeSelf());
}

TEST_F(ItemCard, RarityColours) {
    const struct {
        int rarity;
        glm::vec4 color;
    } cases[] = {
        {0, {0.5f, 0.5f, 0.5f, 1}}, {1, {0, 1, 0, 1}}, {2, {0, 0, 1, 1}},
        {3, {1, 0, 1, 1}},          {4, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
        {7, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},  // unknown: unchanged
    };
    for (const auto& k : cases) {
        card->ChangeTextColor(static_cast<ItemRarity>(k.rarity));
        EXPECT_EQ(card->textRarity->color, k.color) << k.rarity;
    }
}

}  // namespace
}  // namespace lapak::test
