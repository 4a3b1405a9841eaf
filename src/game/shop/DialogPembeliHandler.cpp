/*
 * Runs one haggle as a state machine held in state_. MulaiObrolan moves it from Tutup through
 * Membuka to Memilih, or to a refusal; the buttons act only in Memilih, and the waiting routines
 * hold it in Menunggu. A banner then marks Berhasil or Gagal, and the matching BerhasilNego or
 * GagalNego settles the talk and returns to Tutup. Payment happens before the success banner, but
 * the item and the experience are settled only at the end, with paid_ recording which ending is
 * due. If another panel replaces the chat, onUpdate does that settling instead.
 */
#include "game/shop/DialogPembeliHandler.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UangConverter.h"
#include "game/items/ItemPrefab.h"
#include "game/shop/NpcPembeli.h"

namespace lapak {

DialogPembeliHandler* DialogPembeliHandler::Instance = nullptr;

namespace {
// The chance of refusal starts at 0.2 and grows by 0.3 per granted raise while it is below 0.99:
// 0.2, 0.5, 0.8, then 1.1. At 1.1 a roll between 0 and 1 is always under it, so at most three
// raises are granted in a talk.
constexpr float kChanceAwal = 0.2f;
constexpr float kChanceNaik = 0.3f;
constexpr float kChanceBatas = 0.99f;
}  // namespace

// The lists are function statics, so the returned reference stays valid and pilih can pass on a
// reference to one of their lines. Kemahalan leaves the switch and shares the final return with
// any value outside the enum.
const std::vector<std::string>& DialogPembeliHandler::kataBawaan(Kata which) {
    static const std::vector<std::string> pembuka = {"Barangnya bagus, saya tawar", "Kalau boleh, saya ambil"};
    static const std::vector<std::string> menawar = {"Ya sudah, saya naikkan jadi", "Oke, saya tambah sedikit:"};
    static const std::vector<std::string> menolak = {"Wah, segitu saja saya tidak sanggup", "Maaf, saya tidak bisa naik lagi"};
    static const std::vector<std::string> kemahalan = {"Mahal sekali, saya tidak jadi", "Harganya kemahalan, permisi"};
    switch (which) {
    case Kata::Pembuka: return pembuka;
    case Kata::Menawar: return menawar;
    case Kata::Menolak: return menolak;
    case Kata::Kemahalan: break;
    }
    return kemahalan;
}

int DialogPembeliHandler::ExpOf(ItemRarity rarity) {
    switch (rarity) {
    case ItemRarity::Common: return 2;
    case ItemRarity::Uncommon: return 3;
    case ItemRarity::Rare: return 5;
    case ItemRarity::Epic: return 10;
    case ItemRarity::Legendary: return 20;
    }
    // A rarity outside the enum earns the same as Common.
    return 2;
}

void DialogPembeliHandler::onCreate() { eng::claimSingle(Instance, this); }

void DialogPembeliHandler::onDestroy() { eng::releaseSingle(Instance, this); }

void DialogPembeliHandler::onStart() {
    if (buttonChoose) {
        buttonChoose->transform.localScale = glm::vec3(0.0f);
        buttonChoose->setActive(false);
    }
    if (buttonTolak) buttonTolak->onClick.add(*this, [this] {
        // The check belongs to the button, because AnimasiClose also accepts Membuka and Menunggu;
        // without it a press during the payment wait would turn an accepted sale into a refusal.
        if (bisaMemilih()) AnimasiClose();
    });
    if (buttonTerima) buttonTerima->onClick.add(*this, [this] { Terima(); });
    if (buttonNaikan) buttonNaikan->onClick.add(*this, [this] { AnimasiNaikan(); });
}

const std::string& DialogPembeliHandler::pilih(Kata which) {
    std::vector<std::string>* list = which == Kata::Pembuka   ? &listKataPembuka
                                     : which == Kata::Menawar ? &listKataMenawar
                                     : which == Kata::Menolak ? &listKataMenolak
                                                              : &listKataKemahalan;
    // An empty list from data falls back to the built-in lines, so there is at least one to draw
    // from. The index relies on the integer range leaving out its upper end.
    const std::vector<std::string>& from = list->empty() ? kataBawaan(which) : *list;
    return from[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(from.size())))];
}

