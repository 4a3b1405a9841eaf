/*
 * Runs an auction from the walk to the stage to the handing over of the warehouse. MulaiLelang
 * sets the scene, then starts the countdown and the first bidding cycle on this component. A cycle
 * pairs a clock counted down in onUpdate with a routine that gives the rivals turns; each accepted
 * bid stops the running cycle, raises the price and starts another. When the clock runs out or the
 * player gives up, WaktuLelangHabis settles the result, and TutupLelang later restores the scene
 * and tells the warehouse. The name in pemenang carries the outcome between these steps.
 */
#include "game/auction/MekanikLelang.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/apps/InterstitialAdController.h"
#include "game/auction/Gudang.h"
#include "game/auction/NpcLelang.h"
#include "game/auction/TukangLelang.h"
#include "game/core/UangConverter.h"
#include "game/core/Uang.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/player/PlayerController.h"
#include "game/progress/LevelPemain.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/Puskesmas.h"

namespace lapak {

MekanikLelang* MekanikLelang::instance = nullptr;

namespace {

constexpr const char* kKamu = "kamu";
constexpr const char* kBidTertinggi = "Bid tertinggi : ";
constexpr float kWaktuSiklus = 10.0f;

std::string ok() { return std::string(); }

void show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The picture that fills in on a result panel: the first image under it with a fill method.
eng::Image* fillImageOf(eng::SceneObject& panel) {
    for (eng::Image* img : panel.getAllInChildren<eng::Image>(true))
        if (img->fillMethod != eng::FillMethod::None) return img;
    // Falls back to the panel's own image, which may be null; showResult checks for that.
    return panel.get<eng::Image>();
}

}  // namespace

// A level outside 1 to 5, including the 0 passed when there is no warehouse, repeats the previous
// reward: after a level 3 win that would be 50 again.
int MekanikLelang::ExpReward(int levelGudang, int previous) {
    switch (levelGudang) {
        case 1: return 10;
        case 2: return 20;
        case 3: return 50;
        case 4: return 80;
        case 5: return 100;
        default: return previous;
    }
}

// Cuts to tenths instead of rounding: 9.87 seconds becomes 98 tenths and reads as 9.8, so the
// display does not run ahead of the clock.
std::string MekanikLelang::FormatWaktu(float seconds) {
    // The last frame of a cycle can take the clock a hair below zero; it never reads negative.
    const double tenths = std::floor(static_cast<double>(std::max(seconds, 0.0f)) * 10.0);
    return eng::formatNumber(tenths / 10.0) + "s";
}

// The unnamed token is a coroutine parameter and so lives in this routine's frame. It goes away
// when the inner routine finishes, and equally when the wrapper is stopped halfway.
eng::Routine MekanikLelang::tracked(eng::Routine inner, std::shared_ptr<int>) { co_await std::move(inner); }

// Starts a routine on this component and returns a watch that expires once it has ended or been
// stopped. MulaiLelang needs this because it runs on the warehouse and would otherwise not notice
// a stopAllRoutines here.
std::weak_ptr<int> MekanikLelang::runHere(eng::Routine inner) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    startRoutine(tracked(std::move(inner), std::move(token)));
    return watch;
}

void MekanikLelang::setBidButtons(bool on) {
    if (buttonBid10) buttonBid10->interactable = on;
    if (buttonBid20) buttonBid20->interactable = on;
}

void MekanikLelang::setRivalsTransisi(float value) {
    for (const auto& npc : npcLelang.items) {
        if (!npc) continue;
        // A rival's idle variant repeats every 10 s, as long as a cycle: it would replace the
        // cheer in the very frame the clock ran out. The next auction's first ask restarts it.
        if (auto* rival = npc->get<NpcLelang>()) {
            rival->cancelInvoke("RandomAnimasi");
            rival->cancelInvoke("GantiAnimasi");
        }
        if (auto* anim = npc->get<eng::Animator>()) anim->setFloat(Transisi, value);
    }
}

