/*
 * Keeps the sign and the flag gameVariable->bukaToko in step. Interact flips the flag and changes
 * the face itself; onLateUpdate compares the flag with shownOpen_ and redraws when other code has
 * changed it. Only opening completes the tutorial step.
 */
#include "game/shop/BukaTutupToko.h"

#include "engine/SceneObject.h"

namespace lapak {

void BukaTutupToko::onStart() { show(gameVariable && gameVariable->bukaToko); }

void BukaTutupToko::show(bool open) {
    shownOpen_ = open;
    const eng::MaterialPtr& m = open ? spriteBuka : spriteTutup;
    eng::MeshRenderer* face = spriteRenderer.get();
    // shownOpen_ is already set by now, so with no renderer or material the late check still finds
    // both sides equal and does not call show again every frame.
    if (!face || !m) return;
    // The picture and the faces under it (the board's other side).
    for (eng::MeshRenderer* r : face->object().getAllInChildren<eng::MeshRenderer>(true)) r->materials = {m};
}

void BukaTutupToko::Interact() {
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    if (gv->bukaToko) {
        if (PemberitahuanSistem* p = pemberitahuanSistem.get()) p->SendNotif("toko ditutup");
        show(false);
        gv->bukaToko = false;
        return;
    }
    if (TutorialStep* step = tutorial9.get()) step->Complete();
    if (PemberitahuanSistem* p = pemberitahuanSistem.get()) p->SendNotif("toko dibuka");
    show(true);
    gv->bukaToko = true;
}

// Late, so a shop the clock closed this frame shows closed in the same frame.
void BukaTutupToko::onLateUpdate() {
    // Comparing first means the materials are reassigned only on a change.
    if (const GameVariable* gv = gameVariable.get(); gv && gv->bukaToko != shownOpen_) show(gv->bukaToko);
}

void BukaTutupToko::describe(eng::Fields& f) {
    f.value("tutorial9", tutorial9);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("gameVariable", gameVariable);
    f.wired("spriteRenderer", spriteRenderer);
    f.value("spriteBuka", spriteBuka).runtime();
    f.value("spriteTutup", spriteTutup).runtime();
    f.prop<bool>("tampakBuka", [this] { return shownOpen_; });
    f.op("Interact", this, &BukaTutupToko::Interact);
}

}  // namespace lapak
