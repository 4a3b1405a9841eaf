// The save of a rich state: 300 world items, a full hotbar and bag, and a morning's 36 news entries,
// captured, written (flushed and renamed, as the game does) and loaded into a fresh town.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveKit.h"
#include "game/day/BeritaApp.h"
#include "game/day/ContentBerita.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"

namespace {

namespace fs = std::filesystem;

// Fills a town with the load that all three benchmarks share. Items cycle through the catalogue by
// `i % entries.size()`, so the item list must not be empty. The run aborts if the news does not
// come out right, so that timings are not taken on a smaller or larger state.
void buildRich(eng::Scene& scene) {
    lapak::buildTownScene(scene, {});
    auto* list = scene.findObjectOfType<lapak::ItemList>(true);
    const std::vector<lapak::Items*> entries = list->all();
    auto* hotbar = scene.findObjectOfType<lapak::Hotbar>(true);
    auto* bag = scene.findObjectOfType<lapak::Inventory>(true);
    for (int i = 0; i < 300; ++i) {
        lapak::Items* entry = entries[static_cast<std::size_t>(i) % entries.size()];
        eng::SceneObject* o = scene.instantiate(entry->prefab);
        // Lays the items on a grid 20 wide and 15 deep: item 45 lands at x = 5, z = 2.
        o->transform.localPosition = {static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20)};
        auto* item = o->get<lapak::ItemPrefab>();
        item->items = entry;
        item->price = entry->harga;
        item->kotor = i % 2 == 0;
        // The first items also fill the hotbar, and the next ones the bag, whose index is `i` less
        // the hotbar's size. With 5 hotbar slots, item 7 would go to bag slot 2. The rest are only
        // in the world.
        if (static_cast<std::size_t>(i) < hotbar->hotbarObject.size()) hotbar->hotbarObject.items[static_cast<std::size_t>(i)] = o;
        else if (static_cast<std::size_t>(i) < hotbar->hotbarObject.size() + bag->inventoryObject.size())
            bag->inventoryObject.items[static_cast<std::size_t>(i) - hotbar->hotbarObject.size()] = o;
    }
    // A morning's news, topped up to 36 entries (the catalogue has fewer of some rarities than
    // a morning draws), each its own saved copy.
    auto* app = scene.findObjectOfType<lapak::BeritaApp>(true);
    app->SetBerita();
    // Counts on from what `SetBerita` made: with 30 entries there, `n` runs from 30 to 35 and adds
    // six.
    for (std::size_t n = app->entries().size(); n < 36; ++n) {
        eng::SceneObject* o = scene.instantiate(app->prefabContentBerita, app->parentSpawn.get());
        if (!o) std::abort();
        o->get<lapak::ContentBerita>()->Setup(entries[n % entries.size()], 1, 10.0f);
    }
    scene.flushCreated();
    // Exactly 36 are required, so a morning that already drew more than 36 aborts too.
    if (scene.findObjectsOfType<lapak::ContentBerita>(true).size() != 36) std::abort();
}

void BM_SaveCapture(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    buildRich(scene);
    std::size_t bytes = 0;
    // The scene is not stepped between rounds, so each capture works on the same state.
    for (auto _ : state) bytes = eng::save::capture(scene).size();
    state.counters["payload_bytes"] = static_cast<double>(bytes);
    state.SetLabel("300 items, full stores, 36 news entries: the payload built in memory");
}
BENCHMARK(BM_SaveCapture)->Unit(benchmark::kMillisecond);

void BM_SaveWrite(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    buildRich(scene);
    // The process id keeps two runs at the same time out of each other's folder.
    const std::string dir = (fs::temp_directory_path() / ("lapak_savebench_" + std::to_string(getpid()))).string();
    fs::create_directories(dir);
    eng::save::SaveStore store(dir);
    std::string why;
    // The capture is inside the timed loop, so this figure includes the work that BM_SaveCapture
    // measures alone.
    for (auto _ : state)
        if (!store.save(eng::save::capture(scene), why)) state.SkipWithError(why.c_str());
    // Must be read before the folder is removed below.
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.currentPath()));
    state.SetLabel("the whole save: payload, temporary file flushed, backup kept, renamed, folder flushed");
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    eng::devlog().setEcho(false);
    // Only the payload outlives the block; the rich town is destroyed before timing starts.
    std::string payload;
    {
        eng::Scene scene;
        buildRich(scene);
        payload = eng::save::capture(scene);
    }
    for (auto _ : state) {
        // Building and destroying the town is kept off the clock, leaving the loader's
        // construction, `prepare` and `commit` as the measured work.
        state.PauseTiming();
        auto fresh = std::make_unique<eng::Scene>();
        lapak::buildTownScene(*fresh, {});
        state.ResumeTiming();
        eng::save::Loader loader(*fresh);
        std::string why;
        if (!loader.prepare(payload, why)) state.SkipWithError(why.c_str());
        loader.commit();
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetLabel("into a fresh town: 300 items re-created, every record checked, then written");
}
// The count is fixed because the library otherwise picks it from timed work alone, and each extra
// round would also build an untimed town.
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
