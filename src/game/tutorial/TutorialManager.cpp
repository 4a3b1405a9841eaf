/*
 * Keeps which tutorial steps are done and drives the panels that show them. Everything derives
 * from progressTutorial: langkahAktif finds the first open step, LoadTutorial sets that step up
 * and schedules the big panel, and CekAkitfTutorialKecil swaps the small tutorial panel for the
 * clock when no step is left. On a new game LoadTutorial runs twice, once to start the opening
 * conversation and again when that ends. Delayed calls go through invoke, and OpenTutorial puts
 * itself off while a conversation is open.
 */
#include "game/tutorial/TutorialManager.h"

#include <cstddef>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/core/AudioManager.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/tutorial/DialogHandler.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

TutorialManager* TutorialManager::Instance = nullptr;

namespace {

void tampil(eng::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Indexed by step number, so the order must follow the steps. Raising kStepCount without adding a
// name here leaves a null pointer for describe to pass on.
constexpr const char* kStepNames[TutorialManager::kStepCount] = {
    "tutorial0", "tutorial1", "tutorial2",  "tutorial3",  "tutorial4",  "tutorial5",  "tutorial6",  "tutorial7",
    "tutorial8", "tutorial9", "tutorial10", "tutorial11", "tutorial12", "tutorial13", "tutorial14", "tutorial15"};

}  // namespace

void TutorialManager::onCreate() { eng::claimSingle(Instance, this); }
void TutorialManager::onDestroy() { eng::releaseSingle(Instance, this); }

// A step outside the list counts as not done, so an empty or short saved list needs no special
// care from callers.
bool TutorialManager::stepDone(int s) const {
    return s >= 0 && s < static_cast<int>(progressTutorial.size()) && progressTutorial[static_cast<std::size_t>(s)];
}

// True only when the step goes from open to done; a repeat or a number out of range gives false
// and changes nothing. A short list is grown first: ten saved flags keep their values and the
// added ones start false.
bool TutorialManager::completeStep(int s) {
    if (s < 0 || s >= kStepCount || stepDone(s)) return false;
    if (progressTutorial.size() < static_cast<std::size_t>(kStepCount)) progressTutorial.resize(kStepCount, false);
    progressTutorial[static_cast<std::size_t>(s)] = true;
    return true;
}

// The lowest open step, not the one after the last finished. Steps can be finished out of order:
// with 0, 1 and 3 done this gives 2, and once 2 is done it gives 4. With none open it gives -1.
int TutorialManager::langkahAktif() const {
    for (int i = 0; i < kStepCount; ++i)
        if (!stepDone(i)) return i;
    return -1;
}

// Accepts the -1 of langkahAktif and answers null, so callers pass it straight in and test only
// the pointer.
TutorialStep* TutorialManager::step(int i) const {
    return i >= 0 && i < kStepCount ? dynamic_cast<TutorialStep*>(langkah[static_cast<std::size_t>(i)].get()) : nullptr;
}

// Three cases. With step 0 open and no opening talk yet, the player is placed and the talk
// scheduled; its end calls this again. With step 0 open and the talk begun, step 0 is set up.
// Otherwise the first open step is set up, if there is one. The tick marks and small panels are
// refreshed in every case.
void TutorialManager::LoadTutorial() {
    berjalan_ = true;
    if (!stepDone(0)) {
        if (dialogPertamaKali) {
            if (TutorialStep* s = step(0)) s->SetupTutorial();
            invoke("OpenTutorial", kDelayPanelPertama, [this] { OpenTutorial(); });
            eng::devlog().info("misi pertama");
        } else {
            // Off while the player is moved to the starting place; DialogPertamaKali switches it
            // on again after the delay.
            if (characterController) characterController->setEnabled(false);
            if (player && posisiPertama) {
                player->transform.setPosition(posisiPertama->transform.position());
                player->transform.setRotation(posisiPertama->transform.rotation());
            }
            // Set before the talk is held: this is what sends the next LoadTutorial to step 0
            // instead of starting the talk over. It is saved, so a game saved during the talk also
            // loads into step 0.
            dialogPertamaKali = true;
            invoke("DialogPertamaKali", kDelayDialog, [this] { DialogPertamaKali(); });
            eng::devlog().info("dialog pertama kali");
        }
    } else {
        const int next = langkahAktif();
        if (TutorialStep* s = step(next)) {
            s->SetupTutorial();
            invoke("OpenTutorial", kDelayPanel, [this] { OpenTutorial(); });
        }
    }
    for (std::size_t i = 0; i < ceklis.size(); ++i)
        if (eng::Image* mark = ceklis[i]) tampil(&mark->object(), stepDone(static_cast<int>(i)));
    CekAkitfTutorialKecil();
}

void TutorialManager::CekAkitfTutorialKecil() {
    belomComplete = langkahAktif() >= 0;
    tampil(panelTutorialKecil.get(), belomComplete);
    tampil(panelWaktu.get(), !belomComplete);
    for (std::size_t i = 0; i < isiPanelWaktu.size(); ++i) tampil(isiPanelWaktu[i], !belomComplete);
}

// Row i stands for step i; an index of -1 matches none and leaves all rows faint.
void TutorialManager::pilihBaris(int index) {
    for (std::size_t i = 0; i < barisLangkah.size(); ++i)
        if (eng::Image* row = barisLangkah[i]) row->color.a = static_cast<int>(i) == index ? 0.3f : 0.08f;
}

void TutorialManager::SetContentTutorial(const DetailTutorial& detail) {
    if (textTutorialKecil) textTutorialKecil->text = detail.penjelasanSingkat;
    if (textTutorialBesar) textTutorialBesar->text = detail.penjelasanDetail;
    playVideo(detail.videoClip);
    // The highlight follows the first open step, whichever step the given texts belong to.
    pilihBaris(langkahAktif());
}

void TutorialManager::playVideo(const std::string& clip) {
    if (videoPlayer) videoPlayer->Play(clip);
}

void TutorialManager::OpenTutorial() {
    if (!panelTutorial) return;
    // A step finished early (the shop is clean from the start) must not close a conversation
    // that is still being read: the panel waits for it to end.
    if (dialogHandler && dialogHandler->dalamDialog()) {
        // Tries again after each kTungguDialog until the conversation is over.
        invoke("OpenTutorial", kTungguDialog, [this] { OpenTutorial(); });
        return;
    }
    if (platformManager) platformManager->BukaUi(panelTutorial.get());
    else tampil(panelTutorial.get(), true);
}

void TutorialManager::CloseTutorial() {
    // Hidden before the check below, so this panel cannot count as one still open. The platform's
    // UI mode is left only when no listed panel remains visible.
    tampil(panelTutorial.get(), false);
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (eng::SceneObject* p = panels[i]; p && p->activeInHierarchy()) return;
    if (platformManager) platformManager->TutupUi();
}

void TutorialManager::DialogPertamaKali() {
    if (characterController) characterController->setEnabled(true);
    if (dialogHandler) dialogHandler->MulaiDialog(npcConversation, nullptr, nullptr, [this] { EndDialogPertamaKali(); });
    else EndDialogPertamaKali();
}

void TutorialManager::EndDialogPertamaKali() {
    // If a conversation event brought us here, this closes the talk and drops the callback, so
    // LoadTutorial is not run a second time. If the callback did, the talk is already closed and
    // this returns at once.
    if (dialogHandler) dialogHandler->SelesaiDialog();
    LoadTutorial();
}

// Previews any step, done or open, in the big panel; the small panel's text stays as it was.
void TutorialManager::ButtonSelected(int index) {
    const TutorialStep* s = step(index);
    if (!s) return;
    if (textTutorialBesar) textTutorialBesar->text = s->detailTutorial.penjelasanDetail;
    playVideo(s->detailTutorial.videoClip);
    pilihBaris(index);
}

void TutorialManager::TutorialKecilPress() {
    const TutorialStep* s = step(langkahAktif());
    if (!s) return;
    if (textTutorialKecil) textTutorialKecil->text = s->detailTutorial.penjelasanSingkat;
    if (textTutorialBesar) textTutorialBesar->text = s->detailTutorial.penjelasanDetail;
    playVideo(s->detailTutorial.videoClip);
    pilihBaris(langkahAktif());
    OpenTutorial();
}

void TutorialManager::LewatiTutorial() {
    for (int i = 0; i < kStepCount; ++i) completeStep(i);
    dialogPertamaKali = true;
    // Drops the delayed calls, so a panel scheduled earlier does not open after the skip.
    // LoadTutorial then finds no open step and only refreshes the ticks and panels.
    cancelInvoke();
    LoadTutorial();
}

void TutorialManager::kabarBerhasil() {
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("Tutorial Berhasil");
    if (audioManager) audioManager->PlayFx("tutor");
}

void TutorialManager::describe(eng::Fields& f) {
    f.value("panelWaktu", panelWaktu).runtime();
    // Saved together with dialogPertamaKali; the active step and the ticks are worked out again
    // from this list.
    f.saved("progressTutorial", progressTutorial);
    f.value("ceklis", ceklis).runtime();
    f.value("characterController", characterController).runtime();
    f.value("player", player).runtime();
    f.value("posisiPertama", posisiPertama).runtime();
    f.value("panelTutorial", panelTutorial).runtime();
    f.value("panelTutorialKecil", panelTutorialKecil).runtime();
    f.value("textTutorialKecil", textTutorialKecil).runtime();
    f.value("textTutorialBesar", textTutorialBesar).runtime();
    f.value("dialogHandler", dialogHandler).runtime();
    f.value("platformManager", platformManager).runtime();
    for (int i = 0; i < kStepCount; ++i) f.value(kStepNames[i], langkah[static_cast<std::size_t>(i)]).runtime();
    f.value("panels", panels).runtime();
    f.saved("dialogPertamaKali", dialogPertamaKali);
    f.value("videoPlayer", videoPlayer).runtime();
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("audioManager", audioManager);
    f.value("isiPanelWaktu", isiPanelWaktu).runtime();
    f.value("barisLangkah", barisLangkah).runtime();
    f.value("belomComplete", belomComplete).runtime();
    f.prop<int>("langkahAktif", [this] { return langkahAktif(); }).runtime();
    f.op("LoadTutorial", this, &TutorialManager::LoadTutorial);
    f.op("OpenTutorial", this, &TutorialManager::OpenTutorial);
    f.op("CloseTutorial", this, &TutorialManager::CloseTutorial);
    f.op("DialogPertamaKali", this, &TutorialManager::DialogPertamaKali);
    f.op("EndDialogPertamaKali", this, &TutorialManager::EndDialogPertamaKali);
    f.op("ButtonSelected", this, &TutorialManager::ButtonSelected);
    f.op("TutorialKecilPress", this, &TutorialManager::TutorialKecilPress);
    f.op("CekAkitfTutorialKecil", this, &TutorialManager::CekAkitfTutorialKecil);
    f.op("LewatiTutorial", this, &TutorialManager::LewatiTutorial);
}

}  // namespace lapak
