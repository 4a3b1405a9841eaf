// The clinic: when food runs out the player is warned, and 10 seconds later faints behind a
// black transfer screen, wakes at the clinic with food and drink refilled, and pays the fee.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"

namespace lapak {

class MakanDanMinum;

class Puskesmas final : public eng::Component {
    ENG_COMPONENT(Puskesmas)
public:
    static constexpr float kWarningSeconds = 10.0f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kFee = 25.0f;

    eng::Ref<PlatformManager> platformManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<Uang> uang;
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<eng::SceneObject> spawnPuskesmas;
    eng::Ref<eng::Component> playerController;
    eng::Ref<eng::SceneObject> panelLoad;
    eng::Ref<eng::CanvasGroup> canvasGroupLoad;
    eng::Ref<eng::SceneObject> player;
    bool pingsan = false;

    void Pingsan();
    // Eating does not call the faint off: once warned, the player faints. Kept as the one
    // place a call-off would go.
    void BatalPingsan() {}

    void describe(eng::Fields& f) override;

private:
    eng::Routine sequence();
};

}  // namespace lapak
