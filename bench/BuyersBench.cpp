// What the buyers cost: a headless town frame with no buyers against one with four walking the
// street and a haggle open in the chat panel, and one path request from the street corner to a
// stand in the shop (as a buyer's walk asks for it).
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "game/core/GameVariable.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/NpcPembeli.h"
#include "game/shop/NpcPembeliSpawner.h"

namespace {

using lapak::GameVariable;

void BM_TownFrameNoBuyers(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    GameVariable::Instance->maxNpcPembeli = 0;
    scene.run(120);
    for (auto _ : state) scene.step();
    state.SetLabel("no buyers, no panel");
}
BENCHMARK(BM_TownFrameNoBuyers)->Unit(benchmark::kMicrosecond);

// Four buyers on their way (the shop closed, so they keep coming and going) and the chat open
// with its first offer and the three choices up.
void BM_TownFrameFourBuyersAndAHaggle(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    auto* spawner = scene.findObjectOfType<lapak::NpcPembeliSpawner>();
    auto* handler = scene.findObjectOfType<lapak::DialogPembeliHandler>();
    lapak::DisplayBarang* stand = spawner->listDisplay[0];
    lapak::Items& entry = *scene.findObjectOfType<lapak::ItemList>()->all().at(0);
    eng::SceneObject* item = scene.instantiate(entry.prefab);
    auto* p = item->get<lapak::ItemPrefab>();
    p->startRoutine(p->Setup(&entry));
    scene.runSeconds(32.0);  // the fourth buyer has set out at 31 s
    stand->SetBarang(*item);
    stand->hargaBarang = entry.harga;
    handler->startRoutine(handler->MulaiObrolan(stand, nullptr));
    scene.runSeconds(1.5);
    const std::size_t buyers = scene.findObjectsOfType<lapak::NpcPembeli>().size();
    for (auto _ : state) scene.step();
    state.SetLabel(std::to_string(buyers) + " buyers on the way, chat " + (handler->bisaMemilih() ? "open" : "closed"));
}
BENCHMARK(BM_TownFrameFourBuyersAndAHaggle)->Unit(benchmark::kMicrosecond);

// One path from the street's west corner, through the shop door, to the first stand.
void BM_PathStreetToStand(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    auto* spawner = scene.findObjectOfType<lapak::NpcPembeliSpawner>();
    const glm::vec3 from = spawner->posisiSpawn1->transform.position();
    const glm::vec3 to = spawner->listDisplay[0]->transform().position() + glm::vec3(-1.0f, -0.5f, 0.0f);
    std::size_t corners = 0;
    for (auto _ : state) {
        eng::NavPath path = scene.nav().findPath(from, to);
        corners = path.corners.size();
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.SetLabel(std::to_string(corners) + " corners, " + std::to_string(scene.nav().polygonCount()) + " polygons");
}
BENCHMARK(BM_PathStreetToStand)->Unit(benchmark::kMicrosecond);

}  // namespace