eng::SceneObject* DialogPembeliHandler::bubble(const std::string& text, bool pemain) {
    eng::SceneObject* b = scene().instantiate(prefabChat, parentChat.get());
    if (!b) return nullptr;
    if (auto* t = b->getInChildren<eng::Text>(true)) t->text = text;
    // The buyer speaks from the left, the payment line stands on the right.
    if (auto* r = b->get<eng::RectTransform>()) {
        const float x = pemain ? 1.0f : 0.0f;
        // Anchors and pivot share one x, which pins the bubble to its side: 0 for the buyer, 1 for
        // the player. bubblePemain later reads the side back from this pivot.
        r->anchorMin.x = r->anchorMax.x = r->pivot.x = x;
    }
    return b;
}

// The side is not stored anywhere but taken from the pivot. An index past the end, a bubble that
// is gone or one without a RectTransform all give false.
bool DialogPembeliHandler::bubblePemain(std::size_t i) const {
    eng::SceneObject* b = i < listChat.size() ? listChat[i] : nullptr;
    auto* r = b ? b->get<eng::RectTransform>() : nullptr;
    return r && r->pivot.x > 0.5f;
}

void DialogPembeliHandler::showChoices(bool on) {
    eng::SceneObject* group = buttonChoose.get();
    if (!group) return;
    // A grow animation still running from an earlier call would go on changing the scale after it
    // is set here, so it is stopped before either branch.
    scene().tweens().killTarget(group);
    if (!on) {
        group->transform.localScale = glm::vec3(0.0f);
        group->setActive(false);
        return;
    }
    group->setActive(true);
    group->transform.localScale = glm::vec3(0.0f);
    scene().tweens().scale(*group, glm::vec3(1.0f), 1.0f).ease(eng::Ease::OutBounce);
}

eng::Routine DialogPembeliHandler::MulaiObrolan(eng::Ref<DisplayBarang> stand, eng::Ref<NpcPembeli> buyer) {
    if (sedangNego()) co_return;  // one talk at a time
    // Set before the first wait, so a second call during the opening pause already finds a talk in
    // progress and leaves at once.
    state_ = State::Membuka;
    paid_ = false;
    if (berhasilJual) berhasilJual->setActive(false);
    if (gagalJual) gagalJual->setActive(false);
    for (std::size_t i = 0; i < listChat.size(); ++i)
        if (eng::SceneObject* b = listChat[i]) scene().destroy(*b);
    listChat.clear();
    displayBarang = stand;
    npcPembeli = buyer;
    chanceToReject = kChanceAwal;
    co_await eng::wait(0.25f);

    for (std::size_t i = 0; i < listUiToHide.size(); ++i)
        if (eng::SceneObject* o = listUiToHide[i]) o->setActive(false);
    if (platformManager) platformManager->BukaUi(panelChat.get());
    // Raised only after the panel was asked to open. onUpdate takes any other open panel as an
    // interruption while this is true, so raising it earlier would end the talk during the first
    // wait.
    chatShown_ = true;
    co_await eng::wait(0.5f);

    // The stand is looked up after both waits, since it or its item may have gone in the meantime.
    DisplayBarang* d = displayBarang.get();
    if (textBarang)
        textBarang->text = d && d->item() ? d->namaBarang + "  \xC2\xB7  harga " + UangConverter::ConvertUang(d->hargaBarang) : "";
    if (!d || !d->item()) {
        // The item went before the talk began: there is nothing to sell.
        listChat.push_back(bubble(pilih(Kata::Menolak), false));
        showChoices(false);
        state_ = State::Menunggu;
        co_await eng::wait(1.0f);
        AnimasiClose();
        co_return;
    }
    const float maxMultiple = gameVariable ? gameVariable->maxMultipleHarga : 1.5f;
    // The highest price the buyer will discuss. With batasHarga 100 and a multiple of 1.5 it is
    // 150: a price of 150 is still haggled over, 151 gets the too-expensive line and a refusal.
    const float batas = d->batasHarga * maxMultiple;
    if (d->hargaBarang <= batas) {
        const std::string& line = pilih(Kata::Pembuka);
        // A price of zero or less is offered as it stands, since taking a share off it makes no
        // sense.
        hargaDitawar = d->hargaBarang > 0.0f ? TawarHarga() : d->hargaBarang;
        hargaBarang = d->hargaBarang;
        eng::SceneObject* b = bubble(line + warnaHarga + " " + UangConverter::ConvertUang(hargaDitawar), false);
        co_await eng::wait(0.25f);
        showChoices(true);
        listChat.push_back(b);
        if (audioManager) audioManager->PlayFx("chat");
        // Choosing is unlocked last, once the offer has been made and the buttons are appearing;
        // until then their handlers do nothing.
        state_ = State::Memilih;
        co_return;
    }
    listChat.push_back(bubble(pilih(Kata::Kemahalan), false));
    showChoices(false);
    state_ = State::Menunggu;
    co_await eng::wait(3.0f);
    AnimasiClose();
    if (audioManager) audioManager->PlayFx("chat");
}

