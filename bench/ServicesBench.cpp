// The town frame with a service at work: Bang Jon's menu open (the scene's step, and on a
// window build the HUD painted with its ten rows and pictures), and a bus trip's fade running.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/apps/BusStopManager.h"
#include "game/progress/Warteg.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#endif

namespace {

void openStall(eng::Scene& scene) {
    lapak::buildTownScene(scene, {});
    scene.run(120);
    scene.findObjectOfType<lapak::Warteg>()->BukaWarteg();
    scene.run(60);  // past the panel's pop-in
}

void BM_TownFrameStallOpen(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    openStall(scene);
    for (auto _ : state) scene.step();
    state.SetLabel("one frame, stall menu open");
}
BENCHMARK(BM_TownFrameStallOpen)->Unit(benchmark::kMicrosecond);

// Frames of back-to-back trips from the shop to the shop: fade, bus, move, clock, fade back.
void BM_TownFrameBusTrip(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.run(120);
    auto* bus = scene.findObjectOfType<lapak::BusStopManager>();
    for (auto _ : state) {
        if (!bus->berangkat) bus->FadePanel(bus->posisiStore.get());
        scene.step();
    }
    state.SetLabel("one frame, bus trip under way");
}
BENCHMARK(BM_TownFrameBusTrip)->Unit(benchmark::kMicrosecond);

#ifdef LAPAK_HAS_WINDOW
void BM_PaintTownStallOpen(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    openStall(scene);
    eng::Font font;
    std::string error;
    if (!font.load(error)) {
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
BENCHMARK(BM_PaintTownStallOpen);
#endif

}  // namespace
