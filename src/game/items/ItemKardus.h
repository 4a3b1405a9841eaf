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
#include "game/player/Interactable.h"

namespace lapak {

class ItemKardus final : public eng::Component, public Interactable {
    ENG_COMPONENT(ItemKardus)
public:
    eng::TemplateRef partikelSpawn;  // the opening effect
    eng::Ref<ItemList> itemList;
    bool canInteract = true;
    // The warehouse's own list, shared (never null). Saved with the box.
    std::shared_ptr<std::vector<float>> chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);

    // The sound cue played when it bursts open (empty: none).
    std::string fxBuka;

    void Setup(std::shared_ptr<std::vector<float>> chanceRarityP);
    void Interact() override;
    eng::Routine SpawnItem();
    ItemRarity SelectRarity(const RarityChances& rarityChances);

    void onCreate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
