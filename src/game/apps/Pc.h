// The shop computer: interacting with it opens its desktop, a full-screen panel with an icon
// per app. One app window is open at a time; the corner clock follows the world clock.
#pragma once

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/player/Interactable.h"

namespace lapak {

class Pc final : public eng::Component, public Interactable {
    ENG_COMPONENT(Pc)
public:
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panelPc;
    eng::RefList<eng::SceneObject> listApp;  // the app windows, by icon
    eng::Ref<eng::Text> textJam;             // the desktop's clock
    eng::Ref<eng::Text> textJamWaktu;        // the HUD clock it copies

    void Interact() override;
    // Shows app `i` and hides every other; an index off the list only closes the open one.
    void BukaApp(int i);
    void TutupApp();
    int appTerbuka() const;  // -1 when none is open

    void onUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
