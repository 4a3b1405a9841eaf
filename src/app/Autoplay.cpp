#include "app/Autoplay.h"
#include "app/AutoplayPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Widgets.h"
#include "game/auction/Gudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Items.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/PickupItem.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/DisplayBarangUi.h"
#include "game/shop/NpcPembeli.h"

namespace lapak {

namespace {

using autoplay::active;
using autoplay::indexed;
using autoplay::quoted;

// The stall's dishes the autoplayer takes (Warteg's menu, Button1..Button10): the middle meal and drink.
constexpr const char* kMakan = "/Canvas/PanelWarteg/Kartu/Button3";
constexpr const char* kMinum = "/Canvas/PanelWarteg/Kartu/Button8";
constexpr float kHargaMakan = 10.0f, kHargaMinum = 5.0f;
constexpr float kLapar = 35.0f;       // eat and drink below this, well before fainting
constexpr double kJamTidur = 21.0;    // bed from this hour
constexpr int kMaxFailedMoves = 200;  // moves the game refused, in a row
// A good piece asked at 1.45 times its market price, haggled once, fetches about 1.2 times it.
constexpr float kJualBersih = 1.2f;
constexpr float kMargin = 0.15f;  // kept off what a lot is expected to fetch: a lot must pay
constexpr int kRuangLot = 8;  // free hotbar and bag slots before going for a lot
constexpr float kIsiKardus = 1.5f, kIsiSampah = 0.5f;  // pieces a box and a trash bag hold on average

// The first button on `root` the player could press, preferring those named as closing or going on.
eng::Button* pressable(eng::SceneObject& root, bool anyButton) {
    static const char* const kOnward[] = {"ButtonLanjut", "ButtonClose", "ButtonTutup", "ButtonNilai", "ButtonOk", "ButtonMatikan"};
    std::vector<eng::SceneObject*> todo{&root};
    eng::Button* other = nullptr;
    for (std::size_t i = 0; i < todo.size() && i < 4096; ++i) {
        eng::SceneObject* o = todo[i];
        if (!o->activeInHierarchy()) continue;
        if (auto* b = o->get<eng::Button>(); b && b->enabled() && b->interactable) {
            for (const char* n : kOnward)
                if (o->name == n) return b;
            if (!other) other = b;
        }
        for (eng::SceneObject* c : o->children()) todo.push_back(c);
    }
    return anyButton ? other : nullptr;
}

bool isTool(const eng::SceneObject& o) { return !o.get<ItemPrefab>(); }

}  // namespace

std::string AutoplaySummary::text() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "autoplay: %d days, %lld frames; lots won %d, lost %d; sold %d, stolen %d; earned %.0f Rz; cash %.0f Rz, bank %.0f Rz, "
                  "level %d",
                  days, static_cast<long long>(frames), auctionsWon, auctionsLost, sold, stolen, static_cast<double>(earned),
                  static_cast<double>(money), static_cast<double>(bank), level);
    std::string s = buf;
    std::snprintf(buf, sizeof buf,
                  "\nautoplay: opened %d boxes and bags; cleaned %d, repaired %d; swept %d, sprayed %d; thieves hit %d; skills bought %d",
                  opened, cleaned, repaired, swept, sprayed, thievesHit, skillsBought);
    s += buf;
    if (!toolsBroken.empty()) s += "; worn out: " + toolsBroken;
    if (violation) s += "\nautoplay: stopped at frame " + std::to_string(violationFrame) + ": " + violation->line();
    else if (!stuck.empty()) s += "\nautoplay: cannot get on: " + stuck;
    return s;
}

Autoplayer::Autoplayer(eng::Scene& scene, eng::script::ScriptDriver& driver, std::ostream& log, AutoplayOptions options)
    : scene_(scene), driver_(driver), log_(log), options_(options) {}

bool Autoplayer::run(const std::string& lines) {
    lines_ = lines;
    const bool ok = driver_.runNow(lines);
    failedMoves_ = ok ? 0 : failedMoves_ + 1;
    return ok;
}

void Autoplayer::push(std::string lines, double seconds, std::function<bool()> until, std::function<void()> then) {
    steps_.push_back(Step{std::move(lines), seconds, std::move(until), std::move(then), {}});
}

