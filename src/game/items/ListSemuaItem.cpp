/*
 * Gathers the catalogue and the extra entries into one flat list, and builds the catalogue objects
 * for a scene. The flat list is filled once, in onCreate, so entries added to the ItemList later
 * do not appear in it.
 */
#include "game/items/ListSemuaItem.h"

#include "engine/Scene.h"
#include "game/items/SelectRarity.h"

namespace lapak {

ListSemuaItem* ListSemuaItem::Instance = nullptr;

void ListSemuaItem::onCreate() {
    if (!eng::claimSingle(Instance, this)) return;  // a second copy is on its way out
    semuaItem.clear();
    // Without a catalogue the extra entries are not taken over either, and semuaItem stays empty.
    if (!itemList) return;
    for (Items* entry : itemList->all()) semuaItem.push_back(entry);
    for (const auto& entry : tambahan.items)
        if (entry) semuaItem.push_back(entry.get());
}

void ListSemuaItem::onDestroy() { eng::releaseSingle(Instance, this); }

void ListSemuaItem::describe(eng::Fields& f) {
    f.value("itemList", itemList);
    f.value("tambahan", tambahan);
    f.value("semuaItem", semuaItem);
    // The rarity roll, for scripts: five weights, Common first; prints the rarity's name.
    f.op("SelectRarity", "fffff", [this](const eng::Args& a) {
        std::vector<float> chances;
        // The order of the arguments is the order of the rarities: 0, 0, 1, 0, 0 puts all the
        // weight on Rare.
        for (std::size_t i = 0; i < 5; ++i) chances.push_back(a.number(i));
        return std::string(rarityName(SelectRarity(RarityMap(chances), scene().random())));
    });
}

ItemList& buildItemCatalogue(eng::Scene& scene, eng::SceneObject* parent, const std::string& path) {
    auto& list = scene.create("ItemList", parent).add<ItemList>();
    loadItemList(list, path);
    // The catalogue is loaded before this object is made, because onCreate copies the entries; it
    // also has to find itemList already set.
    scene.create("ListSemuaItem", parent).add<ListSemuaItem>().itemList = &list;
    return list;
}

}  // namespace lapak
