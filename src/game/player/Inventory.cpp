/*
 * Stores scene objects in the bag's slots and opens or closes its panel through the platform
 * manager. AddToInventory fills the first free slot, and KeluarinItem passes an object on to the
 * hotbar, which in turn sends objects here while bukaInventory is set. jumlahItem mirrors the
 * number of occupied slots: adding and removing adjust it, and LoadInventory counts afresh. The
 * panel can also be closed from outside, so onUpdate brings bukaInventory back in line with it
 * each frame.
 */
#include "game/player/Inventory.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/player/Hotbar.h"
#include "game/player/PickupItem.h"

namespace lapak {

bool Inventory::hasEmptySlot() const {
    for (const auto& slot : inventoryObject.items)
        if (!slot) return true;
    return false;
}

eng::SceneObject* Inventory::slotObject(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= inventoryObject.size()) return nullptr;
    return inventoryObject[static_cast<std::size_t>(slot)];
}

// False when no panel is open or the open one is the bag's own. Hotbar asks this too before it
// reads the number keys.
bool Inventory::otherPanelOpen() const {
    const eng::SceneObject* open = platformManager ? platformManager->ui.get() : nullptr;
    return open && open != panelInventory.get();
}

// The flag is set even without a platform manager; Hotbar::KeluarinItem reads it to choose between
// bag and hand.
void Inventory::BukaInventory() {
    if (platformManager) platformManager->BukaUi(panelInventory.get());
    bukaInventory = true;
}

void Inventory::TutupInventory() {
    if (platformManager) platformManager->TutupUi();
    bukaInventory = false;
}

void Inventory::showIcon(std::size_t slot, bool on) {
    if (slot < imagesUi.size() && imagesUi[slot]) imagesUi[slot]->object().setActive(on);
}

void Inventory::setPicture(std::size_t slot, const std::string& name) {
    const std::string picture = slotPicture(itemsList, name, "Inventory");
    if (!picture.empty() && slot < imagesUi.size() && imagesUi[slot]) imagesUi[slot]->sprite = picture;
}

void Inventory::showCount() {
    if (textCount) textCount->text = std::to_string(jumlahItem);
}

// Stores the object in the first free slot, or returns false with the count untouched when there
// is none.
bool Inventory::AddToInventory(eng::SceneObject& obj) {
    for (std::size_t i = 0; i < inventoryObject.size(); ++i) {
        if (inventoryObject[i]) continue;
        inventoryObject.items[i] = &obj;
        showIcon(i, true);
        // The bag has one icon to bounce rather than a frame for each slot, so objects added in
        // quick succession restart the same tween from kBounceFrom.
        if (eng::SceneObject* bag = icon.get()) {
            scene().tweens().killTarget(bag);
            bag->transform.localScale = glm::vec3(kBounceFrom, kBounceFrom, 1.0f);
            scene().tweens().scale(*bag, glm::vec3(1.0f), kBounceSeconds).ease(eng::Ease::OutBounce);
        }
        ++jumlahItem;
        showCount();
        setPicture(i, storedName(obj));
        return true;
    }
    return false;
}

void Inventory::KeluarinItem(int slot) {
    eng::SceneObject* obj = slotObject(slot);
    if (!obj) return;
    Hotbar* bar = hotbar.get();
    // A missing hotbar is treated like a full one. Testing this before the slot is cleared
    // guarantees that the object has somewhere to go.
    if (!bar || !bar->hasEmptySlot()) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("hotbar penuh !");
        return;
    }
    const auto i = static_cast<std::size_t>(slot);
    inventoryObject.items[i] = nullptr;
    showIcon(i, false);
    bar->AddToInventory(*obj);
    --jumlahItem;
    showCount();
}

