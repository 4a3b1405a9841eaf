#include "game/tutorial/Tutorial0.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {
void outline(eng::SceneObject* o, bool on) {
    if (!o) return;
    for (auto* r : o->getAllInChildren<eng::MeshRenderer>(true)) r->outline = on;
}
}  // namespace

void Tutorial0::onSetup() {
    if (kakek && !kakek->activeSelf()) kakek->setActive(true);
    if (animatorKakek) animatorKakek->setFloat("Speed", kSpeedMelambai);
    outline(outlineKakek.get(), true);
}

void Tutorial0::DialogDenganKakek() {
    if (!dialogHandler) {
        eng::devlog().warn("Tutorial0: no dialogHandler; Kakek cannot talk");
        return;
    }
    if (dialogHandler->dalamDialog()) return;
    // Kakek teaches only while the tutorial runs and his step is open.
    if (!tutorialManager || !tutorialManager->berjalan() || tutorialManager->stepDone(step())) return;
    outline(outlineKakek.get(), false);
    // The step ends with the talk even when the conversation's own event is missing.
    eng::Ref<Tutorial0> self = this;
    dialogHandler->MulaiDialog(npcConversation, animatorKakek.get(), kakek.get(), [self] {
        if (self) self->Complete();
    });
}

void Tutorial0::onCompleted() {
    if (dialogHandler) dialogHandler->SelesaiDialog();
    outline(outlineKakek.get(), false);
    invoke("HilangkanKakek", kDetikHilang, [this] { HilangkanKakek(); });
}

void Tutorial0::onUpdate() {
    // A game loaded past this step has no Kakek waiting.
    if (kakek && kakek->activeSelf() && tutorialManager && tutorialManager->stepDone(step()) && !isInvoking("HilangkanKakek"))
        HilangkanKakek();
}

void Tutorial0::HilangkanKakek() {
    if (kakek) kakek->setActive(false);
}

void Tutorial0::describe(eng::Fields& f) {
    TutorialStep::describe(f);
    f.wired("dialogHandler", dialogHandler);
    f.wired("kakek", kakek);
    f.value("animatorKakek", animatorKakek).runtime();
    f.value("outlineKakek", outlineKakek).runtime();
    f.op("DialogDenganKakek", this, &Tutorial0::DialogDenganKakek);
    f.op("HilangkanKakek", this, &Tutorial0::HilangkanKakek);
}

}  // namespace lapak