bool Autoplayer::beforeFrame() {
    if (done_) return false;
    driver_.idleFrame();
    double now = scene_.time().unscaledTime;
    if (until_ ? !until_() && now < waitUntil_ : now < waitUntil_) return true;
    until_ = nullptr;
    if (then_) std::exchange(then_, nullptr)();
    if (steps_.empty()) plan();
    now = scene_.time().unscaledTime;  // a reload starts the clock again
    while (!steps_.empty() && steps_.front().when && !steps_.front().when()) steps_.pop_front();
    if (!steps_.empty()) {
        Step s = std::move(steps_.front());
        steps_.pop_front();
        if (!s.lines.empty() && !run(s.lines)) {
            steps_.clear();  // the errand went wrong: think again
            waitUntil_ = now + 0.5;
        } else {
            waitUntil_ = now + s.seconds;
            until_ = std::move(s.until);
            then_ = std::move(s.then);
        }
    }
    if (failedMoves_ > kMaxFailedMoves) {
        summary_.stuck = "the game refused " + std::to_string(failedMoves_) + " moves in a row (the last: " + lines_ + ")";
        done_ = true;
    }
    return !done_;
}

void Autoplayer::afterFrame() {
    ++summary_.frames;
    // Looked up again only when the town was built anew: a scene walk every frame costs more
    // than the game's own frame.
    single(gv_);
    GameVariable* gv = gv_.get();
    if (!gv) return;
    if (day_ == 0) day_ = gv->hari;
    incomeToday_ = std::max(incomeToday_, gv->pendapatanHarian);
    if (gv->hari != day_) morning();
    hourly();
    if (options_.check && summary_.frames % options_.checkEvery == 0)
        if (auto v = checker_.check(scene_)) {
            summary_.violation = v;
            summary_.violationFrame = summary_.frames - 1;
            done_ = true;
        }
    summary_.sold = checker_.sold();
    summary_.stolen = checker_.stolen();
}

void Autoplayer::hourly() {
    GameVariable* gv = gv_.get();
    const int hour = static_cast<int>(std::floor(gv->jamFloat * 24.0f + 1e-4f));
    if (hour == lastHour_) return;
    lastHour_ = hour;
    int held = 0;
    if (Hotbar* h = single(bar_))
        for (std::size_t i = 0; i < h->hotbarObject.size(); ++i) held += h->hotbarObject[i] && !isTool(*h->hotbarObject[i]);
    if (Inventory* b = single(bag_))
        for (std::size_t i = 0; i < b->inventoryObject.size(); ++i) held += b->inventoryObject[i] != nullptr;
    int onStands = 0;
    for (DisplayBarang* d : scene_.findObjectsOfType<DisplayBarang>(true)) onStands += d->barangDisplay ? 1 : 0;
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "day %d %02d:00  cash %.0f Rz  bank %.0f Rz  level %d  held %d  on stands %d  sold %d  stolen %d  clean %.0f/%.0f  fresh %.0f/%.0f\n",
                  gv->hari, hour, static_cast<double>(gv->uangPemain), static_cast<double>(gv->saldoBank), gv->levelPemain, held, onStands,
                  checker_.sold(), checker_.stolen(), static_cast<double>(gv->progressSampah), static_cast<double>(gv->maxSampah),
                  static_cast<double>(gv->progressBau), static_cast<double>(gv->maxBau));
    log_ << buf;
    summary_.money = gv->uangPemain;
    summary_.bank = gv->saldoBank;
    summary_.level = gv->levelPemain;
}

void Autoplayer::morning() {
    GameVariable* gv = single(gv_);
    day_ = gv->hari;
    ++summary_.days;
    summary_.earned += incomeToday_;
    incomeToday_ = 0.0f;
    idleDays_ = progressToday_ > 0 ? 0 : idleDays_ + 1;
    progressToday_ = 0;
    talked_.clear();
    tried_.clear();
    worked_.clear();
    attempts_.clear();
    wonLot_ = nullptr;
    steps_.clear();
    until_ = nullptr;
    then_ = nullptr;
    wantTool_ = -1;
    sweeping_ = 0;
    if (summary_.days >= options_.days) {
        done_ = true;
        return;
    }
    if (idleDays_ >= options_.maxIdleDays) {
        summary_.stuck = std::to_string(idleDays_) + " days with no lot won and nothing sold (cash " +
                         std::to_string(static_cast<int>(gv->uangPemain)) + " Rz, bank " + std::to_string(static_cast<int>(gv->saldoBank)) +
                         " Rz: no warehouse it can afford, or nothing to sell)";
        done_ = true;
        return;
    }
    // The soak's daily round trip waits for the wake-up to finish (see plan()).
    reloadDue_ = options_.reloadDaily;
    if (!reloadDue_ && onMorning) onMorning(summary_.days);
}