// Parameters are taken by value because the routine is suspended many times, long after the
// caller's variables are gone.
eng::Routine MekanikLelang::MulaiLelang(eng::Ref<Gudang> gudangParam, eng::Ref<eng::SceneObject> tukangLelangParam,
                                        std::vector<eng::SceneObject*> npcLelangParam,
                                        eng::Ref<eng::SceneObject> posisiPlayer, float hargaMulaiParam) {
    // Requested at the start of the auction, since it is only shown at the end of TutupPelelangan.
    if (interstitialAdController) interstitialAdController->LoadAd();
    closing_ = false;
    gudang = gudangParam;
    tukangLelang = tukangLelangParam;
    cTukangLelang = tukangLelang ? tukangLelang->get<TukangLelang>() : nullptr;
    npcLelang.clear();
    for (eng::SceneObject* npc : npcLelangParam) npcLelang.push_back(npc);
    hargaGudang = hargaMulaiParam;
    // Both steps are fixed from the starting price and do not grow with the bids: a start of 1000
    // gives raises of 100 and 200 throughout.
    harga10Persen = 0.1f * hargaMulaiParam;
    harga20Persen = 0.2f * hargaMulaiParam;
    if (textButtonBid10) textButtonBid10->text = "Bid\n" + UangConverter::ConvertUang(harga10Persen);
    if (textButtonBid20) textButtonBid20->text = "Bid\n" + UangConverter::ConvertUang(harga20Persen);
    if (textHargaSekarang) {
        // A price still rolling from an earlier auction would write over the starting price.
        scene().tweens().killTarget(textHargaSekarang.get());
        textHargaSekarang->text = UangConverter::ConvertUang(hargaGudang);
    }
    // An empty name means that nobody has bid, which counts as a loss for the player if it stays
    // so.
    pemenang.clear();
    if (textPemenang) textPemenang->text = kBidTertinggi;
    co_await eng::wait(1.0f);

    // The lot is placed in this same moment and shows through the open grill.
    if (gudang) gudang->InteraksiTralis(true);
    if (gameVariable) gameVariable->canMove = false;
    if (playerController) playerController->PandanganLurus();
    if (player && posisiPlayer) {
        player->transform.setPosition(posisiPlayer->transform.position());
        player->transform.setRotation(posisiPlayer->transform.rotation());
        // The capsule goes with the body now, not at the next physics step.
        if (eng::PhysicsWorld* world = scene().physics()) world->sync();
    }
    for (const auto& o : listUiHide.items) show(o, false);
    co_await eng::wait(2.0f);

    if (platformManager) platformManager->BukaUi(uiTidur.get());
    if (canvasGroupTidur) {
        scene().tweens().killTarget(canvasGroupTidur.get());
        // The cover fades in from clear over two seconds, and the wait below lasts as long, so the
        // stage is changed while the screen is covered.
        canvasGroupTidur->alpha = 0.0f;
        scene().tweens().alpha(*canvasGroupTidur, 1.0f, 2.0f);
    }
    co_await eng::wait(2.0f);

    if (gudang) gudang->InteraksiTralis(false);
    if (platformManager) platformManager->TutupUi();
    if (audioManager) audioManager->PlayBg(1);
    if (tukangLelang) {
        tukangLelang->setActive(true);
        if (auto* anim = tukangLelang->get<eng::Animator>()) anim->setFloat(Transisi, 4.0f);
    }
    npcLelangClass.clear();
    for (const auto& o : npcLelang.items) {
        if (!o) continue;
        o->setActive(true);
        if (auto* npc = o->get<NpcLelang>()) {
            // Only rivals with an NpcLelang component take part in the bidding; the others are
            // shown but get no turn.
            npcLelangClass.push_back(npc);
            // Rivals get the same two raises as the player's buttons.
            npc->Setup(harga10Persen, harga20Persen);
        }
    }
    show(panelLelang, true);
    show(panelCountDown, true);
    show(panelMekanik, false);
    if (textCountDown) textCountDown->text = "LELANG DIMULAI !";
    ScaleCountDown();
    // Polled a frame at a time: a wait condition holding the token as a capture would be a
    // temporary of the co_await, which this compiler destroys twice.
    const std::weak_ptr<int> countdown = runHere(HitungMundurLelang());
    while (!countdown.expired()) co_await eng::nextFrame();

    // Only the first cycle is watched. It ends when a bid stops it, when all rivals have declined
    // or when the auction is over; later cycles are started by Bid without this routine.
    const std::weak_ptr<int> cycle = runHere(MulaiMekanik());
    while (!cycle.expired()) co_await eng::nextFrame();
}

