// One kind of item the player can find: a catalogue entry. Shared, read-only data except for
// `harga`, which the market news moves; world items, stands and saves refer to it, never copy it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace lapak {

enum class ItemRarity : int { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
constexpr int kRarityCount = 5;

// A new Elektronik item is found broken, a new Biasa one dirty.
enum class ItemCategory : int { Elektronik = 0, Biasa = 1 };

// The enumerator names, shown to the player as they stand.
const char* rarityName(ItemRarity r);
const char* categoryName(ItemCategory c);
// Exact names ("Rare", "Biasa"); nullopt for anything else.
std::optional<ItemRarity> rarityFromName(std::string_view name);
std::optional<ItemCategory> categoryFromName(std::string_view name);

class Items final : public eng::Component {
    ENG_COMPONENT(Items)
public:
    std::string namaItem;
    float harga = 0.0f;
    eng::TemplateRef prefab;  // the object placed in the world; empty: never placed
    std::string gambar;       // icon picture name
    ItemRarity itemRarity = ItemRarity::Common;
    ItemCategory itemCategory = ItemCategory::Biasa;

    void describe(eng::Fields& f) override;
};

}  // namespace lapak
