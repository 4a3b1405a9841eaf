/*
 * Moves scene objects between the hotbar's slots, the hand and the bag. Objects enter through
 * AddToInventory, which takes the first free slot; KeluarinItem sends one out, to the bag while
 * that is open and otherwise to the hand. hotbarObject is the record of what is stored and the
 * slot images only follow it, so a change to a slot goes together with a showIcon call. The
 * catalogue list has to be filled before LoadInventory runs, because pictures are looked up in it.
 */
#include "game/player/Hotbar.h"

#include <array>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "engine/Tween.h"
#include "engine/render/Textures.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Inventory.h"
#include "game/player/PickupItem.h"

namespace lapak {

namespace {
// Indexed by slot, so "Alpha1" belongs to slot 0 and "Alpha8" to slot 7.
constexpr std::array<const char*, Hotbar::kSlots> kSlotKeys{"Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                           "Alpha5", "Alpha6", "Alpha7", "Alpha8"};
}

// Null entries are skipped, and the first match in list order wins when two entries share a name.
Items* findItemEntry(const eng::RefList<Items>& list, const std::string& name) {
    for (const auto& entry : list.items)
        if (entry && eng::equalsIgnoreCase(entry->namaItem, name)) return entry.get();
    return nullptr;
}

std::string slotPicture(const eng::RefList<Items>& list, const std::string& name, const char* who) {
    if (Items* entry = findItemEntry(list, name)) {
        // A catalogue entry without a picture ends the search with an empty result; the "Icon "
        // fallback is only tried for names the catalogue lacks, such as "Sapu" giving "Icon Sapu".
        if (!entry->gambar.empty()) return entry->gambar;
        eng::devlog().warn(std::string(who) + ": the catalogue entry '" + entry->namaItem + "' has no picture");
        return {};
    }
    if (const std::string own = "Icon " + name; eng::textures().has(own)) return own;
    eng::devlog().info(std::string(who) + ": no catalogue entry is named '" + name + "'; its slot shows no picture");
    return {};
}

std::string storedName(const eng::SceneObject& obj) {
    const ItemPrefab* prefab = obj.get<ItemPrefab>();
    return prefab && prefab->items ? prefab->items->namaItem : obj.name;
}

// A list with no slots at all counts as full.
bool Hotbar::hasEmptySlot() const {
    for (const auto& slot : hotbarObject.items)
        if (!slot) return true;
    return false;
}

// Gives null both for an index outside the list and for an empty slot, so callers need only one
// test.
eng::SceneObject* Hotbar::slotObject(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= hotbarObject.size()) return nullptr;
    return hotbarObject[static_cast<std::size_t>(slot)];
}

// The image list may be shorter than the slot list or have gaps; such slots are simply left
// without an icon.
void Hotbar::showIcon(std::size_t slot, bool on) {
    if (slot < imagesUi.size() && imagesUi[slot]) imagesUi[slot]->object().setActive(on);
}

void Hotbar::setPicture(std::size_t slot, const std::string& name) {
    const std::string picture = slotPicture(itemsList, name, "Hotbar");
    if (!picture.empty() && slot < imagesUi.size() && imagesUi[slot]) imagesUi[slot]->sprite = picture;
}

// Returns false, with nothing changed, when every slot is taken. The object's active state is left
// as the caller set it.
bool Hotbar::AddToInventory(eng::SceneObject& obj) {
    for (std::size_t i = 0; i < hotbarObject.size(); ++i) {
        if (hotbarObject[i]) continue;
        hotbarObject.items[i] = &obj;
        showIcon(i, true);
        setPicture(i, storedName(obj));
        if (i < container.size() && container[i]) {
            eng::SceneObject& frame = *container[i];
            // Ends a bounce still running on this frame, so that two tweens do not drive the same
            // scale.
            scene().tweens().killTarget(&frame);
            frame.transform.localScale = glm::vec3(kBounceFrom, kBounceFrom, 1.0f);
            scene().tweens().scale(frame, glm::vec3(1.0f), kBounceSeconds).ease(eng::Ease::OutBounce);
        }
        return true;
    }
    return false;
}

void Hotbar::KeluarinItem(int slot) {
    eng::SceneObject* obj = slotObject(slot);
    if (!obj) return;
    const auto i = static_cast<std::size_t>(slot);
    Inventory* bag = inventory.get();
    if (bag && bag->bukaInventory) {
        // Room is checked before the slot is cleared, so a full bag leaves the object where it
        // was.
        if (!bag->hasEmptySlot()) {
            if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("tas penuh !");
            return;
        }
        hotbarObject.items[i] = nullptr;
        showIcon(i, false);
        bag->AddToInventory(*obj);
        return;
    }
    // The slot is emptied and its icon hidden before Pickup, since Pickup may refill this same
    // slot and turn the icon on again.
    hotbarObject.items[i] = nullptr;
    showIcon(i, false);
    // The hand puts what it held into the first free slot: at the latest the one just freed.
    if (PickupItem* hand = pickupItem.get()) hand->Pickup(*obj);
}

void Hotbar::KeluarinOtomati() {
    // Searches from the last slot down and takes out one object at most. The decrement sits in the
    // condition because the index is unsigned: with 8 slots the body sees 7 to 0 and then stops.
    for (std::size_t i = hotbarObject.size(); i-- > 0;)
        if (hotbarObject[i]) {
            KeluarinItem(static_cast<int>(i));
            return;
        }
}

// Takes the object out of its slot and switches it on where it stands, going through neither the
// hand nor the bag.
void Hotbar::SetDisplayHotBar(int slot) {
    eng::SceneObject* obj = slotObject(slot);
    if (!obj) return;
    hotbarObject.items[static_cast<std::size_t>(slot)] = nullptr;
    showIcon(static_cast<std::size_t>(slot), false);
    obj->setActive(true);
}

// Brings the list to exactly kSlots entries, whether it came longer or shorter. With 10 slots,
// those at 8 and 9 are put back into the world before the resize drops their references.
void Hotbar::fitSlots() {
    if (hotbarObject.size() == kSlots) return;
    if (!hotbarObject.items.empty())
        eng::devlog().warn("Hotbar: the scene gives " + std::to_string(hotbarObject.size()) + " slots, not " +
                           std::to_string(kSlots) + "; the hotbar keeps 8");
    // What does not fit comes back into the world in front of the player rather than vanish.
    for (std::size_t i = kSlots; i < hotbarObject.size(); ++i)
        if (eng::SceneObject* o = hotbarObject[i]) {
            if (PickupItem* hand = pickupItem.get()) o->transform.setPosition(hand->dropPoint());
            o->setActive(true);
        }
    hotbarObject.resizeTo(kSlots);
}

// Rebuilds icons and pictures from hotbarObject, without the bounce that AddToInventory plays.
void Hotbar::LoadInventory() {
    fitSlots();
    for (std::size_t i = 0; i < hotbarObject.size(); ++i) {
        eng::SceneObject* obj = hotbarObject[i];
        showIcon(i, obj != nullptr);
        if (!obj) continue;
        setPicture(i, storedName(*obj));
        // Stored objects stay out of the world whether or not the catalogue knows them.
        obj->setActive(false);
    }
}

void Hotbar::onStart() {
    if (listSemuaItem) itemsList.items = listSemuaItem->semuaItem.items;
    LoadInventory();
}

void Hotbar::onUpdate() {
    // The bag itself does not count as another panel, so the number keys go on working while it is
    // open.
    if (inventory && inventory->otherPanelOpen()) return;
    const auto& in = scene().input();
    for (std::size_t i = 0; i < kSlotKeys.size(); ++i)
        if (in.keyDown(kSlotKeys[i]) && slotObject(static_cast<int>(i))) KeluarinItem(static_cast<int>(i));
}

void Hotbar::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("pickupItem", pickupItem);
    f.wired("inventory", inventory);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.saved("hotbarObject", hotbarObject);
    f.value("imagesUi", imagesUi);
    f.value("container", container);
    f.saved("itemsList", itemsList);
    f.wired("listSemuaItem", listSemuaItem);
    // Accepts the object's name with or without a leading '@', and throws when the scene has no
    // object of that name.
    f.op("AddToInventory", "s", [this](const eng::Args& a) {
        eng::SceneObject* obj = scene().findByName(a.text(0).starts_with('@') ? a.text(0).substr(1) : a.text(0));
        if (!obj) throw eng::ArgError("AddToInventory: no scene object " + a.text(0));
        return std::string(AddToInventory(*obj) ? "true" : "false");
    });
    f.op("KeluarinItem", this, &Hotbar::KeluarinItem);
    f.op("KeluarinOtomati", this, &Hotbar::KeluarinOtomati);
    f.op("SetDisplayHotBar", this, &Hotbar::SetDisplayHotBar);
    f.op("LoadInventory", this, &Hotbar::LoadInventory);
}

}  // namespace lapak
