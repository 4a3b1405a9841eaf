/*
 * Runs one conversation from opening to close. MulaiDialog hides the HUD, turns the NPC, raises
 * dalamDialog_ and hands the conversation to the panel. The end comes either from the panel
 * through kitSelesai, which runs the caller's callback, or straight through SelesaiDialog, which
 * drops it. Both ways share SelesaiDialog's cleanup and the Tutup fade, and dalamDialog_ lets only
 * the first of them act.
 */
#include "game/tutorial/DialogHandler.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace lapak {

namespace {

void tampil(eng::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// The turn about the vertical axis that points the NPC's forward (-Z) at `target`.
glm::quat facing(const glm::vec3& from, const glm::vec3& target, const glm::quat& fallback) {
    const glm::vec3 d = target - from;
    // Measured flat, so a target straight above or at the same spot gives no direction and keeps
    // the fallback. A target one unit along +X gives a yaw of atan2(-1, 0), -90 degrees, which
    // swings -Z round to +X.
    if (d.x * d.x + d.z * d.z < 1e-6f) return fallback;
    const float yaw = std::atan2(-d.x, -d.z);
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void DialogHandler::onStart() {
    // MulaiDialog calls this too, so the flag keeps the panel's end from being subscribed twice.
    if (dialogueKit && !listening_) {
        dialogueKit->onSelesai.add(*this, [this] { kitSelesai(); });
        listening_ = true;
    }
}

void DialogHandler::MulaiDialog(const eng::Conversation& conversation, eng::Animator* anim, eng::SceneObject* npc,
                                std::function<void()> selesai) {
    onStart();  // listen even when a conversation starts before the first frame
    animator = anim;
    rotasiKePlayer = npc;
    selesai_ = std::move(selesai);
    for (std::size_t i = 0; i < listUiToHide.size(); ++i) tampil(listUiToHide[i], false);
    if (npc) {
        if (gameVariable) gameVariable->namaNpc = npc->name;
        rotasiAwal = npc->transform.rotation();
        if (player) npc->transform.setRotation(facing(npc->transform.position(), player->transform.position(), rotasiAwal));
    }
    if (anim) anim->setFloat("Speed", 5.0f);
    // Raised before the panel starts: kitSelesai returns without running the callback while this
    // is false.
    dalamDialog_ = true;
    if (platformManager) platformManager->BukaUi(uiDialog.get());
    else tampil(uiDialog.get(), true);
    if (dialogueKit) dialogueKit->start(conversation);
    else {
        eng::devlog().warn("DialogHandler: no dialogue kit; the conversation ends at once");
        kitSelesai();
    }
}

void DialogHandler::kitSelesai() {
    if (!dalamDialog_) return;
    // Taken out first because SelesaiDialog clears selesai_, and run last so the callback finds
    // the conversation already closed.
    std::function<void()> then = std::move(selesai_);
    selesai_ = nullptr;
    SelesaiDialog();
    if (then) then();
}

void DialogHandler::SelesaiDialog() {
    if (!dalamDialog_) return;
    // Lowered before end(), so an onSelesai raised from there finds nothing left to do.
    dalamDialog_ = false;
    selesai_ = nullptr;
    if (animator) animator->setFloat("Speed", 0.0f);
    if (eng::SceneObject* npc = rotasiKePlayer.get()) npc->transform.setRotation(rotasiAwal);
    if (dialogueKit) dialogueKit->end();
    startRoutine(Tutup());
}

eng::Routine DialogHandler::Tutup() {
    eng::Tweens& tweens = scene().tweens();
    tampil(panelTidur.get(), true);
    if (canvasGroupTidur) {
        tweens.killTarget(canvasGroupTidur.get());
        canvasGroupTidur->alpha = 0.0f;
        tweens.alpha(*canvasGroupTidur, 1.0f, kFadeSeconds).ease(eng::Ease::Linear);
    }
    if (platformManager) platformManager->TutupUi();
    tampil(uiDialog.get(), false);
    // Two seconds of fading in and one of full cover, so the HUD returns behind the panel.
    co_await eng::wait(3.0f);

    for (std::size_t i = 0; i < listUiToHide.size(); ++i) tampil(listUiToHide[i], true);
    if (canvasGroupTidur) {
        tweens.killTarget(canvasGroupTidur.get());
        tweens.alpha(*canvasGroupTidur, 0.0f, kFadeSeconds).ease(eng::Ease::Linear);
    }
    co_await eng::wait(2.0f);
    tampil(panelTidur.get(), false);
}

void DialogHandler::describe(eng::Fields& f) {
    f.wired("player", player);
    f.wired("platformManager", platformManager);
    f.wired("uiDialog", uiDialog);
    f.value("listUiToHide", listUiToHide).runtime();
    f.wired("panelTidur", panelTidur);
    f.wired("canvasGroupTidur", canvasGroupTidur);
    f.value("animator", animator).runtime();
    f.value("rotasiKePlayer", rotasiKePlayer).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("dialogueKit", dialogueKit);
    f.prop<bool>("dalamDialog", [this] { return dalamDialog_; }).runtime();
    f.op("SelesaiDialog", this, &DialogHandler::SelesaiDialog);
}

}  // namespace lapak
