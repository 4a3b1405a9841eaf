// Cost of one scene.step() under a heavy runtime load: waiting routines, running tweens and
// updating components, each alone and all together. Budget: well under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

constexpr int kRoutines = 10000;
constexpr int kRoutineOwners = 100;
constexpr int kTweens = 2000;
constexpr int kUpdaters = 5000;

// Holds many routines that sleep for a while, wake, and sleep again, as spawners and
// countdowns do; a few wake in any given frame.
class Sleeper final : public eng::Component {
    ENG_COMPONENT(Sleeper)
public:
    long wakes = 0;
    eng::Routine sleepLoop(float period) {
        while (true) {
            co_await eng::wait(period);
            ++wakes;
        }
    }
};

// A per-frame update of the usual size: read time, move a little.
class Drifter final : public eng::Component {
    ENG_COMPONENT(Drifter)
public:
    float speed = 1.0f;
    void onUpdate() override {
        auto& p = transform().localPosition;
        p.x += speed * scene().time().deltaTime;
        if (p.x > 10.0f) p.x = -10.0f;
    }
};

void addRoutines(eng::Scene& scene) {
    eng::Random r(3);
    for (int o = 0; o < kRoutineOwners; ++o) {
        auto& s = scene.create("sleeper").add<Sleeper>();
        scene.flushCreated();
        for (int i = 0; i < kRoutines / kRoutineOwners; ++i) s.startRoutine(s.sleepLoop(r.range(0.5f, 5.0f)));
    }
}

void addTweens(eng::Scene& scene) {
    eng::Random r(5);
    for (int i = 0; i < kTweens; ++i) {
        auto& obj = scene.create("tweened");
        scene.tweens()
            .move(obj, glm::vec3(r.range(-5.0f, 5.0f), 1.0f, 0.0f), r.range(0.5f, 2.0f))
            .ease(eng::Ease::InOutSine)
            .loops(-1, eng::LoopType::Yoyo);
    }
}

void addUpdaters(eng::Scene& scene) {
    for (int i = 0; i < kUpdaters; ++i) scene.create("drifter").add<Drifter>().speed = 0.5f + (i % 7) * 0.1f;
}

void runSteps(benchmark::State& state, eng::Scene& scene) {
    scene.flushCreated();
    scene.run(120);  // past every start and into the loops
    for (auto _ : state) scene.step();
    state.counters["frames"] = static_cast<double>(state.iterations());
}

void BM_StepWaitingRoutines(benchmark::State& state) {
    eng::Scene scene;
    addRoutines(scene);
    runSteps(state, scene);
}

void BM_StepRunningTweens(benchmark::State& state) {
    eng::Scene scene;
    addTweens(scene);
    runSteps(state, scene);
}

void BM_StepUpdatingComponents(benchmark::State& state) {
    eng::Scene scene;
    addUpdaters(scene);
    runSteps(state, scene);
}

void BM_StepAllTogether(benchmark::State& state) {
    eng::Scene scene;
    addRoutines(scene);
    addTweens(scene);
    addUpdaters(scene);
    runSteps(state, scene);
}

BENCHMARK(BM_StepWaitingRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRunningTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepUpdatingComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAllTogether)->Unit(benchmark::kMicrosecond);

}  // namespace
