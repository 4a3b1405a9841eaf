// The right-hand tools at work: E (or "Interact") sweeps with the broom, sprays the air
// freshener or swings the bat, unless the aim is on something to use. Also keeps the interact
// button's icon on the tool in hand.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Particles.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/player/ItemDurability.h"
#include "game/player/RaycastMaster.h"
#include "game/shop/BauToko.h"

namespace lapak {

class PickupAction final : public eng::Component {
    ENG_COMPONENT(PickupAction)
public:
    static PickupAction* Instance;

    static constexpr float kSweepSeconds = 2.0f;
    static constexpr float kSpraySeconds = 1.0f;
    static constexpr float kSwingSeconds = 0.5f;

    eng::Ref<GameVariable> gameVariable;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<RaycastMaster> rasycastMaster;
    eng::InterfaceRef<BauToko> sampahDanBau;
    eng::Ref<eng::Animator> handAnimator;
    eng::Ref<eng::Image> imageInteract;
    std::string spriteDefault;
    std::string spriteSapu;
    std::string spriteAirFresher;
    std::string spriteBat;
    std::string spriteBluePrint;
    eng::Ref<eng::ParticleSystem> particleSystemAirFresher;
    eng::Ref<ItemDurability> itemDurability;
    bool sapu = false;
    bool airFresher = false;
    bool bat = false;
    // No tool is used while a full-screen panel is open or the player is frozen.
    eng::Ref<PlatformManager> platformManager;

    void AddSapu(ItemDurability* durability);
    void AddFresher(ItemDurability* durability);
    void AddBat(ItemDurability* durability);
    void DropAction();
    void SetInteraction(const std::string& icon);

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    eng::Routine Menyapu();
    eng::Routine Menyemprot();
    eng::Routine Pukul();
    void hold(ItemDurability* durability, bool& flag, const std::string& icon);
    void setAnim(const char* name, bool on);
    bool frozen() const;
};

}  // namespace lapak
