/*
 * Turns the tool in hand into an action on the interact key. PickupItem reports a tool through
 * AddSapu, AddFresher or AddBat when it enters the hand, and calls DropAction when the hand lets
 * go. Between those calls the three flags say which routine a press starts, and itemDurability
 * points at that tool's wear counter. Each routine switches on its animation, waits, and switches
 * it off again.
 */
#include "game/player/PickupAction.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "game/player/HandNames.h"

namespace lapak {

PickupAction* PickupAction::Instance = nullptr;

void PickupAction::onCreate() { eng::claimSingle(Instance, this); }
void PickupAction::onDestroy() { eng::releaseSingle(Instance, this); }

// Sets the icon in two places: on the button now, and as the ray's DefaultSprite. An empty icon
// leaves the button's picture as it is but still replaces the ray's default.
void PickupAction::SetInteraction(const std::string& icon) {
    if (imageInteract && !icon.empty()) imageInteract->sprite = icon;
    if (RaycastMaster* ray = rasycastMaster.get()) ray->DefaultSprite = icon;
}

// `flag` refers to one of the three members cleared on the first line, so the clearing must come
// before it is set. This keeps at most one tool flag on. `durability` may be null for a tool
// without a wear counter, and Menyemprot checks for that.
void PickupAction::hold(ItemDurability* durability, bool& flag, const std::string& icon) {
    sapu = airFresher = bat = false;
    itemDurability = durability;
    flag = true;
    SetInteraction(icon);
}

void PickupAction::AddSapu(ItemDurability* durability) { hold(durability, sapu, spriteSapu); }
void PickupAction::AddFresher(ItemDurability* durability) { hold(durability, airFresher, spriteAirFresher); }
void PickupAction::AddBat(ItemDurability* durability) { hold(durability, bat, spriteBat); }

void PickupAction::DropAction() {
    sapu = airFresher = bat = false;
    itemDurability = nullptr;
    SetInteraction(spriteDefault);
}

void PickupAction::setAnim(const char* name, bool on) {
    if (eng::Animator* a = handAnimator.get()) a->setBool(name, on);
}

// True while a panel is open or the player controller is switched off. Without a PlatformManager
// there is nothing to ask, so the tools stay usable.
bool PickupAction::frozen() const {
    const PlatformManager* panels = platformManager.get();
    if (!panels) return false;
    if (panels->ui) return true;
    const eng::Component* pc = panels->playerController.get();
    return pc && !pc->enabled();
}

void PickupAction::onUpdate() {
    const RaycastMaster* ray = rasycastMaster.get();
    if (ray && ray->interact) return;  // E belongs to what is aimed at
    const auto& in = scene().input();
    if (!in.keyDown("E") && !in.buttonDown("Interact")) return;
    if (frozen()) return;
    if (sapu) startRoutine(Menyapu());
    if (airFresher) startRoutine(Menyemprot());
    if (bat) startRoutine(Pukul());
}

// Sweeping here is only animation and sound; no wear is taken from the broom in this routine.
eng::Routine PickupAction::Menyapu() {
    setAnim(kAnimSapu, true);
    if (audioManager) audioManager->PlayFx("broom");
    co_await eng::wait(kSweepSeconds);
    setAnim(kAnimSapu, false);
}

// Wear is taken at the press, before the wait, so it counts against the can in hand at that moment
// even if the hand changes during the spray.
eng::Routine PickupAction::Menyemprot() {
    if (ItemDurability* wear = itemDurability.get()) wear->UpdateDurability();
    if (eng::ParticleSystem* cloud = particleSystemAirFresher.get()) cloud->play();
    setAnim(kAnimSemprot, true);
    if (audioManager) audioManager->PlayFx("spray");
    // Only the shop is freshened; outside it the spray is spent for nothing.
    if (gameVariable && gameVariable->ditoko)
        if (BauToko* shop = sampahDanBau.get()) shop->UpdateBau(1, true);
    co_await eng::wait(kSpraySeconds);
    // The particle system is looked up again, since it may have gone during the wait.
    if (eng::ParticleSystem* cloud = particleSystemAirFresher.get()) cloud->stop();
    setAnim(kAnimSemprot, false);
}

eng::Routine PickupAction::Pukul() {
    setAnim(kAnimBat, true);
    if (audioManager) audioManager->PlayFx("bat");
    co_await eng::wait(kSwingSeconds);
    setAnim(kAnimBat, false);
}

void PickupAction::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("audioManager", audioManager);
    f.wired("rasycastMaster", rasycastMaster);
    f.wired("sampahDanBau", sampahDanBau);
    f.wired("handAnimator", handAnimator);
    f.value("imageInteract", imageInteract);
    f.value("spriteDefault", spriteDefault);
    f.value("spriteSapu", spriteSapu);
    f.value("spriteAirFresher", spriteAirFresher);
    f.value("spriteBat", spriteBat);
    f.value("spriteBluePrint", spriteBluePrint);
    f.wired("particleSystemAirFresher", particleSystemAirFresher);
    f.value("itemDurability", itemDurability).runtime();
    f.value("sapu", sapu).runtime();
    f.value("airFresher", airFresher).runtime();
    f.value("bat", bat).runtime();
    f.wired("platformManager", platformManager);
    f.op("DropAction", this, &PickupAction::DropAction);
    f.op("SetInteraction", this, &PickupAction::SetInteraction);
}

}  // namespace lapak