// Takes seven seconds: three for the title, one for each number and one for the final word. The
// bidding panel appears only after that.
eng::Routine MekanikLelang::HitungMundurLelang() {
    static constexpr const char* kAngka[] = {"3", "2", "1"};
    co_await eng::wait(3.0f);
    for (const char* angka : kAngka) {
        if (textCountDown) textCountDown->text = angka;
        if (audioManager) audioManager->PlayFx("ready");
        ScaleCountDown();
        co_await eng::wait(1.0f);
    }
    if (textCountDown) textCountDown->text = "GO";
    if (audioManager) audioManager->PlayFx("go");
    ScaleCountDown();
    co_await eng::wait(1.0f);

    // MulaiLelang had merely switched this panel on; here it is opened through the platform
    // manager.
    if (platformManager) platformManager->BukaUi(panelLelang.get());
    show(panelCountDown, false);
    show(panelMekanik, true);
}

// Each new text pops up from nothing in half a second. The old tween is stopped first because it
// would be scaling the same object.
void MekanikLelang::ScaleCountDown() {
    if (!objTextCountDown) return;
    scene().tweens().killTarget(objTextCountDown.get());
    objTextCountDown->transform.localScale = glm::vec3(0.0f);
    scene().tweens().scale(*objTextCountDown, glm::vec3(1.0f), 0.5f);
}

// One bidding cycle. The clock stands still and the bid buttons are locked for the first second,
// then the rivals are asked one after another while onUpdate counts down.
eng::Routine MekanikLelang::MulaiMekanik() {
    jalankanMekanik = false;
    setBidButtons(false);
    co_await eng::wait(1.0f);

    // The leading player cannot raise their own bid.
    if (pemenang != kKamu) setBidButtons(true);
    // The clock must be refilled before jalankanMekanik is set; with the old time at or below
    // zero, onUpdate would end the auction at once.
    waktuLelang = kWaktuSiklus;
    if (sliderWaktu) sliderWaktu->setRange(0.0f, kWaktuSiklus);
    TextTimer();
    jalankanMekanik = true;

    ShuffleList(npcLelangClass.items, scene().random());
    // The rival asked last in the previous cycle sits this one out, so a rival who has just bid
    // does not raise its own bid. It is copied because the loop overwrites npcLelangTemp.
    const eng::Ref<NpcLelang> lewati = npcLelangTemp;
    // A copy: the list is only ever rebuilt between auctions, but a rival's turn may outlive anything.
    const std::vector<eng::Ref<NpcLelang>> urutan = npcLelangClass.items;
    for (const eng::Ref<NpcLelang>& npc : urutan) {
        if (!npc || npc.get() == lewati.get()) continue;
        npcLelangTemp = npc;
        // Turns do not overlap: the next rival is asked only once this one has finished. A bid
        // made during the turn stops this whole routine.
        co_await npc->Bid(waktuLelang);
    }
    // Every rival declined: the clock runs on down to the end of the cycle.
}

// The frame that takes the clock to zero or below still only updates the display; the result
// follows in the next frame. WaktuLelangHabis clears jalankanMekanik, so it runs once per auction
// end.
void MekanikLelang::onUpdate() {
    if (!jalankanMekanik) return;
    if (waktuLelang > 0.0f) {
        waktuLelang -= scene().time().deltaTime;
        if (sliderWaktu) sliderWaktu->setValue(waktuLelang);
        TextTimer();
    } else {
        WaktuLelangHabis();
    }
}

