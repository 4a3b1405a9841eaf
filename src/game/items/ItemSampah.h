// A trash bag of a warehouse lot: it smells while it lies; opened, it shakes, bursts in the
// opening effect and releases none or one catalogue item drawn with its warehouse's weights.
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

class ItemSampah final : public eng::Component, public Interactable {
    ENG_COMPONENT(ItemSampah)
public:
    eng::TemplateRef partikelSpawn;  // the opening effect
    eng::TemplateRef partikelBau;    // the smell, a child from the start until the bag goes
    eng::Ref<ItemList> itemList;
    bool canInteract = true;
    // The warehouse's own list, shared (never null). Saved with the bag.
    std::shared_ptr<std::vector<float>> chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);

    // The sound cue played when it bursts open (empty: none).
    std::string fxBuka;

    void Setup(std::shared_ptr<std::vector<float>> chanceRarityP);
    void Interact() override;
    eng::Routine SpawnItem();
    ItemRarity SelectRarity(const RarityChances& rarityChances);

    void onCreate() override;
    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::Ref<eng::SceneObject> bau_;
};

}  // namespace lapak
