// Cost of one frame of the town while an auction's bidding runs: the clock and its texts, the
// rivals asked in turn, the auctioneer turning, the price text tween. A rival bids every two
// seconds, so the frames mix the running clock with the pauses and asks that follow a bid.
// The plain town frame beside it shows what the auction adds.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/auction/Gudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"

namespace {

using lapak::Gudang;
using lapak::MekanikLelang;

struct Town {
    eng::Scene s;
    Town() {
        eng::devlog().setEcho(false);
        lapak::buildTownScene(s, {});
        s.step();
    }
};

void BM_TownFrame(benchmark::State& state) {
    Town t;
    for (auto _ : state) t.s.step();
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

void BM_AuctionBiddingFrame(benchmark::State& state) {
    Town t;
    lapak::GameVariable& gv = *lapak::GameVariable::Instance;
    Gudang& g = *t.s.findObjectsOfType<Gudang>(true)[0];
    gv.uangPemain = 1e9f;
    gv.menangLelang = 0;
    gv.jamFloat = (static_cast<float>(g.jamBuka) + 0.1f) / 24.0f;
    gv.jam = static_cast<float>(g.jamBuka);
    t.s.step();
    g.InteraksiGudang();
    t.s.runSeconds(13.1);
    MekanikLelang& m = *MekanikLelang::instance;
    const glm::vec3 rival = g.npcLelang[0]->transform.position();
    int frame = 0;
    for (auto _ : state) {
        // Rivals run out of eagerness after five bids each: the stand-in bidder never does.
        if (++frame % 120 == 0) m.Bid(5.0f, "Budi", rival);
        t.s.step();
    }
    state.counters["harga"] = m.hargaGudang;
}
BENCHMARK(BM_AuctionBiddingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