void Autoplayer::reload() {
    // The whole town saved and built again from the save.
    reloadDue_ = false;
    run("save\nload\n");
    checker_.reset();
    // The new town's clock starts again from nought.
    waitUntil_ = 0.0;
    nextMeal_ = 0.0;
    nextUpkeep_ = 0.0;
    nextSkill_ = 0.0;
    panelSince_ = -1.0;
    push("", 0.5);  // its first frames
    if (onMorning) onMorning(summary_.days);
}

void Autoplayer::plan() {
    if (panelMoves()) return;
    if (reloadDue_) {
        reload();
        return;
    }
    noteBrokenTools();
    if (needsMoves() || thiefMoves() || sleepMoves() || buyerMoves() || containerMoves() || looseItemMoves() || stockMoves() ||
        shopMoves() || auctionMoves() || upkeepMoves() || skillMoves())
        return;
    // Nothing left to do after closing: bed, rather than stand about until nine.
    GameVariable* gv = single(gv_);
    if (gv && gv->jamFloat * 24.0f >= gv->batasJamKerja + 0.25f && !gv->bukaToko) {
        push("goto @Tidur", 0.05);
        push("key E press", 2.0);
        return;
    }
    push("", 1.0);
}

bool Autoplayer::panelMoves() {
    PlatformManager* pm = single(pm_);
    eng::SceneObject* panel = pm ? pm->ui.get() : nullptr;
    const bool frozen = pm && pm->playerController && !pm->playerController->enabled();
    MekanikLelang* ml = single(ml_);
    DialogPembeliHandler* chat = single(chat_);
    if (!panel && !frozen && !(ml && active(ml->panelLelang.get()))) {
        panelSince_ = -1.0;
        return false;
    }
    const double now = scene_.time().unscaledTime;
    if (panelSince_ < 0 || panelName_ != (panel ? panel->name : "")) {
        panelSince_ = now;
        panelName_ = panel ? panel->name : "";
    }
    if (ml && active(ml->panelLelang.get())) {
        for (eng::SceneObject* result : {ml->panelMenang.get(), ml->panelKalah.get()})
            if (active(result)) {
                if (eng::Button* b = pressable(*result, true)) {
                    if (result == ml->panelMenang.get()) {
                        ++summary_.auctionsWon;
                        ++progressToday_;
                        wonLot_ = ml->gudang.get();
                    } else {
                        ++summary_.auctionsLost;
                    }
                    push("click " + quoted(b->object().path()), 3.5);
                    return true;
                }
            }
        // Bid up to what the lot on show is expected to fetch once cleaned and repaired, less a
        // margin, within means: the loose items at what haggling takes for a good piece, and the
        // boxes and bags at their expected count of pieces like those.
        if (Gudang* g = ml->gudang.get()) {
            float worth = 0.0f;
            int pieces = 0;
            for (std::size_t i = 0; i < g->listSpawnItem.size(); ++i)
                if (eng::SceneObject* o = g->listSpawnItem[i])
                    if (ItemPrefab* p = o->get<ItemPrefab>(); p && p->items) {
                        worth += p->items->harga;
                        ++pieces;
                    }
            if (pieces > 0) {
                const float boxes = static_cast<float>(g->listSpawnKardus.size()), bags = static_cast<float>(g->listSpawnSampah.size());
                worth += (kIsiKardus * boxes + kIsiSampah * bags) * worth / static_cast<float>(pieces);
                budget_ = std::min(means_, kJualBersih * worth * (1.0f - kMargin));
            }
        }
        if (ml->jalankanMekanik && ml->pemenang != "kamu") {
            const float next = ml->hargaGudang + ml->harga10Persen;
            if (next <= budget_ && ml->buttonBid10 && ml->buttonBid10->interactable) {
                push("click MekanikLelang.buttonBid10", 0.3);
                return true;
            }
            if (next > budget_ && ml->buttonMenyerah && ml->buttonMenyerah->interactable) {
                push("click MekanikLelang.buttonMenyerah", 0.5);
                return true;
            }
        }
        push("", 0.25);
        return true;
    }
    if (chat && active(chat->panelChat.get())) {
        for (eng::SceneObject* ending : {chat->berhasilJual.get(), chat->gagalJual.get()})
            if (active(ending))
                if (eng::Button* b = pressable(*ending, true)) {
                    push("click " + quoted(b->object().path()), 1.6);
                    if (ending == chat->berhasilJual.get()) ++progressToday_;
                    askedMore_ = false;
                    return true;
                }
        if (chat->bisaMemilih()) {
            // Haggle once when the offer is well under the asking price, then take it.
            if (!askedMore_ && chat->hargaDitawar < 0.85f * chat->hargaBarang && chat->buttonNaikan && chat->buttonNaikan->interactable) {
                askedMore_ = true;
                push("click DialogPembeliHandler.buttonNaikan", 0.6);
            } else {
                push("click DialogPembeliHandler.buttonTerima", 0.6);
            }
            return true;
        }
        push("", 0.3);
        return true;
    }
    if (workPanelMoves(panel, now - panelSince_)) return true;
    // Anything else on screen: go on or close it, once it has had a moment to come up (a fade
    // has nothing to press and goes by itself).
    if (now - panelSince_ < 1.0) {
        push("", 0.25);
        return true;
    }
    if (panel)
        if (eng::Button* b = pressable(*panel, now - panelSince_ > 10.0)) {
            push("click " + quoted(b->object().path()), 0.6);
            return true;
        }
    if (now - panelSince_ > 5.0) {
        // A full-screen ad or a prompt that closes with a key.
        push("key Return press", 0.5);
        return true;
    }
    push("", 0.25);
    return true;
}

