// The one interaction ray: every frame it finds what the player aims at from the centre of the
// view, lights it up, shows its name, icon and buttons, and hands the interact and pickup
// controls to the target's own entry (by collision layer first, then by the object's name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/items/KeteranganItem.h"
#include "game/player/Interactable.h"
#include "game/player/PickupTools.h"

namespace lapak {

class RaycastMaster final : public eng::Component {
    ENG_COMPONENT(RaycastMaster)
public:
    // The managers the ray hands the named objects and the people to. One that is not in the
    // game yet is left empty: using its object then costs a developer-log line.
    eng::InterfaceRef<Interactable> tutorial0;
    eng::Ref<GameVariable> gameVariable;
    eng::InterfaceRef<Interactable> busStopManager;
    eng::InterfaceRef<Interactable> tidur;
    eng::InterfaceRef<Interactable> pc;
    eng::InterfaceRef<InfoCard> keteranganGudang;
    eng::Ref<KeteranganItem> keteranganItem;
    eng::InterfaceRef<InfoCard> keteranganDisplay;
    eng::InterfaceRef<PickupHandler> pickupItem;
    eng::InterfaceRef<Interactable> warteg;
    eng::InterfaceRef<Interactable> bankAbc;
    // The left hand: its tool's icon goes on the interact button while an item is aimed at.
    eng::Ref<PickupTools> pickupTools;
    // While a panel has the player, the ray stands down: nothing behind the panel is lit,
    // carded or used by a key meant for the panel.
    eng::Ref<PlatformManager> platformManager;
    int layerRaycast = 0;  // bits of the layers whose objects are targets
    eng::Ref<eng::Camera> playerCamera;
    eng::Ref<eng::Image> imageInteract;
    eng::Ref<eng::Image> cursorImage;
    eng::Ref<eng::SceneObject> buttonInteract;
    eng::Ref<eng::SceneObject> buttonPickup;
    eng::Ref<eng::Text> textCursor;
    eng::Ref<eng::Text> textCursor2;
    std::vector<std::string> listSprite;  // picture names, each named like the target kind
    std::string DefaultSprite;
    eng::Ref<eng::SceneObject> objRaycast;
    bool interact = false;
    eng::Ref<eng::MeshRenderer> currentOutline;  // kept for the inspector; the target's own outline is used

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

    // The first picture in listSprite named `name`, letter case ignored; empty when none.
    std::string findSprite(std::string_view name) const;
    // Objects of the scene that the ray would dispatch to but that nothing answers, one line
    // per name ("'Komputer' wants Pc.Interact"). Written to the developer log at start.
    std::vector<std::string> unansweredTargets() const;

private:
    void miss();
    void release();
    void land(eng::SceneObject& h);
    void interactObject(eng::SceneObject& h);
    void pickupObject(eng::SceneObject& h);
    void character(eng::SceneObject& h);
    void buyNow(eng::SceneObject& h);

    void showButton(eng::Ref<eng::SceneObject>& button, bool on);
    void setIcon(const std::string& sprite);
    void setLine(eng::Ref<eng::Text>& line, const std::string& text);
    void setRaycasting(bool on);
    bool interactPressed() const;
    bool pickupPressed() const;

    bool landed_ = false;    // the set-up of the current target has run
    bool targeted_ = false;  // a target was taken (it may since have been destroyed)
    bool itemCardAsked_ = false;
    bool warnedNoRay_ = false;
};

}  // namespace lapak
