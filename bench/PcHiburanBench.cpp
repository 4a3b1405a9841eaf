// The computer's reward wheel at work: a town frame while it spins (the scene's step, and on a
// window build the HUD painted with the turning wheel), and the one-time painting of the
// wheel's and the prizes' pictures.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Textures.h"
#include "game/apps/FortuneSpinWheel.h"
#include "game/apps/Pc.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#endif

namespace {

// The desktop open on the wheel's window, the wheel spinning for good.
lapak::FortuneSpinWheel& spinning(eng::Scene& scene) {
    lapak::buildTownScene(scene, {});
    scene.run(120);
    scene.findObjectOfType<lapak::Pc>()->Interact();
    scene.findPath("/Canvas/PanelPc/Monitor/Layar/IkonRoda")->get<eng::Button>()->click();
    auto& roda = *scene.findObjectOfType<lapak::FortuneSpinWheel>();
    roda.StartSpin();
    scene.run(30);
    return roda;
}

void keepSpinning(lapak::FortuneSpinWheel& roda) {
    roda.m_IsSpinning = true;
    roda.m_SpinSpeed = 10.0f;
}

void BM_TownFrameWheelSpinning(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    auto& roda = spinning(scene);
    for (auto _ : state) {
        keepSpinning(roda);
        scene.step();
    }
    state.SetLabel("one frame, computer open, wheel spinning");
}
BENCHMARK(BM_TownFrameWheelSpinning)->Unit(benchmark::kMicrosecond);

void BM_PaintWheelPictures(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    const char* names[] = {"RodaHadiah", "PenunjukRoda", "HadiahKoin", "HadiahPermata", "HadiahZonk", "SampulUndian"};
    // Pictures are painted the first time they are asked for; nothing headless has asked yet.
    for (auto _ : state)
        for (const char* n : names) benchmark::DoNotOptimize(eng::textures().get(n));
    state.SetLabel("the wheel, its pointer, three prizes and the draw's cover");
}
BENCHMARK(BM_PaintWheelPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef LAPAK_HAS_WINDOW
void BM_PaintHudWheelSpinning(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    auto& roda = spinning(scene);
    eng::Font font;
    std::string error;
    if (!font.load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::UiPainter painter(font);
    eng::UiDrawList list;
    for (auto _ : state) {
        keepSpinning(roda);
        scene.step();
        painter.paint(scene, 1280, 720, 0.0, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_PaintHudWheelSpinning)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
