// One headless frame of the town scene: the clock, the HUD's tweens, the message queue and the
// money pop-ups at their everyday load.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/Uang.h"

namespace {

void BM_TownSceneFrame(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.run(120);  // past the start-up label tween
    for (auto _ : state) scene.step();
    state.SetLabel("one frame, idle HUD");
}
BENCHMARK(BM_TownSceneFrame)->Unit(benchmark::kMicrosecond);

// A busy HUD: a message showing with more queued, and a money change every half second.
void BM_TownSceneFrameBusy(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.run(120);
    auto* notif = lapak::PemberitahuanSistem::Instance;
    auto* uang = lapak::Uang::Instance;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            uang->TambahUang(15);
            uang->KurangiUang(10);
            if (notif->notificationQueue.size() < 3) notif->SendNotif("pesan " + std::to_string(frame % 7));
        }
        scene.step();
        ++frame;
    }
    state.SetLabel("one frame, pop-ups and messages running");
}
BENCHMARK(BM_TownSceneFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
