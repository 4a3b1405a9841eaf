// The eight slots along the bottom of the screen: each holds a hidden scene object and shows
// its catalogue picture; the number keys take a slot's object into the hand, or into the bag
// while the bag is open.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/Items.h"
#include "game/items/ListSemuaItem.h"

namespace lapak {

class Inventory;
class PickupItem;

// The catalogue entry named `name`, letter case ignored; null when none is.
Items* findItemEntry(const eng::RefList<Items>& list, const std::string& name);
// The picture a slot shows for the object named `name`: its catalogue entry's, else a picture
// named "Icon " + name when there is one (the tools have theirs); empty, with a developer-log
// line naming `who`, when neither is.
std::string slotPicture(const eng::RefList<Items>& list, const std::string& name, const char* who);
// The name a stored object is looked up by: its catalogue entry's when it is a world item (a
// copy is named after its template, "Item Radio(Clone)"), else its own.
std::string storedName(const eng::SceneObject& obj);
// Every slot array the scene gives is bounded, whatever its length.
inline constexpr std::size_t kMaxStoreSlots = 60;
// The scale a slot frame or the bag icon starts its bounce from, and how long the bounce takes.
inline constexpr float kBounceFrom = 0.5f;
inline constexpr float kBounceSeconds = 0.5f;

class Hotbar final : public eng::Component {
    ENG_COMPONENT(Hotbar)
public:
    static constexpr std::size_t kSlots = 8;

    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PickupItem> pickupItem;
    eng::Ref<Inventory> inventory;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::RefList<eng::SceneObject> hotbarObject;
    eng::RefList<eng::Image> imagesUi;
    eng::RefList<eng::SceneObject> container;
    eng::RefList<Items> itemsList;
    eng::Ref<ListSemuaItem> listSemuaItem;  // the catalogue itemsList is taken from at start

    bool AddToInventory(eng::SceneObject& obj);
    void KeluarinItem(int slot);
    void KeluarinOtomati();
    void SetDisplayHotBar(int slot);
    void LoadInventory();

    bool hasEmptySlot() const;
    eng::SceneObject* slotObject(int slot) const;

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void fitSlots();
    void showIcon(std::size_t slot, bool on);
    void setPicture(std::size_t slot, const std::string& name);
};

}  // namespace lapak
