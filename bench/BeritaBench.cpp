// Making the day's market news for the whole shipped catalogue in the town, as waking does it:
// yesterday's entries destroyed, up to 36 prices moved and their entries made from the template.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/day/BeritaApp.h"

namespace {

void BM_BeritaSetBerita(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.run(2);
    auto* app = scene.findObjectOfType<lapak::BeritaApp>(true);
    std::size_t made = 0;
    for (auto _ : state) {
        app->SetBerita();
        state.PauseTiming();
        made += app->entries().size();
        scene.step();  // yesterday's entries go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["entries"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.SetLabel("shipped catalogue: prices moved, entries made");
}
BENCHMARK(BM_BeritaSetBerita)->Unit(benchmark::kMicrosecond);

}  // namespace