float DialogPembeliHandler::TawarHarga() {
    DisplayBarang* d = displayBarang.get();
    if (!d) return 0.0f;
    const float p = d->hargaBarang;
    const ItemPrefab* item = d->item();
    const bool cacat = item && (item->kotor || item->rusak);
    // r is the share taken off the price, and a dirty or broken item loses more. At a price of
    // 100, a sound item with r = 0.3 is offered 70, a flawed one with r = 0.6 only 40.
    const float r = cacat ? scene().random().range(0.5f, 0.81f) : scene().random().range(0.2f, 0.51f);
    return p - p * r;
}

void DialogPembeliHandler::AnimasiNaikan() {
    if (!bisaMemilih()) return;
    // The refusal is rolled before any raise, so a refused request leaves the last offer
    // unchanged, but that offer can no longer be accepted: the state leaves Memilih and the talk
    // closes after a second.
    if (scene().random().value() < chanceToReject) {
        listChat.push_back(bubble(pilih(Kata::Menolak), false));
        showChoices(false);
        state_ = State::Menunggu;
        startRoutine(TungguDanTolak());
        return;
    }
    const float f = scene().random().range(0.1f, 0.51f);
    hargaDitawar *= 1.0f + f;
    // The raise of roughly 10 to 51 percent applies to the current offer and never goes past the
    // asking price. An offer of 60 with f = 0.5 becomes 90, and at an asking price of 80 it is cut
    // to 80.
    if (hargaDitawar > hargaBarang) hargaDitawar = hargaBarang;
    eng::SceneObject* b = bubble(pilih(Kata::Menawar) + warnaHarga + " " + UangConverter::ConvertUang(hargaDitawar), false);
    if (audioManager) audioManager->PlayFx("chat");
    listChat.push_back(b);
    if (chanceToReject < kChanceBatas) chanceToReject += kChanceNaik;
}

void DialogPembeliHandler::Terima() {
    if (!bisaMemilih()) return;
    // Leaving Memilih before the routine starts makes a second press fail the check above, so the
    // sale cannot be paid twice.
    state_ = State::Menunggu;
    startRoutine(AnimasiTerima());
}

