// Item pictures rendered from their models on the CPU: one icon, and the whole catalogue as
// a first look through the bag would ask for it.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "content/DataDir.h"
#include "content/ItemModels.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/MeshPicture.h"
#include "game/items/ItemList.h"

namespace {

std::vector<std::pair<std::string, lapak::ItemRarity>> catalogue() {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    auto& list = scene.create("Katalog").add<lapak::ItemList>();
    lapak::loadItemList(list, lapak::dataDir() + "/items.json");
    std::vector<std::pair<std::string, lapak::ItemRarity>> out;
    for (const lapak::Items* e : list.all()) out.emplace_back(e->namaItem, e->itemRarity);
    return out;
}

// The model is built as part of the cost: the picture maker builds it on first use too.
void oneIcon(benchmark::State& state) {
    const auto all = catalogue();
    if (all.empty()) {
        state.SkipWithError("no catalogue");
        return;
    }
    const auto& [nama, rarity] = all.front();
    for (auto _ : state) benchmark::DoNotOptimize(eng::renderMeshPicture(lapak::itemModelMesh(nama, rarity)));
    state.SetLabel(nama);
}
BENCHMARK(oneIcon)->Unit(benchmark::kMillisecond);

void wholeCatalogue(benchmark::State& state) {
    const auto all = catalogue();
    for (auto _ : state)
        for (const auto& [nama, rarity] : all)
            benchmark::DoNotOptimize(eng::renderMeshPicture(lapak::itemModelMesh(nama, rarity)));
    state.SetLabel(std::to_string(all.size()) + " icons");
}
BENCHMARK(wholeCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
