/*
 * Moves one object at a time between the world, the hand, the hotbar and the bag. Pickup and
 * RestoreHand fill the hand through takeIntoHand, and every way out of the hand goes through
 * letGo, which also resets the tool actions and the hand model. itemOnHand and the state record's
 * handItem are set and cleared together, so the save knows what is held. Putting away falls
 * through from AddToHotBar to AddToInventory to Drop, each checking for room before the hand is
 * emptied.
 */
#include "game/player/PickupItem.h"

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/HandNames.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/ItemDurability.h"
#include "game/player/ItemHandController.h"
#include "game/player/PickupAction.h"

namespace lapak {

namespace {
// A dropped object keeps this far in front of a wall between the view and the drop point.
constexpr float kWallGap = 0.35f;
// What stops the way to the drop point: the solid world, not the items lying about or people.
constexpr std::uint32_t kDropBlockers =
    eng::layers::kDefaultRaycast & ~eng::layers::bit(eng::layers::kPickup) & ~eng::layers::bit(eng::layers::kCharacter);
}  // namespace

PickupItem* PickupItem::Instance = nullptr;

void PickupItem::onCreate() { eng::claimSingle(Instance, this); }
void PickupItem::onDestroy() { eng::releaseSingle(Instance, this); }

void PickupItem::onStart() { RestoreHand(); }

// Calls setActive only when the state differs, because onUpdate comes here every frame.
void PickupItem::showButton(eng::Ref<eng::SceneObject>& button, bool on) {
    if (button && button->activeSelf() != on) button->setActive(on);
}

bool PickupItem::otherPanelOpen() const { return inventory && inventory->otherPanelOpen(); }

// Detaches the object from its parent before hiding it, so it no longer depends on the shelf, box
// or other object it was taken from.
void PickupItem::takeIntoHand(eng::SceneObject& obj) {
    itemOnHand = &obj;
    if (gameVariable) gameVariable->handItem = &obj;
    obj.setParent(nullptr, true);
    obj.setActive(false);
}

// The tag decides the tool; an object with any other tag leaves the tool actions untouched. `wear`
// is null when the object has no ItemDurability.
void PickupItem::toolCheck(eng::SceneObject& obj) {
    PickupAction* action = pickupAction.get();
    if (!action) return;
    ItemDurability* wear = obj.get<ItemDurability>();
    if (obj.tag == kTagBroom) action->AddSapu(wear);
    else if (obj.tag == kTagAirFresher) action->AddFresher(wear);
    else if (obj.tag == kTagBat) action->AddBat(wear);
}

// Whatever is held must be put away first, since takeIntoHand overwrites itemOnHand and the old
// object would stay hidden with the hand no longer pointing at it.
void PickupItem::Pickup(eng::SceneObject& obj) {
    selected = true;
    // The same object again (the hand item put back after a load) is not put away first.
    if (itemOnHand && itemOnHand.get() != &obj) AddToHotBar();
    // Comes after the put-away, because AddToHotBar and AddToInventory hide this button when they
    // store something.
    showButton(buttonInteract, true);
    if (audioManager) audioManager->PlayFx("pickup");
    if (ItemHandController* view = itemHandController.get()) view->ChangeHandItem(storedName(obj));
    takeIntoHand(obj);
    // Also has to follow the put-away: letGo calls DropAction, which would clear the tool flag set
    // here.
    toolCheck(obj);
    // A second pickup restarts the wait. Pickups at 0 s and 0.6 s free the controls at 1.6 s, not
    // at 1.0 s.
    cancelInvoke("WaitSelected");
    invoke("WaitSelected", kSelectedSeconds, [this] { WaitSelected(); });
}

// Differs from Pickup in playing no sound and starting no wait. LoadHandItem may later call Pickup
// with the same object, which is why Pickup compares it with itemOnHand.
void PickupItem::RestoreHand() {
    eng::SceneObject* saved = gameVariable ? gameVariable->handItem.get() : nullptr;
    if (!saved || itemOnHand.get() == saved) return;
    takeIntoHand(*saved);
    if (ItemHandController* view = itemHandController.get()) view->ChangeHandItem(storedName(*saved));
    toolCheck(*saved);
}

// The object comes back still hidden and not yet placed: Drop moves and shows it, while the hotbar
// or bag takes it over. Callers check itemOnHand first, so they do not meet the null returned for
// an empty hand.
eng::SceneObject* PickupItem::letGo() {
    eng::SceneObject* obj = itemOnHand.get();
    if (!obj) return nullptr;
    if (PickupAction* action = pickupAction.get()) action->DropAction();
    auto* body = obj->get<eng::Rigidbody>();
    if (!body) body = &obj->add<eng::Rigidbody>();
    body->mass = 1.0f;
    body->drag = 0.0f;
    body->angularDrag = 0.0f;
    body->isKinematic = false;
    body->constraints = eng::constraints::kFreezePositionZ | eng::constraints::kFreezeRotationX;
    if (ItemHandController* view = itemHandController.get()) view->ChangeHandItem(kEmptyHand);
    itemOnHand = nullptr;
    if (gameVariable) gameVariable->handItem = nullptr;
    return obj;
}

// The held object simply goes through Drop. Otherwise the slots of both the hotbar and the bag are
// searched for this very object, by address and not by name.
void PickupItem::Release(eng::SceneObject& obj) {
    if (itemOnHand.get() == &obj) {
        Drop(false);
        return;
    }
    const glm::vec3 at = dropPoint();
    bool stored = false;
    if (Hotbar* bar = hotbar.get())
        for (int i = 0; i < static_cast<int>(bar->hotbarObject.size()); ++i)
            if (bar->slotObject(i) == &obj) {
                bar->SetDisplayHotBar(i);
                stored = true;
            }
    if (Inventory* bag = inventory.get())
        for (int i = 0; i < static_cast<int>(bag->inventoryObject.size()); ++i)
            if (bag->inventoryObject[static_cast<std::size_t>(i)] == &obj) {
                bag->SetDisplayInventory(i);
                stored = true;
            }
    // An object found in no slot is already out in the world and keeps its place.
    if (stored) obj.transform.setPosition(at);
}

// The parent of dropPos serves as the view. Without dropPos the player's own position is used, and
// without a parent or physics the drop point is taken unchecked.
glm::vec3 PickupItem::dropPoint() const {
    const eng::SceneObject* point = dropPos.get();
    if (!point) return object().transform.position();
    const glm::vec3 to = point->transform.position();
    const eng::SceneObject* eye = point->parent();
    eng::PhysicsWorld* physics = scene().physics();
    if (!eye || !physics) return to;
    const glm::vec3 from = eye->transform.position();
    const float length = glm::length(to - from);
    // Dividing by a length near zero would give a useless direction, so a drop point at the view
    // itself is returned as it is.
    if (length < 1e-4f) return to;
    const glm::vec3 dir = (to - from) / length;
    // The ray runs past the drop point by the gap, so a wall just behind it counts too. With the
    // point 2.0 away and a wall at 2.2, the object is pulled back to 1.85.
    auto hit = physics->raycast(from, dir, length + kWallGap, kDropBlockers);
    if (!hit) return to;
    // Never inside or behind the wall: back along the way, at most to the view itself.
    const float keep = glm::max(0.0f, glm::length(hit->point - from) - kWallGap);
    // A wall 0.2 from the view would give -0.15, which is raised to 0, so the object lands at the
    // view and not behind it.
    return from + dir * glm::min(keep, length);
}

void PickupItem::Drop(bool loadInv) {
    if (!itemOnHand) return;
    const glm::vec3 at = dropPoint();
    eng::SceneObject* obj = letGo();
    // Placed while still hidden, so it does not appear for a moment where it was picked up.
    obj->transform.setPosition(at);
    obj->setActive(true);
    if (auto* body = obj->get<eng::Rigidbody>()) body->setVelocity(glm::vec3(0.0f));
    // Runs last, when the hand is already empty. Every call in this class passes false.
    if (loadInv && hotbar) hotbar->KeluarinOtomati();
}

void PickupItem::AddToHotBar() {
    if (!itemOnHand) return;
    if (!hotbar || !hotbar->hasEmptySlot()) {
        AddToInventory();
        return;
    }
    eng::SceneObject* obj = letGo();
    hotbar->AddToInventory(*obj);
    showButton(buttonInteract, false);
}

// With no bag or no free place the object is dropped instead, and the player is told, so it is not
// lost.
void PickupItem::AddToInventory() {
    if (!itemOnHand) return;
    if (!inventory || !inventory->hasEmptySlot()) {
        Drop(false);
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("tas penuh !");
        return;
    }
    eng::SceneObject* obj = letGo();
    inventory->AddToInventory(*obj);
    showButton(buttonInteract, false);
}

// While the ray is on something, the two buttons are left to whoever called SetRaycasting. The
// keys still work then, unless a recent pickup or another open panel blocks them. If both are
// pressed in one frame, dropping wins over putting away.
void PickupItem::onUpdate() {
    if (!raycasting) {
        const bool holding = static_cast<bool>(itemOnHand);
        showButton(buttonInventory, holding);
        showButton(buttonPickup, holding);
    }
    if (selected || otherPanelOpen()) return;
    const auto& in = scene().input();
    if (in.keyDown("F") || in.buttonDown("Pickup")) Drop(false);
    else if (in.keyDown("Q") || in.buttonDown("AddInventory")) AddToHotBar();
}

void PickupItem::describe(eng::Fields& f) {
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("pickupAction", pickupAction);
    f.wired("inventory", inventory);
    f.wired("hotbar", hotbar);
    f.wired("gameVariable", gameVariable);
    f.wired("itemHandController", itemHandController);
    f.wired("audioManager", audioManager);
    f.value("buttonPickup", buttonPickup);
    f.value("buttonInventory", buttonInventory);
    f.value("buttonInteract", buttonInteract);
    f.value("handPosition", handPosition);
    f.wired("dropPos", dropPos);
    f.value("selected", selected).runtime();
    f.value("raycasting", raycasting).runtime();
    f.value("itemOnHand", itemOnHand).runtime();
    // Accepts a scene path starting with '/', or a name with or without a leading '@': "@box" and
    // "box" find the same object.
    f.op("Pickup", "s", [this](const eng::Args& a) {
        const std::string& which = a.text(0);
        eng::SceneObject* obj = which.starts_with('/') ? scene().findPath(which)
                                                       : scene().findByName(which.starts_with('@') ? which.substr(1) : which);
        if (!obj) throw eng::ArgError("Pickup: no scene object " + which);
        Pickup(*obj);
        return std::string();
    });
    f.op("Drop", this, &PickupItem::Drop);
    f.op("AddToHotBar", this, &PickupItem::AddToHotBar);
    f.op("AddToInventory", this, &PickupItem::AddToInventory);
    f.op("WaitSelected", this, &PickupItem::WaitSelected);
    f.op("RestoreHand", this, &PickupItem::RestoreHand);
}

}  // namespace lapak
