// The bag ("tas"): a grid of slots on a full-screen panel, its capacity the length of its slot
// array. Its button shows how many objects it holds and bounces when one goes in.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/items/Items.h"
#include "game/items/ListSemuaItem.h"

namespace lapak {

class Hotbar;
class PickupItem;

class Inventory final : public eng::Component {
    ENG_COMPONENT(Inventory)
public:
    eng::Ref<eng::Text> textCount;
    eng::Ref<eng::SceneObject> icon;
    eng::Ref<Hotbar> hotbar;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PickupItem> pickupItem;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panelInventory;
    eng::RefList<eng::SceneObject> inventoryObject;
    eng::RefList<eng::Image> imagesUi;
    eng::RefList<Items> itemsList;
    bool bukaInventory = false;
    int jumlahItem = 0;
    eng::Ref<ListSemuaItem> listSemuaItem;  // the catalogue itemsList is taken from at start

    void BukaInventory();
    void TutupInventory();
    bool AddToInventory(eng::SceneObject& obj);
    void KeluarinItem(int slot);
    void SetDisplayInventory(int slot);
    void LoadInventory();

    bool hasEmptySlot() const;
    eng::SceneObject* slotObject(int slot) const;
    // A panel other than the bag is open (the player is busy with it).
    bool otherPanelOpen() const;

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void fitSlots();
    void showIcon(std::size_t slot, bool on);
    void setPicture(std::size_t slot, const std::string& name);
    void showCount();
};

}  // namespace lapak
