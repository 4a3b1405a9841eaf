/*
 * Changes the cash and the day's tallies held in GameVariable and shows the result. A gain or a
 * payment updates the numbers at once, then starts a routine that spawns the pop-up, waits,
 * animates the cash label again and destroys the pop-up. A gain also animates the label straight
 * away, while a payment leaves that to its routine.
 */
#include "game/core/Uang.h"

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/UangConverter.h"

namespace lapak {

Uang* Uang::Instance = nullptr;

void Uang::onCreate() { eng::claimSingle(Instance, this); }
void Uang::onStart() { SetText(); }
void Uang::onDestroy() { eng::releaseSingle(Instance, this); }

void Uang::TambahUang(float value) {
    if (!gameVariable) return;
    const float gain = gameVariable->clover ? 2.0f * value : value;
    gameVariable->uangPemain += gain;
    gameVariable->pendapatanHarian += gain;
    if (audioManager) audioManager->PlayFx("uang");
    // The pop-up shows the amount as passed, not the doubled one.
    startRoutine(popUp(uangPlus, "+" + UangConverter::ConvertUang(value)));
    SetText();
}

void Uang::KurangiUang(float value) {
    if (!gameVariable) return;
    // Written so that an amount that is not a number is refused too.
    if (!(value <= gameVariable->uangPemain)) return;
    if (audioManager) audioManager->PlayFx("uang");
    // A payment of exactly the whole cash passes the test above and leaves 0.
    gameVariable->uangPemain -= value;
    gameVariable->pengeluaranHarian += value;
    startRoutine(popUp(uangMinus, "-" + UangConverter::ConvertUang(value)));
}

void Uang::SetText() {
    if (!textUang || !gameVariable) return;
    // From whatever the label shows now; the last tween to finish decides the final text.
    labelTujuan_ = UangConverter::ConvertUang(gameVariable->uangPemain);
    scene().tweens().text(*textUang, labelTujuan_, kLabelSeconds).ease(eng::Ease::OutQuad);
}

void Uang::onLateUpdate() {
    eng::Text* label = textUang.get();
    // The target text stays empty until SetText has run with both a label and a GameVariable, so
    // the label keeps its initial text until then.
    if (!label || labelTujuan_.empty() || label->text == labelTujuan_) return;
    if (scene().tweens().countFor(label) == 0) label->text = labelTujuan_;
}

// Both parameters are taken by value so that the coroutine frame owns them; the caller's temporary
// string does not outlive the call.
eng::Routine Uang::popUp(eng::TemplateRef which, std::string label) {
    eng::SceneObject* under = parent ? &parent->object() : nullptr;
    eng::Ref<eng::SceneObject> pop = scene().instantiate(which, under);
    if (pop)
        if (auto* text = pop->getInChildren<eng::Text>(true)) text->text = label;
    co_await eng::wait(kPopUpSeconds);
    // The label is refreshed even when no pop-up could be made.
    SetText();
    if (pop) scene().destroy(*pop);
}

void Uang::describe(eng::Fields& f) {
    f.wired("audioManager", audioManager);
    f.wired("gameVariable", gameVariable);
    f.value("textUang", textUang);
    f.value("parent", parent);
    f.value("uangPlus", uangPlus);
    f.value("uangMinus", uangMinus);
    f.op("TambahUang", this, &Uang::TambahUang);
    f.op("KurangiUang", this, &Uang::KurangiUang);
    f.op("SetText", this, &Uang::SetText);
}

}  // namespace lapak