bool Autoplayer::needsMoves() {
    GameVariable* gv = single(gv_);
    const double now = scene_.time().unscaledTime;
    if (now < nextMeal_) return false;
    const bool lapar = gv->progressMakanan < kLapar, haus = gv->progressMinuman < kLapar;
    if (!lapar && !haus) return false;
    nextMeal_ = now + 30.0;
    const float cost = (lapar ? kHargaMakan : 0.0f) + (haus ? kHargaMinum : 0.0f);
    if (gv->uangPemain < cost) {
        if (gv->saldoBank <= 0.0f) return false;
        // Cash from the bank first, at Bela's counter.
        push("goto @Bela", 0.05);
        push("key E press", 0.7);
        push("click /Canvas/PanelBank/Kartu/ButtonWd", 2.2);
        push("click /Canvas/PanelBank/Kartu/ButtonTutup", 0.5);
        return true;
    }
    push("goto \"@Bang Jon\"", 0.05);
    push("key E press", 0.7);
    std::string order;
    if (lapar) order += std::string("click ") + kMakan + "\n";
    if (haus) order += std::string("click ") + kMinum + "\n";
    push(order, 0.2);
    push("click /Canvas/PanelWarteg/Kartu/ButtonTutup", 0.5);
    return true;
}

bool Autoplayer::sleepMoves() {
    GameVariable* gv = single(gv_);
    const double hour = gv->jamFloat * 24.0;
    if (hour < kJamTidur && hour >= 5.0) return false;
    push("goto @Tidur", 0.05);
    push("key E press", 2.0);
    return true;
}

bool Autoplayer::buyerMoves() {
    const double now = scene_.time().unscaledTime;
    for (NpcPembeli* b : scene_.findObjectsOfType<NpcPembeli>(false)) {
        if (!b->sampeDiDisplay || !b->displayBarang || !b->displayBarang->npcSampe) continue;
        if (const Talk* seen = talked_.find(b); seen && seen->buyer && now - seen->at < 15.0) continue;
        talked_[b] = Talk{b, now};
        push("goto " + indexed(scene_, b, "NpcPembeli"), 0.05);
        push("key E press", 1.5);
        return true;
    }
    return false;
}

