// The flat catalogue other parts of the game search by item name: every entry of the ItemList,
// Common first and Legendary last, then the extra entries, built once when the component is
// created.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/items/ItemList.h"

namespace lapak {

class ListSemuaItem final : public eng::Component {
    ENG_COMPONENT(ListSemuaItem)
public:
    static ListSemuaItem* Instance;

    eng::Ref<ItemList> itemList;
    // Entries found by name that no lot holds (goods sold in town), after the catalogue's.
    eng::RefList<Items> tambahan;
    eng::RefList<Items> semuaItem;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

// Puts the catalogue into the scene under `parent`: an "ItemList" object loaded from `path`
// (see loadItemList) and a "ListSemuaItem" object over it. Returns the list.
ItemList& buildItemCatalogue(eng::Scene& scene, eng::SceneObject* parent, const std::string& path);

}  // namespace lapak