void MekanikLelang::TextTimer() {
    if (textWaktu) textWaktu->text = FormatWaktu(waktuLelang);
}

void MekanikLelang::PlayerBid(float bid) {
    const float cash = gameVariable ? gameVariable->uangPemain : 0.0f;
    // The whole new price must be covered, not just the raise: with a price of 900 and a raise of
    // 100, cash of 1000 is enough and 999 is not. A missing GameVariable counts as no cash.
    if (cash < hargaGudang + bid) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("uang kamu kurang");
        return;
    }
    // Locked at once, so a second press cannot raise the player's own bid before the next cycle
    // begins.
    setBidButtons(false);
    // Bid spares the rival in npcLelangTemp, as it may be the bidder. When the player bids, that
    // rival has to be silenced too, so all of them are handled here.
    for (const auto& npc : npcLelangClass.items)
        if (npc) npc->MatikanFx();
    Bid(bid, kKamu, player ? player->transform.position() : glm::vec3(0.0f));
}

// Common path for the player's and the rivals' bids. The amount is a raise added to the price, not
// a new total: 1100 with a raise of 200 becomes 1300.
void MekanikLelang::Bid(float randomUangBid, const std::string& namaNpc, glm::vec3 arah) {
    if (cTukangLelang) cTukangLelang->RotasiTukangLelang(arah);
    for (const auto& npc : npcLelangClass.items)
        if (npc && npc.get() != npcLelangTemp.get()) npc->MatikanFx();
    // Ends the running cycle and any rival still waiting to bid (possibly the caller itself).
    stopAllRoutines();

    pemenang = namaNpc;
    if (textPemenang) textPemenang->text = kBidTertinggi + namaNpc;
    hargaGudang += randomUangBid;
    if (textHargaSekarang) {
        // A price still rolling from the last bid rolls on from where it is now.
        scene().tweens().killTarget(textHargaSekarang.get());
        scene().tweens().text(*textHargaSekarang, UangConverter::ConvertUang(hargaGudang), 1.0f).ease(eng::Ease::OutQuad);
    }
    // Has to come after stopAllRoutines above, which would otherwise stop the new cycle as well.
    startRoutine(MulaiMekanik());
}

// Clearing the name makes this a loss even if the player was leading; the rest is the normal end
// of an auction.
void MekanikLelang::Menyerah() {
    jalankanMekanik = false;
    waktuLelang = 0.0f;
    pemenang.clear();
    WaktuLelangHabis();
}

// Shows the panel and fills its picture from empty to full within one second.
void MekanikLelang::showResult(eng::SceneObject* panel) {
    if (!panel) return;
    panel->setActive(true);
    if (eng::Image* fill = fillImageOf(*panel)) {
        scene().tweens().killTarget(fill);
        fill->setFill(0.0f);
        scene().tweens().fill(*fill, 1.0f, 1.0f);
    }
}

