#include "game/core/PlatformManager.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/GameVariable.h"

namespace lapak {

PlatformManager* PlatformManager::Instance = nullptr;

void PlatformManager::onCreate() { eng::claimSingle(Instance, this); }
void PlatformManager::onStart() { CekPlatform(); }
void PlatformManager::onDestroy() { eng::releaseSingle(Instance, this); }

void PlatformManager::setPlayerControl(bool on) {
    // The player rig may not exist in every scene; empty references are skipped.
    for (eng::Component* c : {characterController.get(), playerController.get(), headBob.get()})
        if (c) c->setEnabled(on);
}

void PlatformManager::BukaUi(eng::SceneObject* panel) {
    if (ui) TutupUi();

    auto& input = scene().input();
    input.cursorLocked = false;
    input.cursorVisible = true;
    setPlayerControl(false);
    open_ = true;
    if (gameVariable) gameVariable->waktu = false;
    if (look) look->setActive(false);
    if (!panel) return;

    ui = panel;
    panel->setActive(true);
    // A panel reopened while still popping in starts its pop-in again rather than fighting it.
    scene().tweens().killTarget(panel);
    panel->transform.localScale = glm::vec3(0.0f);
    scene().tweens().scale(*panel, glm::vec3(1.0f), kPopInSeconds).ease(eng::Ease::OutCubic);
}

void PlatformManager::TutupUi() {
    CekPlatform();
    setPlayerControl(true);
    open_ = false;
    if (gameVariable) gameVariable->waktu = true;
    if (look) look->setActive(true);
    if (eng::SceneObject* open = ui.get()) {
        open->setActive(false);
        ui = nullptr;
    }
}

void PlatformManager::CekPlatform() {
    // Locked to the centre on desktop, free on phones; visibility stays as it was left.
    scene().input().cursorLocked = !(gameVariable && gameVariable->android);
}

void PlatformManager::describe(eng::Fields& f) {
    f.value("look", look);
    f.wired("gameVariable", gameVariable);
    f.value("characterController", characterController);
    f.value("playerController", playerController);
    f.value("headBob", headBob);
    f.value("ui", ui);
    // The panel is named by path or by object name.
    f.op("BukaUi", "s", [this](const eng::Args& a) {
        const std::string& which = a.text(0);
        eng::SceneObject* panel = nullptr;
        if (which != "none") {
            panel = which.starts_with('/') ? scene().findPath(which)
                                           : scene().findByName(which.starts_with('@') ? which.substr(1) : which);
            if (!panel) throw eng::ArgError("BukaUi: no scene object " + which);
        }
        BukaUi(panel);
        return std::string();
    });
    f.op("TutupUi", this, &PlatformManager::TutupUi);
    f.op("CekPlatform", this, &PlatformManager::CekPlatform);
}

}  // namespace lapak
