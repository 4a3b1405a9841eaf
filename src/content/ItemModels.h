// The world objects of the catalogue: one template per entry, a small low-poly model of the
// thing built from primitives, resting on its base at y = 0, ready to be picked up (pickup
// layer, a box collider around the model, a light rigid body) and its ItemPrefab.
#pragma once

#include <string>

#include "engine/InterfaceRef.h"
#include "engine/render/Mesh.h"
#include "game/items/PanelBarang.h"
#include "game/items/Items.h"

namespace eng {
class Scene;
}

namespace lapak {

class GameVariable;
class ItemList;
class PemberitahuanSistem;
class TutorialManager;

// Registers the template named by each entry's `prefab`; an entry without a model of its own
// gets the parcel fallback and a developer-log warning. Entries with no prefab are skipped.
// Every copy is wired to the game state, the message queue and the cleaning and repair panels given.
void addItemModelTemplates(eng::Scene& scene, const ItemList& list, GameVariable* gameVariable = nullptr,
                           PemberitahuanSistem* pemberitahuanSistem = nullptr,
                           TutorialManager* tutorialManager = nullptr,
                           eng::InterfaceRef<PanelBarang> bersihinBarang = {},
                           eng::InterfaceRef<PanelBarang> betulinBarang = {});

// The model for an entry name (case ignored); the parcel in the rarity's colour when there is
// no recipe for it.
eng::Mesh itemModelMesh(const std::string& namaItem, ItemRarity rarity);
bool hasItemModel(const std::string& namaItem);

}  // namespace lapak
