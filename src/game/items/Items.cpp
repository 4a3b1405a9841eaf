/*
 * Translates rarities and categories between enumerators and their text names, and exposes a
 * catalogue entry's fields. Both directions use the same two tables, so a name that is printed can
 * also be read back.
 */
#include "game/items/Items.h"

namespace lapak {

namespace {
// Indexed by the enumerator's number, so the order must match ItemRarity; the category table below
// follows ItemCategory in the same way.
constexpr const char* kRarityNames[kRarityCount] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
constexpr const char* kCategoryNames[2] = {"Elektronik", "Biasa"};
}  // namespace

const char* rarityName(ItemRarity r) {
    // Tolerates a number cast from outside the enum: 5 gives "?" instead of reading past the
    // table.
    const int i = static_cast<int>(r);
    return i >= 0 && i < kRarityCount ? kRarityNames[i] : "?";
}

const char* categoryName(ItemCategory c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < 2 ? kCategoryNames[i] : "?";
}

std::optional<ItemRarity> rarityFromName(std::string_view name) {
    for (int i = 0; i < kRarityCount; ++i)
        if (name == kRarityNames[i]) return static_cast<ItemRarity>(i);
    return std::nullopt;
}

std::optional<ItemCategory> categoryFromName(std::string_view name) {
    for (int i = 0; i < 2; ++i)
        if (name == kCategoryNames[i]) return static_cast<ItemCategory>(i);
    return std::nullopt;
}

void Items::describe(eng::Fields& f) {
    f.value("namaItem", namaItem);
    f.value("harga", harga).range(0, 1000000);  // the catalogue file's bound
    f.value("prefab", prefab);
    f.value("gambar", gambar);
    // Stored as their numbers (saves and experience use them); written back only in range.
    f.prop<int>("itemRarity", [this] { return static_cast<int>(itemRarity); },
                [this](int v) {
                    // Writing 5 is ignored and the old rarity stays. An accepted number changes
                    // this field alone; the entry keeps its place in ItemList's lists.
                    if (v >= 0 && v < kRarityCount) itemRarity = static_cast<ItemRarity>(v);
                })
        .range(0, kRarityCount - 1);
    f.prop<int>("itemCategory", [this] { return static_cast<int>(itemCategory); },
                [this](int v) {
                    if (v == 0 || v == 1) itemCategory = static_cast<ItemCategory>(v);
                })
        .range(0, 1);
}

}  // namespace lapak
