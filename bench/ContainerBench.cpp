// Fifty boxes and trash bags opened at once in the town, from the interact press until every
// one is gone: the cost of a frame while they lift, shake, burst and release their items,
// beside a frame of the same town with nothing opening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/TemplateIds.h"
#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ItemSampah.h"

namespace {

constexpr int kContainers = 50;

std::unique_ptr<eng::Scene> town() {
    eng::devlog().setEcho(false);
    auto scene = std::make_unique<eng::Scene>();
    lapak::buildTownScene(*scene, {});
    scene->run(2);
    return scene;
}

// Half boxes, half bags, on a 10 x 5 grid in the open.
std::vector<eng::Ref<eng::SceneObject>> placeContainers(eng::Scene& scene,
                                                        const std::shared_ptr<std::vector<float>>& weights) {
    std::vector<eng::Ref<eng::SceneObject>> out;
    for (int i = 0; i < kContainers; ++i) {
        const bool box = i % 2 == 0;
        eng::SceneObject* o = scene.instantiate(box ? lapak::kTemplateKardus : lapak::kTemplateSampah);
        if (!o) continue;
        o->transform.setPosition({static_cast<float>(i % 10) * 1.2f, 0.5f, 30.0f + static_cast<float>(i / 10) * 1.2f});
        if (auto* k = o->get<lapak::ItemKardus>()) k->Setup(weights);
        if (auto* s = o->get<lapak::ItemSampah>()) s->Setup(weights);
        out.emplace_back(o);
    }
    return out;
}

void BM_Open50Containers(benchmark::State& state) {
    auto scene = town();
    if (!scene->hasTemplate(lapak::kTemplateKardus) || !scene->hasTemplate(lapak::kTemplateSampah)) {
        state.SkipWithError("town has no box or bag template");
        return;
    }
    const auto weights = std::make_shared<std::vector<float>>(std::vector<float>{50, 30, 15, 4, 1});
    double openingSeconds = 0.0;
    long frames = 0;
    const auto before = scene->findObjectsOfType<lapak::ItemPrefab>(true);
    for (auto _ : state) {
        state.PauseTiming();
        const auto containers = placeContainers(*scene, weights);
        scene->step();  // they start: the bags put out their smell
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& c : containers) {
            if (auto* k = c->get<lapak::ItemKardus>()) k->Interact();
            if (auto* s = c->get<lapak::ItemSampah>()) s->Interact();
        }
        const auto anyLeft = [&containers] {
            return std::any_of(containers.begin(), containers.end(), [](const auto& c) { return static_cast<bool>(c); });
        };
        while (anyLeft()) {
            scene->step();
            ++frames;
        }
        openingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // What came out is cleared away so every round starts from the same town.
        for (auto* p : scene->findObjectsOfType<lapak::ItemPrefab>(true))
            if (std::find(before.begin(), before.end(), p) == before.end()) scene->destroy(p->object());
        scene->step();
        state.ResumeTiming();
    }
    if (frames > 0) {
        state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
        state.counters["us_per_frame"] = openingSeconds * 1e6 / static_cast<double>(frames);
    }
}

void BM_TownFrameNothingOpening(benchmark::State& state) {
    auto scene = town();
    for (auto _ : state) scene->step();
}

BENCHMARK(BM_Open50Containers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownFrameNothingOpening)->Unit(benchmark::kMicrosecond);

}  // namespace
