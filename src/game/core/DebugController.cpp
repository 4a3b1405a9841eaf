/*
 * Turns function keys into direct calls on the game's systems, using random amounts for money,
 * experience, food and drink. Each key works only if its own reference is set, so a partly wired
 * scene loses just those shortcuts. The scene's random generator is drawn from only when such a
 * key acts, so idle frames leave its sequence alone.
 */
#include "game/core/DebugController.h"

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/save/SaveSistem.h"

namespace lapak {

// Every key that went down this frame acts, in this order.
void DebugController::onUpdate() {
    const eng::Input& in = scene().input();
    eng::Random& rnd = scene().random();
    if (in.keyDown("F1") && pemberitahuanSistem) pemberitahuanSistem->SendNotif(rnd.range(0, 2) == 1 ? "tes" : "tes2");
    if (in.keyDown("F2") && uang) uang->TambahUang(static_cast<float>(rnd.range(1000, 100000)));
    if (in.keyDown("F3") && uang) uang->KurangiUang(static_cast<float>(rnd.range(1000, 100000)));
    if (in.keyDown("F4") && levelPemain) levelPemain->UpdateProgress(static_cast<float>(rnd.range(10, 100)));
    if (in.keyDown("F5") && makanDanMinum) {
        const int makan = rnd.range(1, 10);
        const int minum = rnd.range(1, 10);
        makanDanMinum->UpdateMakanan(static_cast<float>(makan), false);
        makanDanMinum->UpdateMinuman(static_cast<float>(minum), false);
    }
    if (in.keyDown("F6") && inventory) inventory->BukaInventory();
    // Tested last, so with F2 and F7 pressed in the same frame the money is added before SaveAll
    // runs.
    if (in.keyDown("F7") && saveSistem) saveSistem->SaveAll();
}

void DebugController::describe(eng::Fields& f) {
    f.wired("inventory", inventory);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("uang", uang);
    f.wired("levelPemain", levelPemain);
    f.wired("makanDanMinum", makanDanMinum);
    f.wired("saveSistem", saveSistem);
}

}  // namespace lapak
