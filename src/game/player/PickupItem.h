// The player's hand: takes what the ray hands over, drops it at the drop point, and puts it
// away into the hotbar, else the bag, else drops it when both are full. A held or stored
// object stays in the scene, hidden, with its own condition and price.
#pragma once

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/player/Interactable.h"
#include "game/player/ItemHandController.h"
#include "game/player/PickupAction.h"

namespace lapak {

class Hotbar;
class Inventory;

class PickupItem final : public eng::Component, public PickupHandler {
    ENG_COMPONENT(PickupItem)
public:
    static PickupItem* Instance;

    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<PickupAction> pickupAction;
    eng::Ref<Inventory> inventory;
    eng::Ref<Hotbar> hotbar;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<ItemHandController> itemHandController;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<eng::SceneObject> buttonPickup;
    eng::Ref<eng::SceneObject> buttonInventory;
    eng::Ref<eng::SceneObject> buttonInteract;
    eng::Ref<eng::SceneObject> handPosition;
    eng::Ref<eng::SceneObject> dropPos;
    bool selected = false;
    bool raycasting = false;
    eng::Ref<eng::SceneObject> itemOnHand;

    // The drop and put-away controls wait this long after a pickup, so the press that picked
    // an object up never drops it again.
    static constexpr float kSelectedSeconds = 1.0f;

    void Pickup(eng::SceneObject& obj) override;
    void SetRaycasting(bool on) override { raycasting = on; }
    void Drop(bool loadInv);
    void AddToHotBar();
    void AddToInventory();
    void WaitSelected() { selected = false; }
    // Takes the state record's hand item back into the hand after a load, quietly.
    void RestoreHand();
    // `obj` is leaving the game (a broken tool): out of the hand, a hotbar slot or the bag,
    // back into the world at the drop point. Anything else the player holds stays.
    void Release(eng::SceneObject& obj);

    // Where a dropped object goes: the drop point, pulled back in front of anything solid
    // between the view and it.
    glm::vec3 dropPoint() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    // Hands the held object back to physics and empties the hand; returns it.
    eng::SceneObject* letGo();
    void takeIntoHand(eng::SceneObject& obj);
    // Tells the tool actions which tool the object is, if any.
    void toolCheck(eng::SceneObject& obj);
    void showButton(eng::Ref<eng::SceneObject>& button, bool on);
    bool otherPanelOpen() const;
};

}  // namespace lapak
