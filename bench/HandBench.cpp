// A pickup in the town: a frame in which a hotbar key swaps the slot's item with the one in hand
// (the hand model change it starts, the slot's picture looked up in the catalogue, the bounce),
// beside the same frame without it; and the look-up of a hand model by name that ends a change.
// A pickup's own cost is the difference of the first two.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/items/ItemList.h"
#include "game/player/Hotbar.h"
#include "game/player/ItemHandController.h"
#include "game/player/PickupItem.h"

namespace {

struct Carrying {
    eng::Scene scene;
    lapak::Hotbar* bar = nullptr;
    lapak::ItemHandController* view = nullptr;
    bool ok = false;

    // Two catalogue things, one in hand and one in the first slot.
    Carrying() {
        eng::devlog().setEcho(false);
        lapak::buildTownScene(scene, {});
        scene.run(2);
        auto* hand = scene.findObjectOfType<lapak::PickupItem>();
        bar = scene.findObjectOfType<lapak::Hotbar>();
        view = scene.findObjectOfType<lapak::ItemHandController>();
        auto* list = scene.findObjectOfType<lapak::ItemList>();
        if (!hand || !bar || !view || !list || list->all().size() < 2) return;
        eng::SceneObject* a = scene.instantiate(list->all().front()->prefab.id);
        eng::SceneObject* b = scene.instantiate(list->all().back()->prefab.id);
        if (!a || !b) return;
        scene.run(1);
        hand->Pickup(*a);
        hand->Pickup(*b);  // a goes into slot 1
        scene.runSeconds(1.5);
        ok = bar->slotObject(0) != nullptr;
    }
};

void BM_PickupFrame(benchmark::State& state) {
    Carrying c;
    if (!c.ok) return state.SkipWithError("no town, hotbar or catalogue");
    for (auto _ : state) {
        c.bar->KeluarinItem(0);
        c.scene.step();
    }
}

void BM_TownFrameCarrying(benchmark::State& state) {
    Carrying c;
    if (!c.ok) return state.SkipWithError("no town, hotbar or catalogue");
    for (auto _ : state) c.scene.step();
}

void BM_HandModelLookup(benchmark::State& state) {
    Carrying c;
    if (!c.ok) return state.SkipWithError("no town, hotbar or catalogue");
    // The last child of the holder: the longest walk of the list.
    const std::string name = c.view->listHandObject.items.back()->name;
    for (auto _ : state) benchmark::DoNotOptimize(c.view->findModel(name));
}

BENCHMARK(BM_PickupFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrameCarrying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandModelLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
