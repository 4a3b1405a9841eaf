/*
 * Names a rival bidder for an auction, keeps it moving between idle variants and decides, when
 * asked, whether it bids. Setup comes before the bidding: it sets the bid range and clears the bid
 * count, which lowers the chance as it grows. Bid then draws against the player's skill and that
 * chance, waits, shows the bid and hands the amount, name and position to the mechanic. It cancels
 * the idle timer when it starts, and GantiAnimasi starts it again after a refusal or a bid.
 */
#include "game/auction/NpcLelang.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/auction/MekanikLelang.h"

namespace lapak {

namespace {

// GantiAnimasi starts the idle timer under this key and Bid cancels it by the same one.
constexpr const char* kRandomAnimasi = "RandomAnimasi";
constexpr float kIdlePeriod = 10.0f;

// Repeats are entries of their own: those names come up more often.
const char* const kNamaIndonesia[] = {
    "Budi",  "Siti",    "Joko",  "Ani",   "Ahmad", "Dewi",  "Adi",    "Maya",  "Hadi",    "Rini",
    "Agus",  "Nia",     "Eko",   "Sari",  "Iwan",  "Retno", "Andi",   "Susi",  "Denny",   "Rina",
    "Fajar", "Nita",    "Hendra", "Mega", "Rudi",  "Nurul", "Arif",   "Desi",  "Toni",    "Devi",
    "Rizki", "Putri",   "Galang", "Ayu",  "Agung", "Sinta", "Yanto",  "Lina",  "Joko",    "Dina",
    "Dedi",  "Dwi",     "Rudi",  "Sari",  "Wahyu", "Irma",  "Edi",    "Maya",  "Agus",    "Sri",
    "Rendra", "Eka",    "Yulia", "Fauzi", "Ani",   "Hadi",  "Rina",   "Surya", "Dewi",    "Bayu",
    "Nani",  "Indra",   "Rika",  "Irfan", "Eka",   "Yuni",  "Rizal",  "Wulan", "Agus",    "Rina",
    "Dodi",  "Retno",   "Doni",  "Anisa", "Teguh", "Evi",   "Arya",   "Dina",  "Andy",    "Rina",
    "Rizki", "Nita",    "Bambang", "Maya", "Rizal", "Eka",  "Adi",    "Siti",  "Dodi",    "Lina",
    "Andi",  "Yuli",    "Surya", "Novi",  "Fandi", "Dina",  "Rudi",   "Rini",  "Ari",     "Nia",
};

// The idle variant is looks only: it draws from its own generator so that it never takes a
// number the game's decisions (or a test's scripted draws) were meant to get.
eng::Random& idleRandom() {
    // Made on first use with a fixed seed and shared by all rivals, so they draw in turn from one
    // sequence instead of each repeating the same one.
    static eng::Random r(0x1d1e);
    return r;
}

}  // namespace

int NpcLelang::ChanceFor(int countBid) {
    switch (countBid) {
        case 0: return 100;
        case 1: return 50;
        case 2: return 25;
        case 3: return 10;
        case 4: return 5;
        default: return countBid < 0 ? 100 : 0;
    }
}

void NpcLelang::RandomAnimasi() {
    // Draws 0 to 3; value 4 belongs to the bid pose, so an idle tick can't pick it.
    if (animator) animator->setInteger(Transisi, idleRandom().range(0, 4));
}

void NpcLelang::GantiAnimasi() {
    invokeRepeating(kRandomAnimasi, 0.0f, kIdlePeriod, [this] { RandomAnimasi(); });
}

void NpcLelang::Setup(float min, float max) {
    minBid = min;
    maxBid = max;
    countBidLelang = 0;
    // The upper bound is excluded: with 100 names the index runs from 0 to 99. An empty list gives
    // an empty name.
    namaNpc = namaIndonesia.empty() ? std::string()
                                    : namaIndonesia[static_cast<std::size_t>(
                                          scene().random().range(0, static_cast<int>(namaIndonesia.size())))];
    if (textNamaNpc) textNamaNpc->text = namaNpc;
}

void NpcLelang::MatikanFx() {
    if (fx) fx->setActive(false);
}

eng::Routine NpcLelang::Bid(float waktu) {
    eng::Random& random = scene().random();
    // The idle timer stops first, or a tick during the wait or the bid pose would replace the
    // animation.
    cancelInvoke(kRandomAnimasi);

    const int a = random.range(1, 101);
    const GameVariable* gv = gameVariable.get();
    // With menangLelang at 20, draws 1 to 20 hold the rival back and 21 to 100 go on to the next
    // draw.
    if (gv && a <= gv->menangLelang) {
        eng::devlog().info("skill menang lelang aktif");
        GantiAnimasi();
        co_await eng::nextFrame();
        co_return;
    }

    const int b = random.range(1, 101);
    chanceBid = ChanceFor(countBidLelang);
    // After five bids the chance is 0, so each draw from 1 to 100 is refused until Setup clears
    // the count.
    if (b >= chanceBid) {
        GantiAnimasi();
        co_await eng::nextFrame();
        co_return;
    }

    // Counted now: a bid cut off by the clock or the player still used up some eagerness.
    countBidLelang += 1;
    const float amount = random.range(minBid, maxBid);
    // A waktu of 6 gives a wait between 0 and 6; a negative, NaN or infinite one gives no wait.
    const float delay = random.range(0.0f, std::isfinite(waktu) ? std::max(waktu, 0.0f) : 0.0f);
    co_await eng::wait(delay);

    if (fx) fx->setActive(true);
    if (animator) animator->setInteger(Transisi, 4);
    invoke("GantiAnimasi", 3.0f, [this] { GantiAnimasi(); });
    // Comes last because a landed bid can stop this routine: the effect, the pose and the return
    // to idle are already arranged by then.
    if (MekanikLelang* mekanik = mekanikLelang.get()) mekanik->Bid(amount, namaNpc, transform().position());
}

void NpcLelang::onCreate() { namaIndonesia.assign(std::begin(kNamaIndonesia), std::end(kNamaIndonesia)); }

void NpcLelang::onStart() {
    MatikanFx();
    // Fetched before the idle timer starts, as the first tick has no delay and needs the animator.
    animator = object().get<eng::Animator>();
    GantiAnimasi();
}

void NpcLelang::describe(eng::Fields& f) {
    f.value("fx", fx);
    f.wired("gameVariable", gameVariable);
    f.value("animator", animator);
    f.value("minBid", minBid);
    f.value("maxBid", maxBid);
    f.value("countBidLelang", countBidLelang);
    f.value("chanceBid", chanceBid);
    f.wired("mekanikLelang", mekanikLelang);
    f.value("namaNpc", namaNpc);
    f.value("textNamaNpc", textNamaNpc);
    f.value("namaIndonesia", namaIndonesia);
    f.op("RandomAnimasi", this, &NpcLelang::RandomAnimasi);
    f.op("GantiAnimasi", this, &NpcLelang::GantiAnimasi);
    f.op("Setup", this, &NpcLelang::Setup);
    f.op("MatikanFx", this, &NpcLelang::MatikanFx);
    // As the bidding cycle asks: the decision runs on the mechanic, so a bid that lands stops it.
    f.op("Bid", "f", [this](const eng::Args& a) {
        MekanikLelang* mekanik = mekanikLelang.get();
        eng::Component* runner = mekanik ? static_cast<eng::Component*>(mekanik) : this;
        runner->startRoutine(Bid(a.number(0)));
        return std::string();
    });
}

}  // namespace lapak