bool Autoplayer::stockMoves() {
    DisplayBarang* free = nullptr;
    for (DisplayBarang* d : scene_.findObjectsOfType<DisplayBarang>(false))
        if (!d->barangDisplay && !d->takkenNpc && !d->npcSampe) {
            free = d;
            break;
        }
    if (!free) return false;
    std::string from;
    ItemPrefab* item = nullptr;
    if (Hotbar* h = single(bar_))
        for (std::size_t i = 0; i < h->hotbarObject.size() && !item; ++i)
            if (eng::SceneObject* o = h->hotbarObject[i]; o && o->get<ItemPrefab>()) {
                item = o->get<ItemPrefab>();
                from = "call DisplayBarangUi.SetBarangDariHotbar " + std::to_string(i);
            }
    if (Inventory* b = single(bag_))
        for (std::size_t i = 0; i < b->inventoryObject.size() && !item; ++i)
            if (eng::SceneObject* o = b->inventoryObject[i]; o && o->get<ItemPrefab>()) {
                item = o->get<ItemPrefab>();
                from = "call DisplayBarangUi.SetBarangDariInventory " + std::to_string(i);
            }
    if (!item) return false;
    // Near the top a buyer stands (half again the market price): the haggling takes a fifth to a
    // half off; less for a dirty or broken piece.
    float price = item->items ? item->items->harga * 1.45f : 10.0f;
    if (item->kotor) price *= 0.8f;
    if (item->rusak) price *= 0.6f;
    const int asking = std::max(1, static_cast<int>(std::lround(price)));
    DisplayBarangUi* ui = single(priceUi_);
    push("goto " + indexed(scene_, free, "DisplayBarang"), 0.05);
    push("key E press", 1.0, [ui = eng::Ref<DisplayBarangUi>(ui)] { return ui && active(ui->panelDisplay.get()); });
    push("click DisplayBarangUi.buttonUbahBarang\n" + from, 0.1);
    push("type DisplayBarangUi.inputFieldHarga " + std::to_string(asking) + "\nclick DisplayBarangUi.buttonSimpan", 0.3);
    return true;
}

bool Autoplayer::shopMoves() {
    GameVariable* gv = single(gv_);
    if (gv->bukaToko || gv->jamFloat * 24.0f >= gv->batasJamKerja) return false;
    bool stocked = false;
    for (DisplayBarang* d : scene_.findObjectsOfType<DisplayBarang>(false)) stocked = stocked || d->barangDisplay;
    if (!stocked) return false;
    push("goto \"@Papan Toko\"", 0.05);
    push("key E press", 0.5);
    return true;
}

bool Autoplayer::auctionMoves() {
    GameVariable* gv = single(gv_);
    if (wonLot_) return false;
    // Room to carry a whole lot home (what is left in a shed is shut in with the grill next day).
    if (freeSlots() < kRuangLot) return false;
    const float hour = gv->jamFloat * 24.0f;
    // Within means: keeps enough for the day's meals and a margin; the bank counts, drawn first.
    const float keep = 2.0f * (kHargaMakan + kHargaMinum);
    const float cash = gv->uangPemain - keep, all = cash + std::max(0.0f, gv->saldoBank);
    Gudang* best = nullptr;
    for (Gudang* g : scene_.findObjectsOfType<Gudang>(true)) {
        if (g->levelGudang > gv->levelPemain) continue;
        if (g->sudahDiLelang || hour < static_cast<float>(g->jamBuka) || hour >= static_cast<float>(g->jamTutup) - 0.5f) continue;
        if (g->hargaMulai > all * 0.9f || attempts_[g] >= 2) continue;
        if (!best || g->hargaMulai > best->hargaMulai) best = g;
    }
    if (!best) return false;
    if (best->hargaMulai > cash * 0.9f) {
        // The slider at the counter set to the whole balance, then the withdrawal.
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(std::floor(gv->saldoBank * 100.0f) / 100.0f));
        push("goto @Bela", 0.05);
        push("key E press", 0.7);
        push(std::string("call BankAbc.ChangeAmount ") + amount + "\nclick /Canvas/PanelBank/Kartu/ButtonWd", 2.2);
        push("click /Canvas/PanelBank/Kartu/ButtonTutup", 0.5);
        return true;
    }
    // What the lot is worth is read through the grill once the auction starts (see panelMoves).
    means_ = cash;
    budget_ = std::min(cash, best->hargaMulai);  // until the lot can be seen through the grill
    // By index: every shed's object has the same name.
    ++attempts_[best];
    push("goto " + indexed(scene_, best, "Gudang"), 0.05);
    // Nothing else until the auction has taken over the screen (or the shed said no).
    push("key E press", 6.0, [g = eng::Ref<Gudang>(best), ml = eng::Ref<MekanikLelang>(single(ml_))] {
        return g && g->sudahDiLelang && ml && active(ml->panelLelang.get());
    });
    return true;
}

}  // namespace lapak
