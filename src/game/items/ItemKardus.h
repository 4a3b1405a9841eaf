// A cardboard box of a warehouse lot: opened where it lies, it lifts, shakes, bursts in the
// opening effect and releases one or two catalogue items drawn with its warehouse's weights.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/items/ItemList.h"
#include "game/items/SelectRarity.h"

namespace lapak {

class ItemKardus final : public eng::Component {
    ENG_COMPONENT(ItemKardus)
public:
    eng::TemplateRef partikelSpawn;  // the opening effect
    eng::Ref<ItemList> itemList;
    bool canInteract = true;
    // The warehouse's own list, shared (never null). Saved with the box.
    std::shared_ptr<std::vector<float>> chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);

    // The sound cue played when it bursts open (empty: none).
    std::string fxBuka;

    // The interaction ray knows it by this name; a template copy would be "...(Clone)".
    static constexpr const char* kObjectName = "kardus";

    void Setup(std::shared_ptr<std::vector<float>> chanceRarityP);
    void Interact();
    eng::Routine SpawnItem();
    ItemRarity SelectRarity(const RarityChances& rarityChances);

    void onCreate() override;
    void describe(eng::Fields& f) override;
};

// One item out of an opened box or bag: a copy of the entry's template at the container's
// present position, unrotated and unparented, set up as a new world item by a routine the
// container runs, popping from scale 0 to 1. Returns the copy (nullptr when the template is missing).
eng::SceneObject* SpawnIsiWadah(eng::Component& wadah, Items& entry);

// The Setup operation of both: a path to a warehouse, box or bag shares its weight list;
// otherwise the text is read as the weights themselves.
std::string SetupWadahOp(eng::Component& wadah, const std::string& text,
                         std::shared_ptr<std::vector<float>>& chanceRarity);

}  // namespace lapak
