// The shop computer: a frame of the town with the desktop open and every app window built
// (the upgrade window on its busiest page), on the window's side the HUD painted with it, and
// the one-time cost of painting the desktop's wallpapers and every app and skill icon.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/PcPictures.h"
#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/apps/Pc.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#endif

namespace {

struct Computer {
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>();
    lapak::Pc* pc = nullptr;
    Computer() {
        eng::devlog().setEcho(false);
        lapak::buildTownScene(*scene, {});
        scene->run(2);
        pc = scene->findObjectOfType<lapak::Pc>();
        if (!pc) return;
        pc->Interact();
        // The upgrade window with the shop's five cards.
        if (auto* icon = scene->findPath("/Canvas/PanelPc/Monitor/Layar/IkonSkill")) icon->get<eng::Button>()->click();
        if (auto* tab = scene->findPath("/Canvas/PanelPc/Monitor/Layar/AppSkill/TabTOKO")) tab->get<eng::Button>()->click();
        scene->runSeconds(0.5);
    }
};

void BM_FrameComputerOpen(benchmark::State& state) {
    Computer c;
    if (!c.pc || c.pc->appTerbuka() < 0) return state.SkipWithError("no computer or upgrade window in the town");
    for (auto _ : state) c.scene->step();
    state.counters["apps"] = static_cast<double>(c.pc->listApp.size());
}
BENCHMARK(BM_FrameComputerOpen)->Unit(benchmark::kMicrosecond);

// Switching apps every frame: bank, rename, upgrades in turn.
void BM_FrameComputerSwitchingApps(benchmark::State& state) {
    Computer c;
    if (!c.pc || c.pc->listApp.size() == 0) return state.SkipWithError("no computer in the town");
    int i = 0;
    for (auto _ : state) {
        c.pc->BukaApp(i++ % static_cast<int>(c.pc->listApp.size()));
        c.scene->step();
    }
}
BENCHMARK(BM_FrameComputerSwitchingApps)->Unit(benchmark::kMicrosecond);

// Every picture of the computer painted from nothing: eight wallpapers, the app and skill icons.
void BM_PaintComputerPictures(benchmark::State& state) {
    for (auto _ : state) lapak::pcpictures::paintAll(true);
}
BENCHMARK(BM_PaintComputerPictures)->Unit(benchmark::kMillisecond);

#ifdef LAPAK_HAS_WINDOW
void BM_PaintHudWithComputer(benchmark::State& state) {
    Computer c;
    if (!c.pc) return state.SkipWithError("no computer in the town");
    eng::Font font;
    std::string error;
    if (!font.load(error)) return state.SkipWithError(error.c_str());
    eng::UiPainter painter(font);
    eng::UiDrawList list;
    for (auto _ : state) {
        painter.paint(*c.scene, 1280, 720, 0.0, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_PaintHudWithComputer)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
