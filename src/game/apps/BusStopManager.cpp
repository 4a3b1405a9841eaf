#include "game/apps/BusStopManager.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Inspect.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace lapak {

void BusStopManager::onStart() {
    // The two places not served yet keep their buttons unbound, under their covers.
    if (buttonStore) buttonStore->onClick.add(*this, [this] { FadePanel(posisiStore.get()); });
    if (buttonRumah) buttonRumah->onClick.add(*this, [this] { FadePanel(posisiRumah.get()); });
    if (buttonGudang) buttonGudang->onClick.add(*this, [this] { FadePanel(posisiGudang.get()); });
}

void BusStopManager::Interact() {
    if (berangkat || (panelHalte && panelHalte->activeSelf())) return;
    if (platformManager) platformManager->BukaUi(panelHalte.get());
}

void BusStopManager::FadePanel(eng::SceneObject* destination) {
    if (berangkat) return;
    if (!destination) {
        // Designer data: the trip cannot go anywhere, so it does not start. The panel stays.
        eng::devlog().warn("BusStopManager: a destination has no arrival point; the player stays and the clock is untouched");
        return;
    }
    berangkat = true;
    if (audioManager) audioManager->PlayFx("bis");
    destinasi = destination;
    if (gameVariable) gameVariable->waktu = false;
    if (panelLoad) panelLoad->setActive(true);
    if (canvasGroupLoad) {
        scene().tweens().killTarget(canvasGroupLoad.get());
        canvasGroupLoad->alpha = 0.0f;
        // Slow at first, so the bus is seen pulling up before the screen is black.
        scene().tweens().alpha(*canvasGroupLoad, 1.0f, kFadeSeconds).ease(eng::Ease::InOutSine);
    }
    // The panel stays open until the player is moved; it only stands aside for the view.
    showPanel(false);
    if (Bis* b = bis.get(); b && player) {
        b->Datang(player->transform.position(), kFadeSeconds * 0.85f);
        lookAtBus();
    }
    startRoutine(Go());
}

void BusStopManager::showPanel(bool on) {
    if (!panelHalte) return;
    if (auto* g = panelHalte->get<eng::CanvasGroup>()) g->alpha = on ? 1.0f : 0.0f;
}

// Turns the player from the stop's sign to the road, level, looking up the street the bus comes
// down, so it is seen coming in before the screen is black.
void BusStopManager::lookAtBus() {
    PlayerController* pc = playerController.get();
    Bis* b = bis.get();
    if (!pc || !b || !player) return;
    eng::SceneObject* stop = b->berhentiDekat(player->transform.position());
    if (!stop) return;
    const glm::vec3 from_ = stop->transform.position() - stop->transform.forward() * kLookUpStreet;
    const glm::vec3 d = from_ - player->transform.position();
    if (glm::length(glm::vec2(d.x, d.z)) < 0.5f) return;
    const float from = player->transform.eulerAngles().y;
    float to = glm::degrees(std::atan2(-d.x, -d.z));
    while (to - from > 180.0f) to -= 360.0f;
    while (to - from < -180.0f) to += 360.0f;
    const float pitch = -pc->_rotationX;
    eng::Ref<PlayerController> view = pc;
    scene().tweens().value(pc, life(), 0.0f, 1.0f, kTurnSeconds, [view, from, to, pitch](float t) {
        if (view) view->setView(from + (to - from) * t, pitch * (1.0f - t));
    }).ease(eng::Ease::InOutSine);
}

eng::Routine BusStopManager::Go() {
    co_await eng::wait(kFadeSeconds);

    // The screen is black. An arrival point gone meanwhile leaves the player and the clock be.
    eng::SceneObject* to = destinasi.get();
    if (playerController) scene().tweens().killTarget(playerController.get());
    if (to && player) {
        player->transform.setPosition(to->transform.position());
        player->transform.setRotation(to->transform.rotation());
        if (PlayerController* pc = playerController.get()) {
            pc->PandanganLurus();
            pc->moveDirection = glm::vec3(0.0f);
        }
    } else {
        eng::devlog().warn("BusStopManager: the arrival point went away during the trip; the player stays");
    }
    if (platformManager) platformManager->TutupUi();
    showPanel(true);
    // Someone was already waiting at the stop of arrival: the bus drives off as the view clears.
    if (Bis* b = bis.get(); b && to) b->Pergi(to->transform.position(), kFadeSeconds + kPauseSeconds);
    // TutupUi runs the clock again at once; the trip keeps it stopped until its minutes are in.
    if (gameVariable) gameVariable->waktu = false;
    co_await eng::wait(kPauseSeconds);

    if (gameVariable) {
        gameVariable->waktu = true;
        // Past the end of the day the clock rolls over to the next one on its next frame.
        if (to) gameVariable->jamFloat += kTripDay;
    }
    if (canvasGroupLoad) scene().tweens().alpha(*canvasGroupLoad, 0.0f, kFadeSeconds);
    co_await eng::wait(kFadeSeconds);
    if (panelLoad) panelLoad->setActive(false);
    berangkat = false;
}

void BusStopManager::describe(eng::Fields& f) {
    f.wired("platformManager", platformManager);
    f.wired("gameVariable", gameVariable);
    f.wired("audioManager", audioManager);
    f.value("pemberitahuanSistem", pemberitahuanSistem);
    f.value("makanDanMinum", makanDanMinum);
    f.value("panelLoad", panelLoad);
    f.value("panelHalte", panelHalte);
    f.value("player", player);
    f.value("posisiStore", posisiStore);
    f.value("posisiRumah", posisiRumah);
    f.value("posisiGudang", posisiGudang);
    f.value("posisiBlackMarket", posisiBlackMarket);
    f.value("posisiStadion", posisiStadion);
    f.value("buttonStore", buttonStore);
    f.value("buttonRumah", buttonRumah);
    f.value("buttonGudang", buttonGudang);
    f.value("buttonBlackMarket", buttonBlackMarket);
    f.value("buttonStadion", buttonStadion);
    f.value("canvasGroupLoad", canvasGroupLoad);
    f.value("blockingBlackMarket", blockingBlackMarket);
    f.value("blockingStadion", blockingStadion);
    f.value("destinasi", destinasi).runtime();
    f.value("bis", bis);
    f.value("playerController", playerController);
    f.value("berangkat", berangkat).runtime();
    f.op("Interact", this, &BusStopManager::Interact);
    f.op("CekLevel", this, &BusStopManager::CekLevel);
    // A destination by the name of its arrival point (a script's trip without the panel).
    f.op("FadePanel", "s", [this](const eng::Args& a) {
        const std::string& which = a.text(0);
        eng::SceneObject* to = which == "none" ? nullptr : scene().findByName(which.starts_with('@') ? which.substr(1) : which);
        if (!to && which != "none") throw eng::ArgError("FadePanel: no scene object " + which);
        FadePanel(to);
        return std::string();
    });
}

}  // namespace lapak
