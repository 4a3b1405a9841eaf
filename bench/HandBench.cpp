// A pickup in the town: a frame in which a hotbar key swaps the slot's item with the one in hand
// (the hand model change it starts, the slot's picture looked up in the catalogue, the bounce),
// beside the same frame without it; and the look-up of a hand model by name that ends a change.
// A pickup's own cost is the difference of the first two. Last, a town frame with the bag open and
// every slot of the bag and the hotbar filled, and the HUD painted over it.
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/items/ItemList.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/ItemHandController.h"
#include "game/player/PickupItem.h"

#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#endif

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

// Every hotbar and bag slot holds a catalogue thing, one more is in hand, and the bag's panel
// is open or shut.
struct BagFull {
    eng::Scene scene;
    bool ok = false;

    explicit BagFull(bool open = true) {
        eng::devlog().setEcho(false);
        lapak::buildTownScene(scene, {});
        scene.run(2);
        auto* hand = scene.findObjectOfType<lapak::PickupItem>();
        auto* bar = scene.findObjectOfType<lapak::Hotbar>();
        auto* bag = scene.findObjectOfType<lapak::Inventory>();
        auto* list = scene.findObjectOfType<lapak::ItemList>();
        if (!hand || !bar || !bag || !list || list->all().empty()) return;
        const auto& all = list->all();
        // Picked up as a player does, one a frame: each new one goes to the hand and the one
        // held before it is put away, hotbar first, then the bag.
        for (std::size_t n = 0; n < 1 + lapak::Hotbar::kSlots + 64 && bag->hasEmptySlot(); ++n) {
            eng::SceneObject* o = scene.instantiate(all[n % all.size()]->prefab.id);
            if (!o) return;
            scene.step();
            hand->Pickup(*o);
            scene.step();
        }
        if (open) bag->BukaInventory();
        scene.runSeconds(1.5);  // the bounces settle
        ok = !bar->hasEmptySlot() && bag->bukaInventory == open;
    }
};

// Shut against open: what the 32 carried things cost, and what the open grid adds.
void BM_TownFrameBagFull(benchmark::State& state) {
    BagFull b(state.range(0) != 0);
    if (!b.ok) return state.SkipWithError("no town, hotbar, bag or catalogue");
    for (auto _ : state) b.scene.step();
}

BENCHMARK(BM_PickupFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrameCarrying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandModelLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrameBagFull)->Arg(0)->Arg(1)->ArgNames({"open"})->Unit(benchmark::kMicrosecond);

#ifdef LAPAK_HAS_WINDOW
void BM_PaintHudBagFull(benchmark::State& state) {
    BagFull b;
    eng::Font font;
    std::string error;
    if (!b.ok) return state.SkipWithError("no town, hotbar, bag or catalogue");
    if (!font.load(error)) return state.SkipWithError(error.c_str());
    eng::UiPainter painter(font);
    eng::UiDrawList list;
    for (auto _ : state) {
        painter.paint(b.scene, 1280, 720, 0.0, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_PaintHudBagFull)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
