// The economy, measured (not timed): for each warehouse level, many lots won at the price the
// rivals usually drive it to, opened, cleaned and repaired, and sold to buyers at the highest
// asking price they still consider (maxMultipleHarga times the catalogue price), asking for
// more once and accepting. Reports per level the median and the 10-90 % range of the return on
// the price paid, and the median profit. The lots are the real ones (the town's warehouses,
// boxes and bags drawing from the catalogue); the bidding and the haggle follow the rivals' and
// buyers' rules (NpcLelang, DialogPembeliHandler) with the same random conventions.
//   build/dev/bench/lapak_bench --benchmark_filter=Balance
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/auction/Gudang.h"
#include "game/auction/NpcLelang.h"
#include "game/core/GameVariable.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ItemSampah.h"
#include "game/items/Items.h"

namespace {

constexpr int kLots = 120;

// Three rivals take turns each 10-second cycle in a shuffled order, the leader sitting out; a
// rival bids with the chance its own bid count leaves it (100, 50, 25, 10, 5 %, then never),
// 10-20 % of the starting price. The player tops the rivals by 10 % whenever they stop, until a
// cycle passes with no rival bid.
float auctionPrice(float start, eng::Random& r) {
    std::array<int, 3> bids{};
    std::array<int, 3> order{0, 1, 2};
    float price = start;
    int leader = -1;  // nobody; 3 is the player
    for (int cycle = 0; cycle < 200; ++cycle) {
        for (int i = 0; i < 3; ++i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(r.range(i, 3))]);
        bool bid = false;
        for (int who : order) {
            if (who == leader) continue;
            const auto w = static_cast<std::size_t>(who);
            if (r.range(1, 101) >= lapak::NpcLelang::ChanceFor(bids[w])) continue;
            ++bids[w];
            price += r.range(0.1f * start, 0.2f * start);
            leader = who;
            bid = true;
            break;
        }
        if (bid) continue;
        if (leader == 3) break;
        price += 0.1f * start;
        leader = 3;
    }
    return price;
}

// One item, clean and whole, asked at `asking`: the first offer 49-80 %, one request for more
// (refused one time in five), accepted. A refusal leaves it for the next buyer; five tries.
float sale(float asking, eng::Random& r) {
    for (int buyer = 0; buyer < 5; ++buyer) {
        float offer = asking - asking * r.range(0.2f, 0.51f);
        if (r.value() < 0.2f) continue;
        offer = std::min(offer * (1.0f + r.range(0.1f, 0.51f)), asking);
        return offer;
    }
    return 0.0f;
}

float percentile(std::vector<float> v, float q) {
    std::sort(v.begin(), v.end());
    const float at = q * static_cast<float>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<float>(lo));
}

void BM_BalanceByLevel(benchmark::State& state) {
    eng::devlog().setEcho(false);
    const int level = static_cast<int>(state.range(0));
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    lapak::GameVariable* gv = lapak::GameVariable::Instance;
    gv->maxNpcPembeli = 0;
    scene.run(2);
    lapak::Gudang* gudang = nullptr;
    for (auto* g : scene.findObjectsOfType<lapak::Gudang>(true))
        if (g->levelGudang == level) gudang = g;
    if (!gudang) {
        state.SkipWithError("no warehouse of that level");
        return;
    }
    gudang->tutorRusak = false;  // the repair lesson's extra radio comes only until it is learnt
    std::vector<float> returns, profits, paid;
    for (auto _ : state) {
        for (int lot = 0; lot < kLots; ++lot) {
            scene.random().setSeed(static_cast<std::uint64_t>(1000 * level + lot + 1));
            const float price = auctionPrice(gudang->hargaMulai, scene.random());
            gudang->SpawnSemua();
            scene.run(2);
            for (std::size_t i = 0; i < gudang->listSpawnKardus.size(); ++i)
                if (auto* k = gudang->listSpawnKardus[i] ? gudang->listSpawnKardus[i]->get<lapak::ItemKardus>() : nullptr) k->Interact();
            for (std::size_t i = 0; i < gudang->listSpawnSampah.size(); ++i)
                if (auto* b = gudang->listSpawnSampah[i] ? gudang->listSpawnSampah[i]->get<lapak::ItemSampah>() : nullptr) b->Interact();
            scene.runSeconds(2.0);
            float revenue = 0.0f;
            for (lapak::ItemPrefab* item : scene.findObjectsOfType<lapak::ItemPrefab>(true)) {
                if (item->items) revenue += sale(item->items->harga * gv->maxMultipleHarga, scene.random());
                scene.destroy(item->object());
            }
            scene.run(1);
            returns.push_back(revenue / price);
            profits.push_back(revenue - price);
            paid.push_back(price);
        }
    }
    state.counters["paid_median"] = percentile(paid, 0.5f);
    state.counters["return_median"] = percentile(returns, 0.5f);
    state.counters["return_p10"] = percentile(returns, 0.1f);
    state.counters["return_p90"] = percentile(returns, 0.9f);
    state.counters["profit_median"] = percentile(profits, 0.5f);
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(kLots) + " lots");
}
BENCHMARK(BM_BalanceByLevel)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
