// What boxes and trash bags share: their weights, list and opening effect, opening once, and
// as they burst open leaving the physics, losing the mesh, the effect and cue, and the items
// that pop out of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/core/AudioManager.h"
#include "game/items/ItemList.h"
#include "game/items/SelectRarity.h"
#include "game/player/Interactable.h"

namespace lapak {

// The common part of ItemKardus and ItemSampah; each adds its own opening (SpawnItem).
class Wadah : public eng::Component, public Interactable {
public:
    eng::TemplateRef partikelSpawn;  // the opening effect
    eng::Ref<ItemList> itemList;
    eng::Ref<AudioManager> audioManager;  // plays the opening cue
    bool canInteract = true;
    // The warehouse's own list, shared (never null). Saved with the container.
    std::shared_ptr<std::vector<float>> chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);
    // The sound cue played when it bursts open (empty: none).
    std::string fxBuka;

    void Setup(std::shared_ptr<std::vector<float>> chanceRarityP);
    // Called by the interaction ray: opens it once, as a routine of its own.
    void Interact() override;
    virtual eng::Routine SpawnItem() = 0;
    ItemRarity SelectRarity(const RarityChances& rarityChances);

protected:
    // The end of both openings: the mesh goes, the effect bursts, a number of items drawn from
    // minCount up to (not including) maxCount come out, and `linger` seconds later the effect
    // and the container go.
    eng::Routine Pecah(DrawCaller caller, int minCount, int maxCount, float linger);
    // The fields and operations both declare.
    void describeWadah(eng::Fields& f);
};

// Opening takes the container out of the physics: nothing pushes it while it lifts and shakes.
void StopFisikaWadah(eng::SceneObject& wadah);
void HideMeshWadah(eng::SceneObject& wadah);
// Plays the cue (when named) and places the opening effect as a child at the container's origin.
eng::SceneObject* BurstWadah(eng::SceneObject& wadah, const eng::TemplateRef& effect, const std::string& fx,
                             AudioManager* audio);

// One item out of an opened box or bag: a copy of the entry's template at the container's
// present position, unrotated and unparented, set up as a new world item by a routine the
// container runs, popping from scale 0 to 1. Returns the copy (nullptr when the template is missing).
eng::SceneObject* SpawnIsiWadah(eng::Component& wadah, Items& entry);

// The Setup operation of both: a path to a warehouse, box or bag shares its weight list;
// otherwise the text is read as the weights themselves.
std::string SetupWadahOp(eng::Component& wadah, const std::string& text,
                         std::shared_ptr<std::vector<float>>& chanceRarity);

// The draws of one opening: `count` catalogue draws with the container's weights, a quarter
// second after each item that came out; an exhausted pool ends them early. Run by the container.
eng::Routine KeluarkanIsiWadah(eng::Component* wadah, ItemList* itemList, DrawCaller caller, RarityChances weights,
                               int count);

}  // namespace lapak
