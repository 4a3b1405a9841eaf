/*
 * Plays the faint as one timed routine: a warning and its delay, a fade to the loading panel, the
 * move to the spawn object with food and drink topped up, then a fade back and the fee. The
 * pingsan flag spans the whole run and turns away further calls, which matter because food staying
 * at zero can trigger Pingsan repeatedly.
 */
#include "game/progress/Puskesmas.h"

#include <algorithm>

#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/progress/MakanDanMinum.h"

namespace lapak {

void Puskesmas::Pingsan() {
    if (pingsan) return;
    startRoutine(sequence());
}

eng::Routine Puskesmas::sequence() {
    pingsan = true;
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("Kamu akan pingsan dalam 10 detik");
    co_await eng::wait(kWarningSeconds);

    if (platformManager) platformManager->TutupUi();
    co_await eng::wait(1.0f);

    if (playerController) playerController->setEnabled(false);
    if (platformManager) platformManager->BukaUi(nullptr);
    if (panelLoad) panelLoad->setActive(true);
    if (canvasGroupLoad) {
        // Ends any tween still working on this group, so it can't pull the alpha against the new
        // fade from 0 to 1.
        scene().tweens().killTarget(canvasGroupLoad.get());
        canvasGroupLoad->alpha = 0.0f;
        scene().tweens().alpha(*canvasGroupLoad, 1.0f, kFadeSeconds);
    }
    co_await eng::wait(kFadeSeconds);

    // Moved only after the fade-in has had its full time, so the jump happens behind the panel.
    if (player && spawnPuskesmas) {
        player->transform.setPosition(spawnPuskesmas->transform.position());
        player->transform.setRotation(spawnPuskesmas->transform.rotation());
    }
    if (platformManager) platformManager->TutupUi();
    if (makanDanMinum) {
        // Adds 100 rather than filling to the cap: with a cap of 120, food at 0 ends at 100 and
        // food at 30 stops at 120.
        makanDanMinum->UpdateMakanan(100.0f, true);
        makanDanMinum->UpdateMinuman(100.0f, true);
    }
    co_await eng::wait(1.0f);

    if (canvasGroupLoad) scene().tweens().alpha(*canvasGroupLoad, 0.0f, kFadeSeconds);
    co_await eng::wait(kFadeSeconds);

    if (panelLoad) panelLoad->setActive(false);
    if (playerController) playerController->setEnabled(true);
    // The fee is limited to what the player has: with 10 left, 10 is taken instead of 25.
    if (uang && gameVariable) uang->KurangiUang(std::min(kFee, gameVariable->uangPemain));
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("bayar biaya pingsan 25 Rz");
    pingsan = false;
}

void Puskesmas::describe(eng::Fields& f) {
    f.wired("platformManager", platformManager);
    f.wired("gameVariable", gameVariable);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("uang", uang);
    f.wired("makanDanMinum", makanDanMinum);
    f.value("spawnPuskesmas", spawnPuskesmas);
    f.value("playerController", playerController);
    f.value("panelLoad", panelLoad);
    f.value("canvasGroupLoad", canvasGroupLoad);
    f.value("player", player);
    f.value("pingsan", pingsan);
    f.op("Pingsan", this, &Puskesmas::Pingsan);
    f.op("BatalPingsan", this, &Puskesmas::BatalPingsan);
}

}  // namespace lapak
