// The real town with one world item of each category placed in it, for the cleaning and repair
// panels: a dirty ordinary item and a broken electronic one, each of a rarity the test picks.
#pragma once

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TownFixture.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"

namespace lapak::test {

struct Bengkel : Town {
    BersihinBarang* bersihin = nullptr;
    BetulinBarang* betulin = nullptr;

    Bengkel() {
        bersihin = &one<BersihinBarang>();
        betulin = &one<BetulinBarang>();
    }

    // A world item of the first entry of that category, placed, with the condition it is found in.
    ItemPrefab& barang(ItemCategory category, ItemRarity rarity = ItemRarity::Common) {
        Items* entry = nullptr;
        for (Items* e : one<ItemList>().all())
            if (e && e->itemCategory == category && !e->prefab.id.empty()) {
                entry = e;
                break;
            }
        entry->itemRarity = rarity;  // this scene's own catalogue
        auto* o = s.instantiate(entry->prefab);
        s.step();
        auto& item = *o->get<ItemPrefab>();
        item.items = entry;
        item.price = entry->harga;
        item.kotor = category == ItemCategory::Biasa;
        item.rusak = category == ItemCategory::Elektronik;
        return item;
    }

    static glm::vec2 centre(const eng::RectTransform& rt) {
        const eng::UiRect r = rt.worldRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // Every stain tapped off, last first (the one on top), a frame between taps as a finger's.
    void tapAll() {
        while (!bersihin->listButton.items.empty()) {
            bersihin->listButton.items.back()->get<eng::Button>()->click();
            s.step();
        }
    }
};

}  // namespace lapak::test
