// Filling a warehouse lot in the town: the level 5 warehouse's loose items, boxes and trash
// bags placed at once, with each lot skill at level 5 (value 6), as the delayed call does it
// in one frame.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/auction/Gudang.h"
#include "game/auction/KeteranganGudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"

namespace {

void BM_GudangLotFill(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.run(2);
    auto* gv = lapak::GameVariable::Instance;
    gv->jumlahSpawnBarang = 6;
    gv->jumlahSpawnKardus = 6;
    gv->jumlahSpawnSampah = 6;
    lapak::Gudang* g = scene.findObjectsOfType<lapak::Gudang>(true).back();
    std::size_t placed = 0;
    for (auto _ : state) {
        g->SpawnSemua();
        state.PauseTiming();
        placed += g->listSpawnItem.size() + g->listSpawnKardus.size() + g->listSpawnSampah.size();
        g->KalahGudang();
        scene.step();  // the removed lot goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["objects"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
    state.SetLabel("level 5 lot: items, boxes, bags placed");
}
BENCHMARK(BM_GudangLotFill)->Unit(benchmark::kMicrosecond);

}  // namespace
