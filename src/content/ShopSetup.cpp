// The shop's own components on the town's pieces: a DisplayBarang on every stand (the extra
// ones hidden until the stand upgrade shows them), the sign's BukaTutupToko with its two faces,
// the shop zone's TriggerToko, and the stand card and pricing panel they use.
#include <string>

#include "content/HudDisplaySetup.h"
#include "content/TownBuilders.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/RaycastMaster.h"
#include "game/shop/BukaTutupToko.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/DisplayBarangUi.h"
#include "game/shop/KeteranganDisplay.h"
#include "game/shop/TriggerToko.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

void buildShopFloor(eng::Scene& scene, TownWiring& w, RaycastMaster& ray) {
    KeteranganDisplay& card = buildHudKeteranganDisplay(scene, w);
    DisplayBarangUi& panel = buildHudDisplayBarang(scene, w);
    ray.keteranganDisplay = &card;

    auto stand = [&](eng::SceneObject* o, const std::string& list, std::size_t i) {
        if (!o) {
            eng::devlog().warn("shop: " + list + " stand " + std::to_string(i + 1) + " is missing; skipped");
            return;
        }
        auto& d = o->add<DisplayBarang>();
        d.displayBarangUi = &panel;
        d.keteranganDisplay = &card;
        d.pemberitahuanSistem = w.pemberitahuanSistem;
    };
    for (std::size_t i = 0; i < w.town.displayToko.size(); ++i) stand(w.town.displayToko[i], "shop", i);
    for (std::size_t i = 0; i < w.town.listDisplay.size(); ++i) stand(w.town.listDisplay[i], "extra", i);

    if (eng::SceneObject* papan = w.town.papanToko) {
        auto& sign = papan->add<BukaTutupToko>();
        sign.pemberitahuanSistem = w.pemberitahuanSistem;
        sign.gameVariable = w.gameVariable;
        sign.tutorial9 = w.tutorialManager ? w.tutorialManager->step(9) : nullptr;
        sign.spriteRenderer = w.town.gambarPapan ? w.town.gambarPapan->get<eng::MeshRenderer>() : nullptr;
        sign.spriteBuka = town::looks().signOpen;
        sign.spriteTutup = town::looks().signClosed;
    }
    if (eng::SceneObject* zone = w.town.triggerToko) zone->add<TriggerToko>().gameVariable = w.gameVariable;
}

}  // namespace lapak
