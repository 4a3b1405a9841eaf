// Navigation: one Detour crowd update with 40 agents walking about a walled yard, and the
// navmesh build of the town scene.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"

namespace {

// The size is the full extent about the centre: the floor, 1 m thick and centred at y = -0.5, has
// its top at y = 0, the height somewhere() picks its points at.
void solid(eng::Scene& s, glm::vec3 center, glm::vec3 size) {
    eng::SceneObject& o = s.create("Solid");
    o.transform.localPosition = center;
    o.add<eng::BoxCollider>().size = size;
}

// Stays 2 m inside the 60 x 40 floor's edges, but a point may still land within a wall or block.
glm::vec3 somewhere(eng::Random& r) { return {r.range(-28.0f, 28.0f), 0.0f, r.range(-18.0f, 18.0f)}; }

// 60 x 40 m with a few walls and blocks, about a shop and a street's worth.
void BM_NavCrowdUpdate40(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    solid(s, {0, -0.5f, 0}, {60, 1, 40});
    solid(s, {0, 1, 0}, {30, 2, 0.4f});
    solid(s, {-15, 1, 10}, {0.4f, 2, 16});
    solid(s, {15, 1, -10}, {0.4f, 2, 16});
    // Centres run from x = -21 to 21 in steps of 6, leaving 4.5 m between neighbouring blocks.
    for (int i = 0; i < 8; ++i) solid(s, {-21.0f + 6.0f * i, 0.5f, -14.0f}, {1.5f, 1, 1.5f});
    std::vector<eng::NavAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        eng::SceneObject& o = s.create("Walker" + std::to_string(i));
        o.transform.localPosition = somewhere(s.random());
        agents.push_back(&o.add<eng::NavAgent>());
    }
    // The yard and walkers must be in the scene before the navmesh is built, and the mesh must
    // exist before destinations are set.
    s.flushCreated();
    s.nav().build();
    s.step();
    for (auto* a : agents) a->setDestination(somewhere(s.random()));
    s.run(120);  // everyone under way
    for (auto _ : state) {
        // New targets keep the crowd moving however long the run lasts; asking for them is part of
        // the measured time.
        for (auto* a : agents)
            if (a->arrived() || a->pathFailed()) a->setDestination(somewhere(s.random()));
        // Only navigation is advanced here, so the rest of a scene step stays out of the figure.
        s.nav().update(eng::Time::kFrame);
    }
    state.SetLabel(std::to_string(s.nav().agentCount()) + " agents, " + std::to_string(s.nav().polygonCount()) +
                   " polygons");
}
BENCHMARK(BM_NavCrowdUpdate40)->Unit(benchmark::kMicrosecond);

void BM_NavBuildTown(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    lapak::buildTownScene(s, {});
    for (auto _ : state) benchmark::DoNotOptimize(s.nav().build());
    state.SetLabel(std::to_string(s.nav().polygonCount()) + " polygons");
}
BENCHMARK(BM_NavBuildTown)->Unit(benchmark::kMillisecond);

}  // namespace
