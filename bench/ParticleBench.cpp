// The effects at their worst realistic load: a won level-5 lot opened all at once (50 boxes
// and bags bursting, each burst replayed as soon as it is over), the smells of the bags still
// lying about, the bid marks over three rivals and the condition looks of a lot's items.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Effects.h"
#include "content/TownBuilders.h"
#include "content/HudItem.h"
#include "content/TemplateIds.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"

namespace {

struct Load {
    eng::Scene scene;
    std::vector<eng::ParticleSystem*> systems;
    std::vector<eng::ParticleSystem*> bursts;
    int effects = 0;

    Load() {
        lapak::TownWiring w;
        lapak::buildEffects(scene, w);
        scene.create("Cam").add<eng::Camera>();
        auto place = [&](const char* id, int count, float row) {
            for (int i = 0; i < count; ++i) {
                eng::SceneObject* fx = scene.instantiate(id);
                fx->transform.localPosition = {static_cast<float>(i % 10) - 5.0f, 0.0f, -3.0f - row - static_cast<float>(i / 10)};
                for (auto* ps : fx->getAllInChildren<eng::ParticleSystem>(true)) {
                    systems.push_back(ps);
                    if (!ps->looping) bursts.push_back(ps);
                }
                ++effects;
            }
        };
        place(lapak::kTemplatePartikelBuka, 50, 0.0f);
        place(lapak::kTemplatePartikelBau, 6, 6.0f);
        place(lapak::kTemplateFxBid, 3, 8.0f);
        place(lapak::kTemplatePartikelRusak, 6, 9.0f);
        place(lapak::kTemplatePartikelKotor, 6, 10.0f);
        scene.flushCreated();
        scene.step();  // every system plays on its first frame
        frame();
        frame();
    }
    void frame() {
        for (auto* ps : bursts)
            if (!ps->isAlive()) ps->play();
        for (auto* ps : systems) ps->simulate(eng::Time::kFrame);
    }
    std::size_t live() const {
        std::size_t n = 0;
        for (auto* ps : systems) n += static_cast<std::size_t>(ps->liveCount());
        return n;
    }
};

void BM_ParticlesSimulateWorstLot(benchmark::State& state) {
    Load load;
    std::size_t particles = 0;
    for (auto _ : state) {
        load.frame();
        particles += load.live();
    }
    state.counters["effects"] = static_cast<double>(load.effects);
    state.counters["systems"] = static_cast<double>(load.systems.size());
    state.counters["particles"] = benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
    state.SetLabel("one frame of 71 effects: 50 bursts, 6 smells, 3 bid marks, 12 condition looks");
}
BENCHMARK(BM_ParticlesSimulateWorstLot)->Unit(benchmark::kMicrosecond);

// The camera-facing sprites of that frame, as the renderer gathers them (storage kept).
void BM_ParticlesBuildBatchWorstLot(benchmark::State& state) {
    Load load;
    eng::ParticleBatch batch;
    std::size_t quads = 0;
    for (auto _ : state) {
        load.frame();
        batch.clear();
        eng::gatherParticles(load.scene, {0.0f, 1.6f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, batch);
        quads += batch.quadCount();
    }
    state.counters["quads"] = benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kAvgIterations);
    state.SetLabel("simulate and build the draw batch");
}
BENCHMARK(BM_ParticlesBuildBatchWorstLot)->Unit(benchmark::kMicrosecond);

}  // namespace
