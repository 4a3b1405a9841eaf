// What the town's people cost: building one body, and a frame of 40 people walking with their
// poses and the bone matrices the renderer takes from their skins (the shop full of buyers).
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/mat4x4.hpp>

#include "content/PersonModel.h"
#include "game/core/PersonPose.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/Skin.h"

namespace {

void BM_BuildPerson(benchmark::State& state) {
    eng::Scene s;
    auto& root = s.create("Orang");
    for (auto _ : state) {
        auto& p = lapak::town::person(s, "Pembeli", root, {0, 0, 0}, 0.0f, {});
        benchmark::DoNotOptimize(&p);
        s.destroy(p);
        s.step();
    }
}
BENCHMARK(BM_BuildPerson)->Unit(benchmark::kMicrosecond);

void BM_FortyPeopleWalkingFrame(benchmark::State& state) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    auto& root = s.create("Orang");
    std::vector<eng::SceneObject*> people;
    for (int i = 0; i < 40; ++i) {
        auto& p = lapak::town::person(s, "Pembeli", root, {static_cast<float>(i % 8), 0, static_cast<float>(i / 8)}, 0.0f, {});
        p.get<eng::Animator>()->setFloat("Speed", i % 4 == 0 ? 0.0f : 1.0f);
        people.push_back(&p);
    }
    s.step();
    std::vector<glm::mat4> bones;
    for (auto _ : state) {
        for (eng::SceneObject* p : people) p->transform.localPosition.z -= 1.2f / 60.0f;
        s.step();
        bones.clear();
        for (eng::SceneObject* p : people) p->get<eng::Skin>()->palette(bones);
        benchmark::DoNotOptimize(bones.data());
    }
}
BENCHMARK(BM_FortyPeopleWalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
