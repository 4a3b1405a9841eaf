// What the soak costs: a frame of the town as the autoplayer plays it (the busy shop of the
// morning, its moves and the rules checked every second), one check of every rule, and one
// state checksum as a recording takes it every few seconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Replay.h"
#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/script/ScriptDriver.h"
#include "game/check/Invariants.h"

namespace {

struct AutoTown {
    eng::Scene scene;
    std::ostringstream log, quiet, complaints;
    std::unique_ptr<eng::script::ScriptDriver> driver;
    std::unique_ptr<lapak::Autoplayer> player;
    AutoTown() {
        eng::devlog().setEcho(false);
        lapak::buildTownScene(scene, {});
        scene.random().setSeed(1);
        eng::script::Script none;
        none.file = "autoplay";
        driver = std::make_unique<eng::script::ScriptDriver>(scene, std::move(none), quiet, complaints);
        lapak::AutoplayOptions o;
        o.days = 1000;
        player = std::make_unique<lapak::Autoplayer>(scene, *driver, log, o);
        // Into the morning's trade: the first lot bought and out on the stands, buyers coming.
        frames(60 * 30 * 3);
    }
    void frames(int n) {
        for (int i = 0; i < n && player->beforeFrame(); ++i) {
            scene.step();
            player->afterFrame();
        }
    }
};

void BM_AutoplayFrame(benchmark::State& state) {
    AutoTown t;
    for (auto _ : state) t.frames(1);
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrame)->Unit(benchmark::kMicrosecond);

void BM_InvariantCheck(benchmark::State& state) {
    AutoTown t;
    lapak::InvariantChecker c;
    for (auto _ : state) benchmark::DoNotOptimize(c.check(t.scene));
}
BENCHMARK(BM_InvariantCheck)->Unit(benchmark::kMicrosecond);

void BM_StateChecksum(benchmark::State& state) {
    AutoTown t;
    for (auto _ : state) benchmark::DoNotOptimize(lapak::checkedParts(t.scene));
}
BENCHMARK(BM_StateChecksum)->Unit(benchmark::kMicrosecond);

}  // namespace
