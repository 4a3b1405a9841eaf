/*
 * Checks how the item catalogue is read from JSON and how it reaches the town scene. The loader
 * tests each fill a fresh Catalogue through loadItemList, then compare three results: the returned
 * count, the entries in the lists and the lines in the shared developer log. Damaged files must
 * fall back to the built-in list, while single bad entries only cost themselves. The last test
 * builds a whole town and checks the order of the flat list that scripts see.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../core/TownFixture.h"
#include "CatalogueFixture.h"
#include "content/DataDir.h"
#include "engine/TextCase.h"

namespace lapak::test {
namespace {

std::string writeFixture(const std::string& name, const std::string& body) {
    const std::string path = ::testing::TempDir() + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller hands the path to the loader.
    std::ofstream(path) << body;
    return path;
}

// Looks for a log line that starts with the level. rfind with position 0 can match only at the
// very start, so the word "error" inside a warning's text does not count.
bool hasLevel(const char* level) {
    for (auto& l : eng::devlog().lines())
        if (l.rfind(level, 0) == 0) return true;
    return false;
}

TEST(ItemCatalogue, ShippedFileLoadsCleanlyWithPricesInTheirBands) {
    Catalogue c;
    const int loaded = loadItemList(*c.list, dataDir() + "/items.json");
    // The streamed part runs only when the check fails, so front() is not reached on an empty log.
    EXPECT_TRUE(eng::devlog().lines().empty()) << eng::devlog().lines().front();
    EXPECT_GE(loaded, 40);
    // Lowest and highest price for each rarity number, both ends included. Neighbouring bands
    // share their edge: a price of 40 passes for rarity 0 and for rarity 1.
    const float bands[kRarityCount][2] = {{10, 40}, {40, 120}, {120, 400}, {400, 1200}, {1200, 5000}};
    // Indexed by the category's number, so it must grow if a category is added.
    int perCategory[2] = {};
    std::set<std::string> names;
    for (int r = 0; r < kRarityCount; ++r) {
        const auto& l = c.list->list(static_cast<ItemRarity>(r));
        EXPECT_GE(l.size(), 3u) << rarityName(static_cast<ItemRarity>(r));
        for (std::size_t i = 0; i < l.size(); ++i) {
            const Items& it = *l[i];
            EXPECT_EQ(static_cast<int>(it.itemRarity), r) << it.namaItem;
            EXPECT_GE(it.harga, bands[r][0]) << it.namaItem;
            EXPECT_LE(it.harga, bands[r][1]) << it.namaItem;
            EXPECT_EQ(it.prefab.id, "Item " + it.namaItem);
            ++perCategory[static_cast<int>(it.itemCategory)];
            // The set lives outside the rarity loop and holds upper-case names, so "Radio" and
            // "RADIO" clash even when they sit in different rarities.
            EXPECT_TRUE(names.insert(eng::upperCase(it.namaItem)).second) << it.namaItem;
        }
    }
    EXPECT_GE(perCategory[0], 10);
    EXPECT_GE(perCategory[1], 10);
}

// Each case must return 0, log an error that names the path, and leave the built-in entries in
// place. The last body is valid JSON, but its one entry has only a name, so a file with no usable
// entry counts as bad too.
TEST(ItemCatalogue, BadFilesAreAnErrorAndTheBuiltInListStands) {
    struct Case {
        const char* name;
        const char* body;  // nullptr: no file at all
    } cases[] = {
        {"items-hilang.json", nullptr},
        {"items-terpotong.json", R"({"items": [{"namaItem": "Radio", "harga": 20, "itemRar)"},
        {"items-rusak.json", "\x01\x02{ bukan json"},
        {"items-tanpa-daftar.json", R"({"barang": []})"},
        {"items-kosong.json", R"({"items": [{"namaItem": "Radio"}]})"},
    };
    // The built-in list is the shipped file, built in: the same entries in the same order.
    Catalogue shipped;
    loadItemList(*shipped.list, dataDir() + "/items.json");
    // Joins name and price into one string, such as "Radio 220.000000", so a single vector
    // comparison covers names, prices and order.
    const auto namesOf = [](const ItemList& l) {
        std::vector<std::string> out;
        for (const Items* it : l.all()) out.push_back(it->namaItem + " " + std::to_string(it->harga));
        return out;
    };
    for (const Case& k : cases) {
        // A new catalogue for each case, so entries left by one case cannot make the next one
        // pass.
        Catalogue c;
        const std::string path = k.body ? writeFixture(k.name, k.body) : ::testing::TempDir() + "/" + k.name;
        EXPECT_EQ(loadItemList(*c.list, path), 0) << k.name;
        EXPECT_TRUE(hasLevel("error")) << k.name;
        EXPECT_TRUE(eng::devlog().contains(path)) << k.name;
        EXPECT_EQ(namesOf(*c.list), namesOf(*shipped.list)) << k.name;
    }
}

TEST(ItemCatalogue, BadEntriesAreLeftOutWithAWarning) {
    Catalogue c;
    // Messages number the entries from 1, counting those that are left out. Kept are 1, 2, 5, 8
    // and 11, which makes the 5 expected below. Names clash regardless of case (3), but rarity
    // words must match exactly (4), and a price in quotes counts as no price (7). A price of 1e300
    // drops its entry (10), while 2000000 is only lowered to the maximum (11).
    const std::string path = writeFixture("items-campur.json", R"({"katalog": 1, "items": [
        {"namaItem": "Ceret", "harga": 15, "itemRarity": "Common", "itemCategory": "Biasa"},
        {"namaItem": "Radio", "harga": 220, "itemRarity": "Rare", "itemCategory": "Elektronik", "gambar": "radio"},
        {"namaItem": "CERET", "harga": 20, "itemRarity": "Common", "itemCategory": "Biasa"},
        {"namaItem": "Vas", "harga": 50, "itemRarity": "rare", "itemCategory": "Biasa"},
        {"namaItem": "Lampu", "harga": -5, "itemRarity": "Common", "itemCategory": "Elektronik"},
        {"namaItem": "Kipas", "harga": 60, "itemRarity": "Uncommon", "itemCategory": "Mesin"},
        {"namaItem": "Gitar", "harga": "300", "itemRarity": "Rare", "itemCategory": "Biasa"},
        {"namaItem": "Biola", "harga": 750, "itemRarity": "Epic", "itemCategory": "Biasa", "hargaa": 1},
        "Keris",
        {"namaItem": "Guci", "harga": 1e300, "itemRarity": "Epic", "itemCategory": "Biasa"},
        {"namaItem": "Lukisan", "harga": 2000000, "itemRarity": "Epic", "itemCategory": "Biasa"}
    ]})");
    // Unknown keys and clamped prices keep their entry; the others are left out.
    EXPECT_EQ(loadItemList(*c.list, path), 5);
    // Skipped entries are no error as long as others in the file can be used; the built-in list is
    // not brought in.
    EXPECT_FALSE(hasLevel("error"));
    // ASSERT rather than EXPECT, because the next line indexes the second element: Ceret, then
    // Lampu with its price raised from -5 to 0.
    ASSERT_EQ(c.list->itemsCommon.size(), 2u);
    EXPECT_EQ(c.list->itemsCommon[1]->harga, 0.0f);
    ASSERT_EQ(c.list->itemsEpic.size(), 2u);
    EXPECT_EQ(c.list->itemsEpic[1]->harga, 1000000.0f);
    ASSERT_EQ(c.list->itemsRare.size(), 1u);
    EXPECT_EQ(c.list->itemsRare[0]->gambar, "radio");
    EXPECT_EQ(c.list->itemsRare[0]->itemCategory, ItemCategory::Elektronik);
    for (const char* why : {"item 3: \"CERET\" is named twice", "item 4: \"itemRarity\"",
                            "item 5 \"harga\" -5 is below its minimum 0; 0 is used", "item 6: \"itemCategory\"",
                            "item 7: no \"harga\"", "item 8: unknown key \"hargaa\"; ignored", "item 9: not an object",
                            "item 10: \"harga\" is not a price that fits; left out",
                            "item 11 \"harga\" 2000000 is above its maximum 1000000", "no Legendary item",
                            "items-campur.json: unknown key \"katalog\"; ignored"})
        EXPECT_TRUE(eng::devlog().contains(why)) << why;
}

// The names differ by their number and each entry is valid, so the bound alone explains the count
// of 2000 out of 2500.
TEST(ItemCatalogue, AHugeFileIsReadUpToItsBound) {
    Catalogue c;
    std::string body = R"({"items": [)";
    for (int i = 0; i < 2500; ++i)
        body += std::string(i ? "," : "") + R"({"namaItem": "Barang )" + std::to_string(i) +
                R"(", "harga": 15, "itemRarity": "Common", "itemCategory": "Biasa"})";
    const std::string path = writeFixture("items-banyak.json", body + "]}");
    EXPECT_EQ(loadItemList(*c.list, path), 2000);
    EXPECT_TRUE(eng::devlog().contains("2500 items; only the first 2000 are read"));
}

TEST(ItemCatalogue, TownSceneCarriesTheCatalogueForScripts) {
    Town t;
    ASSERT_NE(ListSemuaItem::Instance, nullptr);
    const auto& flat = ListSemuaItem::Instance->semuaItem;
    ASSERT_GE(flat.size(), 40u);
    EXPECT_EQ(flat[0]->itemRarity, ItemRarity::Common);
    // The catalogue's entries, Legendary last, then the goods no lot holds.
    const std::size_t extra = ListSemuaItem::Instance->tambahan.size();
    // Guards the unsigned subtraction below, which would wrap round if the extra goods made up the
    // whole list.
    ASSERT_LT(extra, flat.size());
    // With 50 entries of which 3 are extra, this reads index 46, and the loop then compares
    // indexes 47 to 49 with tambahan.
    EXPECT_EQ(flat[flat.size() - 1 - extra]->itemRarity, ItemRarity::Legendary);
    for (std::size_t i = 0; i < extra; ++i) EXPECT_EQ(flat[flat.size() - extra + i], ListSemuaItem::Instance->tambahan[i]);
    EXPECT_EQ(&t.one<ItemList>(), ListSemuaItem::Instance->itemList.get());
    EXPECT_FALSE(eng::devlog().contains("items.json"));
}

}  // namespace
}  // namespace lapak::test
