// What the town's people cost: a headless town frame with nobody about against one with twelve
// passers-by on the street, four buyers coming and going, two thieves on their way in and twenty
// trash pieces on the shop floor.
#include <benchmark/benchmark.h>

#include <string>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/GameVariable.h"
#include "game/shop/MalingSpawner.h"
#include "game/shop/NpcBiasa.h"
#include "game/shop/NpcMaling.h"
#include "game/shop/NpcPembeli.h"
#include "game/shop/NpcSpawner.h"
#include "game/shop/SampahSpawner.h"

namespace {

using lapak::GameVariable;

// About ten seconds of game time per run, so the crowd stays as it was set up.
constexpr int kFrames = 600;

void BM_TownFrameNobodyAbout(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    GameVariable::Instance->maxNpcPembeli = 0;
    GameVariable::Instance->maxNpc = 0;
    scene.run(120);
    for (auto _ : state) scene.step();
    state.SetLabel("no passers-by, buyers or thieves");
}
BENCHMARK(BM_TownFrameNobodyAbout)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_TownFrameStreetCrowd(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    GameVariable& gv = *GameVariable::Instance;
    gv.maxNpcPembeli = 4;
    gv.maxNpc = 12;
    scene.step();
    auto* passers = scene.findObjectOfType<lapak::NpcSpawner>();
    for (int i = 0; i < 400 && passers->jumlahSpawn < gv.maxNpc; ++i) passers->SpawnNpc();
    auto* thieves = scene.findObjectOfType<lapak::MalingSpawner>();
    thieves->SpawnNpc();
    thieves->SpawnNpc();
    // Twenty trash pieces on the shop floor.
    auto* trash = scene.findObjectOfType<lapak::SampahSpawner>();
    gv.maxSampah = 100.0f;
    gv.progressSampah = 100.0f;
    for (int i = 0; i < 400 && trash && trash->jumlahSampah() < 20; ++i) trash->SpawnSampah();
    scene.runSeconds(32.0);  // the fourth buyer has set out at 31 s; the thieves are walking in
    const auto count = [&]<class T>(T*) { return std::to_string(scene.findObjectsOfType<T>().size()); };
    const std::string label = count(static_cast<lapak::NpcBiasa*>(nullptr)) + " passers-by, " +
                              count(static_cast<lapak::NpcPembeli*>(nullptr)) + " buyers, " +
                              count(static_cast<lapak::NpcMaling*>(nullptr)) + " thieves, " +
                              std::to_string(trash ? trash->jumlahSampah() : 0) + " trash pieces";
    for (auto _ : state) scene.step();
    state.SetLabel(label);
}
BENCHMARK(BM_TownFrameStreetCrowd)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
