// The bus stops: a stop opens its destination panel; a destination plays the bus, fades to
// black, moves the player to its arrival point, takes 36 game minutes and fades back in.
// The shop, the home and the warehouses are served; the black market and the stadium not yet.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/ui/Widgets.h"
#include "game/apps/Bis.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/player/Interactable.h"
#include "game/player/PlayerController.h"
#include "game/progress/MakanDanMinum.h"

namespace lapak {

class BusStopManager final : public eng::Component, public Interactable {
    ENG_COMPONENT(BusStopManager)
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kPauseSeconds = 1.0f;
    static constexpr float kTripDay = 0.025f;  // of a day: 36 game minutes
    static constexpr float kTurnSeconds = 0.6f;
    static constexpr float kLookUpStreet = 14.0f;  // metres before the stop the view turns to

    eng::Ref<PlatformManager> platformManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;  // not used by the trip
    eng::Ref<MakanDanMinum> makanDanMinum;              // not used by the trip
    eng::Ref<eng::SceneObject> panelLoad;
    eng::Ref<eng::SceneObject> panelHalte;
    eng::Ref<eng::SceneObject> player;
    eng::Ref<eng::SceneObject> posisiStore;
    eng::Ref<eng::SceneObject> posisiRumah;
    eng::Ref<eng::SceneObject> posisiGudang;
    eng::Ref<eng::SceneObject> posisiBlackMarket;
    eng::Ref<eng::SceneObject> posisiStadion;
    eng::Ref<eng::Button> buttonStore;
    eng::Ref<eng::Button> buttonRumah;
    eng::Ref<eng::Button> buttonGudang;
    eng::Ref<eng::Button> buttonBlackMarket;
    eng::Ref<eng::Button> buttonStadion;
    eng::Ref<eng::CanvasGroup> canvasGroupLoad;
    eng::Ref<eng::SceneObject> blockingBlackMarket;
    eng::Ref<eng::SceneObject> blockingStadion;
    eng::Ref<eng::SceneObject> destinasi;
    // The sight of the trip: the bus at the stops, and the player turned to see it come.
    eng::Ref<Bis> bis;
    eng::Ref<PlayerController> playerController;
    bool berangkat = false;  // a trip is under way: a second choice waits for it to end

    void Interact() override;
    void FadePanel(eng::SceneObject* destination);
    void CekLevel() {}

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::Routine Go();
    void lookAtBus();
    void showPanel(bool on);
};

}  // namespace lapak
