// The one catalogue, grouped by rarity, and its loader from designer data (data/items.json).
// Each entry is an `Items` component on its own child object, so references to it stay valid.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/items/Items.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

class ItemList final : public eng::Component {
    ENG_COMPONENT(ItemList)
public:
    eng::RefList<Items> itemsCommon;
    eng::RefList<Items> itemsUncommon;
    eng::RefList<Items> itemsRare;
    eng::RefList<Items> itemsEpic;
    eng::RefList<Items> itemsLegendary;

    eng::RefList<Items>& list(ItemRarity r);
    const eng::RefList<Items>& list(ItemRarity r) const;
    // Common first, Legendary last, each list in its own order.
    std::vector<Items*> all() const;
    // Appends the entry to the list of its own rarity, so an entry always stands in the right one.
    void add(Items& entry);

    void describe(eng::Fields& f) override;
};

// Fills `list` from the catalogue file: a new child object with an `Items` per entry. A missing,
// truncated or corrupt file, or one without a usable entry, is a developer-log error and the
// built-in catalogue is used instead; a bad entry is a warning and is left out. Unknown
// keys are warned and ignored, prices clamped into 0 to 1,000,000 with a warning, and a file
// of more than 2,000 entries is read up to that many.
// Returns the entries added from the file (0 when the built-in list was used).
int loadItemList(ItemList& list, const std::string& path);
// The catalogue the game falls back on: data/items.json as built into the program, so a missing
// or bad file still plays the shipped catalogue.
void addBuiltInItems(ItemList& list);

// The template a catalogue entry's world item is made from: "Item " + its name.
std::string itemTemplateId(const std::string& namaItem);

}  // namespace lapak