eng::Routine DialogPembeliHandler::AnimasiTerima() {
    showChoices(false);
    // One draw settles both the line shown now and where the money goes after the wait: 2 means
    // bank transfer, 0 and 1 mean cash.
    const int m = scene().random().range(0, 3);
    listChat.push_back(bubble(m == 2 ? kBayarTransfer : kBayarCash, true));
    co_await eng::wait(2.0f);

    // The stand is read again now: an item taken meanwhile is not paid for.
    DisplayBarang* d = displayBarang.get();
    ItemPrefab* item = d ? d->item() : nullptr;
    if (!item) {
        eng::devlog().info("DialogPembeliHandler: the item left the stand during the talk; no sale");
        // The state is still Menunggu here, which AnimasiClose accepts, so the talk ends as an
        // ordinary refusal.
        AnimasiClose();
        co_return;
    }
    if (audioManager) {
        audioManager->PlayFx("menang");
        audioManager->PlayFx("crowd");
    }
    // An item without its data record counts as Common and gives 2. The value is kept in exp
    // because the level is raised only when the talk is settled.
    exp = ExpOf(item->items ? item->items->itemRarity : ItemRarity::Common);
    if (textGainUang) textGainUang->text = "+" + UangConverter::ConvertUang(hargaDitawar);
    if (textGainExp) textGainExp->text = "+" + std::to_string(exp) + " Exp";
    if (m == 2) {
        if (gameVariable) gameVariable->saldoBank += hargaDitawar;
    } else if (uang) {
        uang->TambahUang(hargaDitawar);
    }
    // No wait lies between the payment and this flag, so onUpdate cannot find the money paid and
    // the talk still marked as unpaid.
    paid_ = true;
    state_ = State::Berhasil;
    banner(berhasilJual.get(), imageBerhasil.get());
}

void DialogPembeliHandler::banner(eng::SceneObject* which, eng::Image* fill) {
    if (which) which->setActive(true);
    if (!fill) return;
    // Any earlier fill animation is stopped before the badge is emptied, then it fills from 0 to 1
    // over one second.
    scene().tweens().killTarget(fill);
    fill->setFill(0.0f);
    scene().tweens().fill(*fill, 1.0f, 1.0f);
}

void DialogPembeliHandler::AnimasiClose() {
    // Once a banner is up the result stands: without this check a late call would turn a paid sale
    // into a refusal. From the other states it only shows the failure banner; GagalNego does the
    // closing.
    if (state_ == State::Tutup || state_ == State::Berhasil || state_ == State::Gagal) return;
    showChoices(false);
    state_ = State::Gagal;
    if (audioManager) audioManager->PlayFx("kalah");
    banner(gagalJual.get(), imageGagal.get());
}

eng::Routine DialogPembeliHandler::TungguDanTolak() {
    co_await eng::wait(1.0f);
    AnimasiClose();
}

// The steps both endings share: bubbles gone, the HUD back, the buyer sent home, the panel shut.
bool DialogPembeliHandler::finish() {
    for (std::size_t i = 0; i < listChat.size(); ++i)
        if (eng::SceneObject* b = listChat[i]) scene().destroy(*b);
    listChat.clear();
    for (std::size_t i = 0; i < listUiToHide.size(); ++i)
        if (eng::SceneObject* o = listUiToHide[i]) o->setActive(true);
    if (NpcPembeli* n = npcPembeli.get()) n->NegosiasiSelesai();
    return true;
}

// Each ending has its own cost, taken from both levels: 4 food and 7 drink after a sale, 2 and 5
// after a refusal.
void DialogPembeliHandler::ending(float makan, float minum) {
    if (makanDanMinum) {
        makanDanMinum->UpdateMakanan(makan, false);
        makanDanMinum->UpdateMinuman(minum, false);
    }
}

void DialogPembeliHandler::onUpdate() {
    // Another panel opened over the talk (a level-up from the trash swept a moment before, ...)
    // and closed the chat: the talk ends there, as the sale it was once paid, else as a refusal,
    // so that the handler is free for the next buyer and this one goes home.
    if (!chatShown_ || state_ == State::Tutup) return;
    if (!platformManager || platformManager->ui.get() == panelChat.get()) return;
    // Routines are stopped first, because one still waiting in AnimasiTerima would otherwise wake
    // later and pay for a talk already settled as a refusal. TutupUi is not called on this path,
    // as the panel now open is not the chat.
    stopAllRoutines();
    chatShown_ = false;
    state_ = State::Tutup;
    finish();
    if (paid_) {
        if (DisplayBarang* d = displayBarang.get()) d->Jual();
        if (levelPemain) levelPemain->UpdateProgress(static_cast<float>(exp));
        ending(4.0f, 7.0f);
        if (tutorial10) tutorial10->Complete();
    } else {
        ending(2.0f, 5.0f);
    }
    showChoices(false);
    if (berhasilJual) berhasilJual->setActive(false);
    if (gagalJual) gagalJual->setActive(false);
}

