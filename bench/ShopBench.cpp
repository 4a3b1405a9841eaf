// A shop frame: the town with the first room's three stands holding bobbing items, the player
// in the shop, with the pricing panel closed (0) or open on the first stand (1). The logic step
// here; with a window, the HUD's triangles too (the panel is the biggest thing on it).
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/DisplayBarangUi.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#endif

namespace {

void stockShop(eng::Scene& scene, bool panelOpen) {
    eng::devlog().setEcho(false);
    lapak::buildTownScene(scene, {});
    scene.run(2);
    if (eng::SceneObject* player = scene.findWithTag("Player")) player->transform.setPosition({-7.0f, 0.2f, -3.0f});
    auto& list = *scene.findObjectOfType<lapak::ItemList>(true);
    const auto entries = list.all();
    std::size_t i = 0;
    for (eng::SceneObject* o : scene.findByTag(lapak::kTagDisplay)) {
        lapak::Items* e = entries.at(i++ % entries.size());
        eng::SceneObject* item = scene.instantiate(e->prefab);
        auto& p = *item->get<lapak::ItemPrefab>();
        p.startRoutine(p.Setup(e));
        scene.runSeconds(0.2);
        o->get<lapak::DisplayBarang>()->SetBarang(*item);
    }
    auto* ui = scene.findObjectOfType<lapak::DisplayBarangUi>(true);
    if (!panelOpen && ui) ui->TutupPanel();
    scene.runSeconds(1.0);
}

void BM_ShopFrame(benchmark::State& state) {
    eng::Scene scene;
    stockShop(scene, state.range(0) == 1);
    for (auto _ : state) scene.step();
    state.SetLabel(state.range(0) ? "pricing panel open" : "pricing panel closed");
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->ArgNames({"panel"})->Unit(benchmark::kMicrosecond);

#ifdef LAPAK_HAS_WINDOW
void BM_PaintShopHud(benchmark::State& state) {
    eng::Scene scene;
    stockShop(scene, state.range(0) == 1);
    eng::Font font;
    std::string error;
    if (!font.load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::UiPainter painter(font);
    eng::UiDrawList list;
    for (auto _ : state) {
        painter.paint(scene, 1280, 720, 0.0, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.SetLabel(state.range(0) ? "pricing panel open" : "pricing panel closed");
}
BENCHMARK(BM_PaintShopHud)->Arg(0)->Arg(1)->ArgNames({"panel"})->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
