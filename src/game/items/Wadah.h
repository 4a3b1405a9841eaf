// What boxes and trash bags share as they burst open: leaving the physics, losing the mesh,
// the opening effect and cue, and the items that pop out of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/items/ItemList.h"
#include "game/items/SelectRarity.h"

namespace lapak {

// Opening takes the container out of the physics: nothing pushes it while it lifts and shakes.
void StopFisikaWadah(eng::SceneObject& wadah);
void HideMeshWadah(eng::SceneObject& wadah);
// Plays the cue (when named) and places the opening effect as a child at the container's origin.
eng::SceneObject* BurstWadah(eng::SceneObject& wadah, const eng::TemplateRef& effect, const std::string& fx);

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