void DialogPembeliHandler::BerhasilNego() {
    // Only the success banner may lead here. The state becomes Tutup before anything else runs, so
    // a repeated call returns at once and the item is sold and the experience given only once.
    if (state_ != State::Berhasil) return;
    state_ = State::Tutup;
    // Cleared before TutupUi, so that onUpdate does not take this closing for an interruption.
    chatShown_ = false;
    finish();
    if (DisplayBarang* d = displayBarang.get()) d->Jual();
    if (platformManager) platformManager->TutupUi();
    if (levelPemain) levelPemain->UpdateProgress(static_cast<float>(exp));
    ending(4.0f, 7.0f);
    if (tutorial10) tutorial10->Complete();
    if (berhasilJual) berhasilJual->setActive(false);
}

void DialogPembeliHandler::GagalNego() {
    // The mirror of BerhasilNego for a refusal: the same closing steps, but no sale, no experience
    // and no tutorial step, and the smaller cost.
    if (state_ != State::Gagal) return;
    state_ = State::Tutup;
    chatShown_ = false;
    finish();
    if (platformManager) platformManager->TutupUi();
    ending(2.0f, 5.0f);
    if (gagalJual) gagalJual->setActive(false);
}

void DialogPembeliHandler::describe(eng::Fields& f) {
    f.value("tutorial10", tutorial10);
    f.wired("audioManager", audioManager);
    f.wired("platformManager", platformManager);
    f.value("listUiToHide", listUiToHide).runtime();
    f.wired("panelChat", panelChat);
    f.wired("parentChat", parentChat);
    f.value("prefabChat", prefabChat).runtime();
    f.wired("berhasilJual", berhasilJual);
    f.wired("gagalJual", gagalJual);
    f.wired("buttonChoose", buttonChoose);
    f.wired("buttonTolak", buttonTolak);
    f.wired("buttonNaikan", buttonNaikan);
    f.wired("buttonTerima", buttonTerima);
    f.wired("textGainUang", textGainUang);
    f.wired("textGainExp", textGainExp);
    f.value("warnaHarga", warnaHarga);
    f.value("listKataPembuka", listKataPembuka);
    f.value("listKataMenawar", listKataMenawar);
    f.value("listKataMenolak", listKataMenolak);
    f.value("listKataKemahalan", listKataKemahalan);
    f.value("displayBarang", displayBarang).runtime();
    f.value("npcPembeli", npcPembeli).runtime();
    f.value("hargaBarang", hargaBarang).runtime();
    f.value("hargaDitawar", hargaDitawar).runtime();
    f.value("hargaJual", hargaJual).runtime();
    f.value("listChat", listChat).runtime();
    f.value("chanceToReject", chanceToReject).runtime();
    f.value("exp", exp).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("uang", uang);
    f.wired("levelPemain", levelPemain);
    f.wired("makanDanMinum", makanDanMinum);
    f.wired("imageBerhasil", imageBerhasil);
    f.wired("imageGagal", imageGagal);
    f.value("textBarang", textBarang).runtime();
    // Both are worked out from state_ at each read, so a script can poll bisaMemilih to learn when
    // Terima or AnimasiNaikan will have an effect.
    f.prop<bool>("sedangNego", [this] { return sedangNego(); });
    f.prop<bool>("bisaMemilih", [this] { return bisaMemilih(); });
    f.op("AnimasiNaikan", this, &DialogPembeliHandler::AnimasiNaikan);
    f.op("Terima", this, &DialogPembeliHandler::Terima);
    f.op("AnimasiClose", this, &DialogPembeliHandler::AnimasiClose);
    f.op("BerhasilNego", this, &DialogPembeliHandler::BerhasilNego);
    f.op("GagalNego", this, &DialogPembeliHandler::GagalNego);
}

}  // namespace lapak
