// What the shop's trash and the cleaning robot cost: a headless town frame with a clean shop
// against one with twenty pieces on the floor and the robot driving from piece to piece (the
// pieces it takes are laid again between measured frames, so the floor stays at twenty).
#include <benchmark/benchmark.h>

#include <string>

#include "content/TemplateIds.h"
#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"
#include "game/shop/RobotClener.h"
#include "game/shop/Sampah.h"
#include "game/shop/SampahSpawner.h"

namespace {

using lapak::GameVariable;

// The town with no buyers and the trash's own rhythm stopped.
lapak::SampahSpawner& quietTown(eng::Scene& scene) {
    eng::devlog().setEcho(false);
    lapak::buildTownScene(scene, {});
    GameVariable::Instance->maxNpcPembeli = 0;
    GameVariable::Instance->progressSampah = GameVariable::Instance->maxSampah;
    scene.run(2);
    auto& spawner = *scene.findObjectOfType<lapak::SampahSpawner>();
    spawner.cancelInvoke();
    return spawner;
}

void BM_TownFrameCleanShop(benchmark::State& state) {
    eng::Scene scene;
    quietTown(scene);
    scene.run(120);
    for (auto _ : state) scene.step();
    state.SetLabel("no trash, no robot");
}
BENCHMARK(BM_TownFrameCleanShop)->Unit(benchmark::kMicrosecond);

// Twenty pieces in the first room and the robot at work among them.
void BM_TownFrameTwentyPiecesAndTheRobot(benchmark::State& state) {
    eng::Scene scene;
    lapak::SampahSpawner& spawner = quietTown(scene);
    GameVariable& gv = *GameVariable::Instance;
    const auto topUp = [&] {
        // Every piece the robot took has given its point back: owe twenty again.
        gv.progressSampah = gv.maxSampah - 20.0f;
        spawner.FirstSpawn();
    };
    topUp();
    eng::SceneObject* robot = scene.instantiate(std::string(lapak::kTemplateRobotClener));
    robot->transform.setPosition({-7.0f, 0.5f, -3.5f});
    scene.runSeconds(2.0);
    int frames = 0;
    for (auto _ : state) {
        scene.step();
        if (++frames % 60 == 0) {
            state.PauseTiming();
            topUp();
            state.ResumeTiming();
        }
    }
    const auto* r = robot->get<lapak::RobotClener>();
    state.SetLabel(std::to_string(spawner.jumlahSampah()) + " pieces, robot " + (r && r->bekerja ? "working" : "idle"));
}
BENCHMARK(BM_TownFrameTwentyPiecesAndTheRobot)->Unit(benchmark::kMicrosecond);

}  // namespace