// Switches the object on in the world without passing it to the hotbar, and takes it off the
// count.
void Inventory::SetDisplayInventory(int slot) {
    eng::SceneObject* obj = slotObject(slot);
    if (!obj) return;
    const auto i = static_cast<std::size_t>(slot);
    inventoryObject.items[i] = nullptr;
    showIcon(i, false);
    obj->setActive(true);
    --jumlahItem;
    showCount();
}

void Inventory::fitSlots() {
    // Only a list above the limit is cut; a shorter one keeps its length, which is the bag's
    // capacity. With 64 slots, the objects in 60 to 63 are set down in front of the player before
    // the resize.
    if (inventoryObject.size() > kMaxStoreSlots) {
        eng::devlog().warn("Inventory: the scene gives " + std::to_string(inventoryObject.size()) +
                           " bag slots; the bag keeps " + std::to_string(kMaxStoreSlots));
        // What does not fit comes back into the world in front of the player rather than vanish.
        for (std::size_t i = kMaxStoreSlots; i < inventoryObject.size(); ++i)
            if (eng::SceneObject* o = inventoryObject[i]) {
                if (PickupItem* hand = pickupItem.get()) o->transform.setPosition(hand->dropPoint());
                o->setActive(true);
            }
        inventoryObject.resizeTo(kMaxStoreSlots);
    }
    // Compared after the cut, so the warning speaks of the slots the bag really keeps.
    if (imagesUi.size() != inventoryObject.size())
        eng::devlog().warn("Inventory: " + std::to_string(inventoryObject.size()) + " bag slots but " +
                           std::to_string(imagesUi.size()) + " slot pictures; the slots without one show nothing");
}

void Inventory::LoadInventory() {
    fitSlots();
    // Starting from zero keeps a repeated load from counting the same objects twice.
    jumlahItem = 0;
    for (std::size_t i = 0; i < inventoryObject.size(); ++i) {
        eng::SceneObject* obj = inventoryObject[i];
        showIcon(i, obj != nullptr);
        if (!obj) continue;
        setPicture(i, storedName(*obj));
        obj->setActive(false);
        ++jumlahItem;
    }
    showCount();
}

void Inventory::onStart() {
    // The catalogue must be in place before LoadInventory looks up the slot pictures.
    if (listSemuaItem) itemsList.items = listSemuaItem->semuaItem.items;
    LoadInventory();
}

void Inventory::onUpdate() {
    // Another panel opened over the bag closes it without telling anyone.
    if (bukaInventory && panelInventory && !panelInventory->activeSelf()) bukaInventory = false;
    // Placed after the flag's update, so that still happens on Android while the Tab key is
    // ignored there.
    if (gameVariable && gameVariable->android) return;
    // Tab neither opens the bag over another panel nor closes that panel; with the bag itself open
    // the test passes and Tab closes it.
    if (!scene().input().keyDown("Tab") || otherPanelOpen()) return;
    if (bukaInventory) TutupInventory();
    else BukaInventory();
}

void Inventory::describe(eng::Fields& f) {
    f.wired("textCount", textCount);
    f.wired("icon", icon);
    f.wired("hotbar", hotbar);
    f.wired("gameVariable", gameVariable);
    f.wired("pickupItem", pickupItem);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("platformManager", platformManager);
    f.wired("panelInventory", panelInventory);
    f.saved("inventoryObject", inventoryObject);
    f.value("imagesUi", imagesUi);
    f.saved("itemsList", itemsList);
    f.value("bukaInventory", bukaInventory).runtime();
    f.value("jumlahItem", jumlahItem).runtime();
    f.value("listSemuaItem", listSemuaItem);
    f.op("BukaInventory", this, &Inventory::BukaInventory);
    f.op("TutupInventory", this, &Inventory::TutupInventory);
    f.op("KeluarinItem", this, &Inventory::KeluarinItem);
    f.op("SetDisplayInventory", this, &Inventory::SetDisplayInventory);
    f.op("LoadInventory", this, &Inventory::LoadInventory);
}

}  // namespace lapak
