// The one interaction ray: every frame it finds what the player aims at from the centre of the
// view, lights it up, shows its name, icon and buttons, and hands the interact and pickup
// controls to the target's own entry (by collision layer first, then by the object's name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"

namespace lapak {

class RaycastMaster final : public eng::Component {
    ENG_COMPONENT(RaycastMaster)
public:
    // The targets' managers are reached by their named entries, so a manager that is not in
    // the scene yet only costs a developer-log line when the player uses it.
    eng::Ref<eng::Component> tutorial0;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Component> busStopManager;
    eng::Ref<eng::Component> tidur;
    eng::Ref<eng::Component> pc;
    eng::Ref<eng::Component> keteranganGudang;
    eng::Ref<eng::Component> keteranganItem;
    eng::Ref<eng::Component> keteranganDisplay;
    eng::Ref<eng::Component> pickupItem;
    eng::Ref<eng::Component> warteg;
    eng::Ref<eng::Component> bankAbc;
    int layerRaycast = 0;  // bits of the layers the ray can hit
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

    void onUpdate() override;
    void describe(eng::Fields& f) override;

    // Interact objects match in any letter case.
    static std::string upper(std::string_view name);
    // The first picture in listSprite named `name`, letter case ignored; empty when none.
    std::string findSprite(std::string_view name) const;

private:
    void miss();
    void release();
    void land(eng::SceneObject& h);
    void interactObject(eng::SceneObject& h);
    void pickupObject(eng::SceneObject& h);
    void character(eng::SceneObject& h);
    void buyNow(eng::SceneObject& h);
    void dispatchInteract(eng::SceneObject& h);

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
