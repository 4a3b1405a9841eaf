// The cleaning and repair panels in the town: a frame with each panel open (the cleaning panel's
// ten stains, the repair panel with a part following the pointer), opening a panel (ten stains
// made, the targets scattered), and on the window's side the HUD painted with a panel over it.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameVariable.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/items/IconDrag.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#endif

namespace {

struct Workshop {
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>();
    lapak::ItemPrefab* dirty = nullptr;
    lapak::ItemPrefab* broken = nullptr;
    lapak::BersihinBarang* bersihin = nullptr;
    lapak::BetulinBarang* betulin = nullptr;

    Workshop() {
        eng::devlog().setEcho(false);
        lapak::buildTownScene(*scene, {});
        scene->run(2);
        bersihin = scene->findObjectOfType<lapak::BersihinBarang>();
        betulin = scene->findObjectOfType<lapak::BetulinBarang>();
        for (lapak::Items* e : scene->findObjectOfType<lapak::ItemList>()->all()) {
            lapak::ItemPrefab*& slot = e->itemCategory == lapak::ItemCategory::Biasa ? dirty : broken;
            if (slot || e->prefab.id.empty()) continue;
            eng::SceneObject* o = scene->instantiate(e->prefab);
            slot = o->get<lapak::ItemPrefab>();
            slot->items = e;
            slot->kotor = e->itemCategory == lapak::ItemCategory::Biasa;
            slot->rusak = !slot->kotor;
        }
        scene->step();
    }
    bool ready() const { return dirty && broken && bersihin && betulin; }
};

void BM_FrameCleaningPanelOpen(benchmark::State& state) {
    Workshop w;
    if (!w.ready()) return state.SkipWithError("no panels or items in the town");
    w.bersihin->Setup(*w.dirty);
    w.scene->runSeconds(0.6);
    for (auto _ : state) w.scene->step();
    state.counters["stains"] = static_cast<double>(w.bersihin->listButton.size());
}
BENCHMARK(BM_FrameCleaningPanelOpen);

void BM_FrameRepairPanelDragging(benchmark::State& state) {
    Workshop w;
    if (!w.ready()) return state.SkipWithError("no panels or items in the town");
    w.betulin->Setup(*w.broken);
    w.scene->runSeconds(0.6);
    lapak::IconDrag& icon = *w.betulin->listIcon[0];
    const eng::UiRect home = icon._rectTransform->worldRect();
    // To and fro in the tray, never near a target: the drag goes on for ever.
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        icon.OnDrag({home.x + home.w * 0.5f + static_cast<float>(static_cast<int>(t) % 40), home.y + home.h * 0.5f});
        w.scene->step();
    }
    benchmark::DoNotOptimize(icon.canDrag);
}
BENCHMARK(BM_FrameRepairPanelDragging);

// Opening and closing: ten stains made and destroyed, or five targets scattered and five parts sent home.
void BM_OpenAndClosePanel(benchmark::State& state) {
    Workshop w;
    if (!w.ready()) return state.SkipWithError("no panels or items in the town");
    const bool repair = state.range(0) == 1;
    for (auto _ : state) {
        if (repair) w.betulin->Setup(*w.broken);
        else w.bersihin->Setup(*w.dirty);
        w.scene->step();
        if (repair) w.betulin->ResetProgress();
        else w.bersihin->ResetProgress();
        w.scene->step();
    }
}
BENCHMARK(BM_OpenAndClosePanel)->Arg(0)->Arg(1)->ArgNames({"repair"});

#ifdef LAPAK_HAS_WINDOW
// The window's CPU side of a frame with the panel over the HUD: layout and triangles.
void BM_PaintHudWithPanel(benchmark::State& state) {
    Workshop w;
    if (!w.ready()) return state.SkipWithError("no panels or items in the town");
    if (state.range(0) == 1) w.betulin->Setup(*w.broken);
    else w.bersihin->Setup(*w.dirty);
    w.scene->runSeconds(0.6);
    eng::Font font;
    std::string error;
    if (!font.load(error)) return state.SkipWithError(error.c_str());
    eng::UiPainter painter(font);
    eng::UiDrawList list;
    for (auto _ : state) {
        painter.paint(*w.scene, 1280, 720, 0.0, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_PaintHudWithPanel)->Arg(0)->Arg(1)->ArgNames({"repair"});
#endif

}  // namespace
