/*
 * Opens the computer's desktop and switches between its app windows. BukaApp does the switching,
 * TutupApp is the same pass with an index that matches no window, and appTerbuka reads the open
 * app from the windows themselves, so no separate index has to be kept in step.
 */
#include "game/apps/Pc.h"

#include "engine/Inspect.h"

namespace lapak {

void Pc::Interact() {
    if (panelPc && panelPc->activeSelf()) return;
    // Done before the panel opens, so the desktop comes up without the app left open last time.
    TutupApp();
    if (platformManager) platformManager->BukaUi(panelPc.get());
}

void Pc::BukaApp(int i) {
    for (std::size_t k = 0; k < listApp.size(); ++k)
        if (eng::SceneObject* app = listApp[k]) app->setActive(static_cast<int>(k) == i);
}

void Pc::TutupApp() { BukaApp(-1); }

int Pc::appTerbuka() const {
    for (std::size_t k = 0; k < listApp.size(); ++k)
        if (const eng::SceneObject* app = listApp[k]; app && app->activeSelf()) return static_cast<int>(k);
    return -1;
}

void Pc::onUpdate() {
    if (!panelPc || !panelPc->activeSelf()) return;
    // Writes only when the two texts differ.
    if (textJam && textJamWaktu && textJam->text != textJamWaktu->text) textJam->text = textJamWaktu->text;
}

void Pc::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("platformManager", platformManager);
    f.value("panelPc", panelPc);
    f.value("listApp", listApp);
    f.value("textJam", textJam);
    f.value("textJamWaktu", textJamWaktu);
    f.op("Interact", this, &Pc::Interact);
    f.op("BukaApp", this, &Pc::BukaApp);
    f.op("TutupApp", this, &Pc::TutupApp);
    f.prop<int>("appTerbuka", [this] { return appTerbuka(); });
}

}  // namespace lapak
