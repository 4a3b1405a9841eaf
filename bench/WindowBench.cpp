// The window's work on the CPU each frame: laying out and building the HUD's triangles, and
// gathering the world's visible meshes and lights. GL time is measured by `--bench-frames`.
#ifdef LAPAK_HAS_WINDOW
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/BenchScene.h"
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#include "engine/platform/WorldView.h"

namespace {

// The scene is stepped once before the loop and then stays still, so the timed part is the
// painting alone, repeated over the same HUD.
void BM_PaintTownHud(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.step();
    eng::Font font;
    std::string error;
    if (!font.load(error)) {
        // Returning before the timed loop is allowed once the run is marked as skipped; the report
        // then shows the font's error instead of a time.
        state.SkipWithError(error.c_str());
        return;
    }
    eng::UiPainter painter(font);
    eng::UiDrawList list;
    for (auto _ : state) {
        painter.paint(scene, 1280, 720, 0.0, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_PaintTownHud);

// The argument picks the scene: 0 builds the town, anything else the triangle bench.
void BM_GatherWorld(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    if (state.range(0) == 0) {
        lapak::buildTownScene(scene, {});
    } else {
        eng::buildTriangleBench(scene);
    }
    scene.step();
    // Declared outside the loop so the last pass's count outlives it: 300 opaque and 20
    // transparent items report 320 draws, not a sum over passes.
    std::size_t items = 0;
    for (auto _ : state) {
        const eng::WorldView w = eng::gatherWorld(scene, 16.0f / 9.0f, 4);
        items = w.opaque.size() + w.transparent.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["draws"] = static_cast<double>(items);
}
BENCHMARK(BM_GatherWorld)->Arg(0)->Arg(1)->ArgNames({"triangles"});

}  // namespace
#endif