void MekanikLelang::WaktuLelangHabis() {
    // Stops any cycle or waiting rival. It must run before the screen guard is started below, or
    // the guard would be stopped with them.
    stopAllRoutines();
    jalankanMekanik = false;
    MakanDanMinum* kebutuhan = makanDanMinum.get();
    // Started before the experience is awarded, because that can open another panel over the
    // result. It is skipped when the auction screen is not visible.
    if (panelLelang && panelLelang->activeInHierarchy()) startRoutine(jagaLayarHasil());

    // Cash is not held for the auction and can fall while it runs (a clinic fee): a winner who
    // can no longer pay the final price loses the lot instead of getting it for free.
    if (pemenang == kKamu && !(gameVariable && hargaGudang <= gameVariable->uangPemain)) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("uang kamu kurang");
        // TutupPelelangan looks at the same name later, so clearing it here also makes the
        // warehouse treat the auction as lost.
        pemenang.clear();
    }

    // Covers a rival's win, giving up, a player who cannot pay and an auction without bids. The
    // lot itself is removed only when the screen is closed.
    if (pemenang != kKamu) {
        if (kebutuhan) {
            kebutuhan->UpdateMakanan(5.0f, false);
            kebutuhan->UpdateMinuman(10.0f, false);
        }
        showResult(panelKalah.get());
        if (audioManager) audioManager->PlayFx("kalah");
        return;
    }

    if (kebutuhan) {
        kebutuhan->UpdateMakanan(10.0f, false);
        kebutuhan->UpdateMinuman(15.0f, false);
    }
    showResult(panelMenang.get());
    if (audioManager) {
        audioManager->PlayFx("menang");
        audioManager->PlayFx("crowd");
    }
    setRivalsTransisi(7.0f);
    // The price is taken now, while the warehouse opens for the player only at the end of
    // TutupPelelangan.
    if (uang) uang->KurangiUang(hargaGudang);
    // exp still holds the previous reward at this point, which is what ExpReward falls back on.
    exp = ExpReward(gudang ? gudang->levelGudang : 0, exp);
    if (textExp) textExp->text = "+" + std::to_string(exp) + " Exp";
    if (levelPemain) levelPemain->UpdateProgress(static_cast<float>(exp));
}

eng::Routine MekanikLelang::jagaLayarHasil() {
    // Another panel opening now (the level-up panel of the experience just won) closes the
    // auction screen, and with it the result and its close control: the player would be left
    // frozen at the stage. Once nothing else is open, the screen comes back with its result.
    while (!closing_) {
        co_await eng::nextFrame();
        const MakanDanMinum* kebutuhan = makanDanMinum.get();
        const bool pingsan = kebutuhan && kebutuhan->puskesmas && kebutuhan->puskesmas->pingsan;
        // closing_ is read again because it may have changed during the frame just waited. The
        // screen also stays away while pingsan is set.
        if (!closing_ && !pingsan && panelLelang && !panelLelang->activeSelf() && platformManager && !platformManager->ui)
            platformManager->BukaUi(panelLelang.get());
    }
}

// Further presses are ignored while closing is under way; a second routine would report the result
// to the warehouse twice. The flag also lets jagaLayarHasil finish.
void MekanikLelang::TutupLelang() {
    if (closing_) return;
    closing_ = true;
    startRoutine(TutupPelelangan());
}

// Fades the screen to dark as at the start, then undoes the stage set-up behind it and hands over
// the warehouse last.
eng::Routine MekanikLelang::TutupPelelangan() {
    co_await eng::wait(1.0f);

    if (platformManager) platformManager->BukaUi(uiTidur.get());
    if (canvasGroupTidur) {
        scene().tweens().killTarget(canvasGroupTidur.get());
        canvasGroupTidur->alpha = 0.0f;
        scene().tweens().alpha(*canvasGroupTidur, 1.0f, 2.0f);
    }
    co_await eng::wait(2.0f);

    if (platformManager) platformManager->TutupUi();
    if (audioManager) audioManager->PlayBg(0);
    show(tukangLelang, false);
    // Empties the list of bidders only; the rival objects are still in npcLelang and are hidden
    // from there.
    npcLelangClass.clear();
    for (const auto& o : listUiHide.items) show(o, true);
    for (const auto& o : npcLelang.items) show(o, false);
    // Loops over pointers to the members, so the references themselves are not copied.
    for (auto* panel : {&panelLelang, &panelCountDown, &panelMekanik, &panelMenang, &panelKalah}) show(*panel, false);
    if (gameVariable) gameVariable->canMove = true;
    if (playerController) playerController->PandanganLurus();
    // The last cycle may have left the buttons locked, for example with the player in the lead.
    setBidButtons(true);
    if (buttonMenyerah) buttonMenyerah->interactable = true;
    if (interstitialAdController) interstitialAdController->ShowAd();
    // Kept set through the three seconds of waiting, which gives the screen guard time to see it
    // and stop.
    closing_ = false;

    // pemenang is still the value WaktuLelangHabis left; it is not cleared until the next auction
    // starts. The tutorial step is completed by a win only.
    if (pemenang == kKamu) {
        if (gudang) gudang->MenangGudang();
        if (TutorialStep* step = tutorial4.get()) step->Complete();
    } else if (gudang) {
        gudang->KalahGudang();
    }
}

