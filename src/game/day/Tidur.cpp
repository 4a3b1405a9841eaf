/*
 * Runs the end of a day in two halves. Interact() advances the clock, clears gameVariable->waktu
 * and shows the report, which then waits for the player. Close() starts the Bangun() routine,
 * which darkens the screen, swaps panels behind the black, charges the night and renews warehouses
 * and news. The open report guards the first half against a second night and waking_ guards the
 * other.
 */
#include "game/day/Tidur.h"

#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/UangConverter.h"

namespace lapak {

Tidur* Tidur::instance = nullptr;

void Tidur::onCreate() { eng::claimSingle(instance, this); }
void Tidur::onDestroy() { eng::releaseSingle(instance, this); }

void Tidur::onStart() {
    // Without a store the value is 0, which counts as not rated yet.
    feedback = preferences ? preferences->getInt(kKeyFeedback, 0) : 0;
    if (buttonNilai) buttonNilai->onClick.add(*this, [this] { BeriFeedback(); });
    if (buttonTutup) buttonTutup->onClick.add(*this, [this] { TutupFeedback(); });
    if (buttonClose) buttonClose->onClick.add(*this, [this] { Close(); });
}

void Tidur::Interact() {
    // The ray still sees the bed behind the open report and under the black overlay while the
    // player wakes: a second night then would skip a day and close the report unread.
    if (waking_ || (panelHarian && panelHarian->activeSelf())) return;
    // Asked for now and shown in Bangun(), so the ad has the time the player spends on the report
    // to load.
    if (interstitialAdController) interstitialAdController->LoadAd();
    if (waktu) waktu->UpdateHari(0.3f);
    // Stays false while the report is open; Bangun() sets it back once the screen is black.
    if (gameVariable) gameVariable->waktu = false;
    HitungPendapatan();
}

void Tidur::HitungPendapatan() {
    if (platformManager) platformManager->BukaUi(panelHarian.get());
    GameVariable* gv = gameVariable.get();
    // Without the game variables the panel is open all the same, with its texts left as they were.
    if (!gv) return;
    const float keluar = gv->pengeluaranHarian;
    const float masuk = gv->pendapatanHarian;
    if (textPengeluaran) textPengeluaran->text = "-" + UangConverter::ConvertUang(keluar);
    if (textPendapatan) textPendapatan->text = "+" + UangConverter::ConvertUang(masuk);
    const float d = masuk - keluar;
    // The sign is written here and the amount passed on is positive. Income 50 against spending 80
    // gives d = -30: the colour tag, a minus, then 30 converted. A zero total counts as a gain.
    if (textTotal)
        textTotal->text = d >= 0.0f ? "+" + UangConverter::ConvertUang(d)
                                    : std::string(kMerah) + "-" + UangConverter::ConvertUang(-d);
    // Cleared only after the texts are filled; a second call on the same day would report zeros.
    gv->pendapatanHarian = 0.0f;
    gv->pengeluaranHarian = 0.0f;
}

void Tidur::Close() {
    // A second press while the screen already darkens would wake the player twice.
    if (waking_) return;
    // Set before the routine starts, so the guard above already holds for the next press.
    waking_ = true;
    startRoutine(Bangun());
}

void Tidur::biayaMalam() {
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    eng::Random& rng = scene().random();
    // Both thresholds first: the lower a level, the less likely the night lowers it.
    const int a = rng.range(0, 10);
    const int b = rng.range(0, 20);
    // With food at 4, the draws 0 to 3 pass, a 40 % chance; from 10 up each draw passes, and at 0
    // none does.
    if (gv->progressMakanan - static_cast<float>(a) > 0.0f && makanDanMinum)
        makanDanMinum->UpdateMakanan(static_cast<float>(rng.range(1, 5)), false);
    // The wider draw makes drink safer at the same level: at 10 it is lowered half the time, and
    // only from 20 up for certain.
    if (gv->progressMinuman - static_cast<float>(b) > 0.0f && makanDanMinum)
        makanDanMinum->UpdateMinuman(static_cast<float>(rng.range(1, 5)), false);
}

// The routine is suspended twice, and objects may go away meanwhile, so the references are tested
// again after a wait.
eng::Routine Tidur::Bangun() {
    waking_ = true;
    if (interstitialAdController) interstitialAdController->ShowAd();
    eng::Tweens& tweens = scene().tweens();
    if (panelTidur) panelTidur->setActive(true);
    if (canvasGroupTidur) {
        // The previous fade-out lasts two seconds but waking_ drops after one, so that fade may
        // still be running on this group and would fight the new one.
        tweens.killTarget(canvasGroupTidur.get());
        canvasGroupTidur->blocksRaycasts = true;
        canvasGroupTidur->alpha = 0.0f;
        tweens.alpha(*canvasGroupTidur, 1.0f, kFadeSeconds);
    }
    // As long as the fade, so the report is taken down only when the black covers it.
    co_await eng::wait(kFadeSeconds);

    if (platformManager) platformManager->TutupUi();
    if (gameVariable) gameVariable->waktu = true;
    if (canvasGroupTidur) {
        tweens.killTarget(canvasGroupTidur.get());
        // The overlay goes once it has faded out, not half-way; as it clears, what shows
        // through (the rating prompt) can already be pressed.
        canvasGroupTidur->blocksRaycasts = false;
        // The callback holds its own references and tests them, because overlay and group may be
        // gone when the fade ends. It turns blocksRaycasts on again, undoing the early release
        // above for the next night.
        eng::Ref<eng::SceneObject> overlay = panelTidur;
        eng::Ref<eng::CanvasGroup> group = canvasGroupTidur;
        tweens.alpha(*canvasGroupTidur, 0.0f, kFadeSeconds).onComplete(eng::whileAlive(*this, [overlay, group] {
            if (overlay) overlay->setActive(false);
            if (group) group->blocksRaycasts = true;
        }));
    } else if (panelTidur) {
        panelTidur->setActive(false);
    }
    biayaMalam();
    // Half of the fade-out: the prompt and the renewals come while the overlay is still clearing.
    co_await eng::wait(1.0f);

    if (!canvasGroupTidur && panelTidur) panelTidur->setActive(false);
    // Must come after the TutupUi() above, which would otherwise close the prompt instead of the
    // report.
    if (feedback == 0 && gameVariable && gameVariable->hari > 3 && platformManager)
        platformManager->BukaUi(panelNilai.get());
    for (const auto& g : gudangs.items)
        if (g) g->ResetGudang();
    if (HariBaru* berita = beritaApp.get()) berita->ResetHari();
    if (tutorial15) tutorial15->Complete();
    // Lowered last, so neither the bed nor the close button can start another night before the
    // renewals are done.
    waking_ = false;
}

void Tidur::BeriFeedback() {
    eng::links().open(linkNilai);
    // The member counts for this session; the stored value is what onStart() reads next time.
    feedback = 1;
    if (preferences) preferences->setInt(kKeyFeedback, 1);
    if (platformManager) platformManager->TutupUi();
}

// Leaves `feedback` at 0, so the prompt returns after the next night.
void Tidur::TutupFeedback() {
    if (platformManager) platformManager->TutupUi();
}

void Tidur::describe(eng::Fields& f) {
    f.value("gudangs", gudangs).runtime();
    f.wired("interstitialAdController", interstitialAdController);
    f.wired("tutorial15", tutorial15);
    f.wired("beritaApp", beritaApp);
    f.wired("platformManager", platformManager);
    f.value("pemberitahuanSistem", pemberitahuanSistem).runtime();
    f.wired("makanDanMinum", makanDanMinum);
    f.wired("gameVariable", gameVariable);
    f.wired("waktu", waktu);
    f.value("panelHarian", panelHarian).runtime();
    f.value("textPengeluaran", textPengeluaran).runtime();
    f.value("textPendapatan", textPendapatan).runtime();
    f.value("textTotal", textTotal).runtime();
    f.value("buttonClose", buttonClose).runtime();
    f.value("panelTidur", panelTidur).runtime();
    f.value("canvasGroupTidur", canvasGroupTidur).runtime();
    f.value("panelNilai", panelNilai).runtime();
    f.value("buttonTutup", buttonTutup).runtime();
    f.value("buttonNilai", buttonNilai).runtime();
    f.value("feedback", feedback).runtime();
    f.value("linkNilai", linkNilai);
    f.op("Interact", this, &Tidur::Interact);
    f.op("HitungPendapatan", this, &Tidur::HitungPendapatan);
    f.op("Close", this, &Tidur::Close);
    f.op("BeriFeedback", this, &Tidur::BeriFeedback);
    f.op("TutupFeedback", this, &Tidur::TutupFeedback);
}

}  // namespace lapak