void MekanikLelang::onCreate() { eng::claimSingle(instance, this); }

void MekanikLelang::onStart() {
    // The raise is read when the button is pressed, so this one subscription serves every auction
    // with its own amounts.
    if (buttonBid10) buttonBid10->onClick.add(*this, [this] { PlayerBid(harga10Persen); });
    if (buttonBid20) buttonBid20->onClick.add(*this, [this] { PlayerBid(harga20Persen); });
    if (buttonMenyerah) buttonMenyerah->onClick.add(*this, [this] { Menyerah(); });
}

void MekanikLelang::onDestroy() { eng::releaseSingle(instance, this); }

void MekanikLelang::describe(eng::Fields& f) {
    f.value("tutorial4", tutorial4);
    f.value("interstitialAdController", interstitialAdController);
    f.wired("gameVariable", gameVariable);
    f.wired("platformManager", platformManager);
    f.wired("audioManager", audioManager);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("uang", uang);
    f.wired("levelPemain", levelPemain);
    f.wired("makanDanMinum", makanDanMinum);
    f.value("player", player);
    f.value("playerController", playerController);
    f.value("panelLelang", panelLelang);
    f.value("panelCountDown", panelCountDown);
    f.value("panelMekanik", panelMekanik);
    f.value("panelMenang", panelMenang);
    f.value("panelKalah", panelKalah);
    f.value("objTextCountDown", objTextCountDown);
    f.value("uiTidur", uiTidur);
    f.value("canvasGroupTidur", canvasGroupTidur);
    f.value("listUiHide", listUiHide);
    f.value("buttonBid20", buttonBid20);
    f.value("buttonBid10", buttonBid10);
    f.value("buttonMenyerah", buttonMenyerah);
    f.value("sliderWaktu", sliderWaktu);
    f.value("textCountDown", textCountDown);
    f.value("textButtonBid10", textButtonBid10);
    f.value("textButtonBid20", textButtonBid20);
    f.value("textWaktu", textWaktu);
    f.value("textPemenang", textPemenang);
    f.value("textHargaSekarang", textHargaSekarang);
    f.value("textExp", textExp);
    f.value("gudang", gudang);
    f.value("tukangLelang", tukangLelang);
    f.value("npcLelang", npcLelang);
    f.value("npcLelangClass", npcLelangClass);
    f.value("exp", exp);
    f.value("harga10Persen", harga10Persen);
    f.value("harga20Persen", harga20Persen);
    f.value("hargaGudang", hargaGudang);
    f.value("jalankanMekanik", jalankanMekanik);
    f.value("waktuLelang", waktuLelang);
    f.value("pemenang", pemenang);
    f.value("npcLelangTemp", npcLelangTemp);
    f.value("cTukangLelang", cTukangLelang);

    f.op("PlayerBid", this, &MekanikLelang::PlayerBid);
    f.op("Bid", this, &MekanikLelang::Bid);
    f.op("Menyerah", this, &MekanikLelang::Menyerah);
    f.op("WaktuLelangHabis", this, &MekanikLelang::WaktuLelangHabis);
    f.op("TutupLelang", this, &MekanikLelang::TutupLelang);
    f.op("TextTimer", this, &MekanikLelang::TextTimer);
    f.op("ScaleCountDown", this, &MekanikLelang::ScaleCountDown);
    // Routines: the call starts them on the mechanic and returns at once.
    f.op("HitungMundurLelang", "", [this](const eng::Args&) {
        // No token is kept here, unlike in runHere, so nothing waits for the countdown to end.
        startRoutine(HitungMundurLelang());
        return ok();
    });
    f.op("MulaiMekanik", "", [this](const eng::Args&) {
        startRoutine(MulaiMekanik());
        return ok();
    });
}

}  // namespace lapak
