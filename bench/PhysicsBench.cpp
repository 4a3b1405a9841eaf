// The physics layer at town load: one interaction-length ray cast, and one fixed step of a
// town-sized static set (ground, houses, walls, posts, trees) with 300 loose items on the floor.
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

eng::SceneObject& solid(eng::Scene& s, glm::vec3 pos, glm::vec3 size, int layer = 0) {
    eng::SceneObject& o = s.create("Static");
    o.transform.localPosition = pos;
    o.layer = layer;
    o.add<eng::BoxCollider>().size = size;
    return o;
}

// About 420 static colliders over 200 x 200 m, like the town: a ground slab, 60 houses of five
// boxes each, boundary walls, 40 lamp posts and 30 trees; and `items` boxes of 0.3 m dropped in
// rows on open ground, left to settle.
void buildTown(eng::Scene& s, int items) {
    solid(s, {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 c(-90.0f + static_cast<float>(i % 10) * 18.0f, 0, -90.0f + static_cast<float>(i / 10) * 30.0f);
        solid(s, c + glm::vec3(0, 1.5f, -4), {8, 3, 0.2f});
        solid(s, c + glm::vec3(0, 1.5f, 4), {8, 3, 0.2f});
        solid(s, c + glm::vec3(-4, 1.5f, 0), {0.2f, 3, 8});
        solid(s, c + glm::vec3(4, 1.5f, 0), {0.2f, 3, 8}, 7);
        solid(s, c + glm::vec3(0, 3.1f, 0), {8.4f, 0.2f, 8.4f});
    }
    for (int side = 0; side < 4; ++side) {
        const float d = 99.5f;
        const glm::vec3 pos = side < 2 ? glm::vec3(side ? d : -d, 2, 0) : glm::vec3(0, 2, side == 3 ? d : -d);
        solid(s, pos, side < 2 ? glm::vec3(1, 4, 200) : glm::vec3(200, 4, 1));
    }
    for (int i = 0; i < 40; ++i) {
        eng::SceneObject& post = s.create("Lamp");
        post.transform.localPosition = {-95.0f + static_cast<float>(i) * 4.8f, 2.0f, 12.0f};
        auto& cap = post.add<eng::CapsuleCollider>();
        cap.radius = 0.15f;
        cap.height = 4.0f;
    }
    for (int i = 0; i < 30; ++i) {
        eng::SceneObject& tree = s.create("Tree");
        tree.transform.localPosition = {-90.0f + static_cast<float>(i) * 6.0f, 1.5f, 18.0f};
        auto& trunk = tree.add<eng::CapsuleCollider>();
        trunk.radius = 0.3f;
        trunk.height = 3.0f;
        auto& crown = tree.add<eng::BoxCollider>();
        crown.center = {0, 2.0f, 0};
        crown.size = {2.5f, 2.0f, 2.5f};
    }
    for (int i = 0; i < items; ++i) {
        eng::SceneObject& item = s.create("Item");
        item.layer = 8;
        item.transform.localPosition = {-30.0f + static_cast<float>(i % 30) * 1.5f, 0.4f + static_cast<float>(i % 3) * 0.01f,
                                        4.0f + static_cast<float>(i / 30) * 1.2f};
        item.add<eng::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        item.add<eng::Rigidbody>();
    }
    s.flushCreated();
}

void BM_PhysicsRaycast(benchmark::State& state) {
    eng::Scene s;
    buildTown(s, 300);
    s.runSeconds(3);
    auto* physics = s.physics();
    // From eye height inside a house towards its far wall, as the interaction ray does.
    const glm::vec3 eye(-90, 1.6f, -90);
    int hits = 0;
    for (auto _ : state) {
        auto hit = physics->raycast(eye, {1, -0.05f, 0}, 5.0f, 0xFFFFFFFFu & ~(1u << 2));
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    if (hits == 0) state.SkipWithError("the ray hit nothing");
    state.SetLabel("5 m, town with 300 items");
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

// Items at rest (the everyday case: the simulation lets them sleep).
void BM_PhysicsStepSettled(benchmark::State& state) {
    eng::Scene s;
    buildTown(s, 300);
    s.runSeconds(5);
    auto* physics = s.physics();
    for (auto _ : state) physics->step(eng::Time::kFixed);
    state.SetLabel("~420 static colliders, 300 items asleep");
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

// Worst case: every item awake on the floor each step (just dropped, or nudged).
void BM_PhysicsStepAwake(benchmark::State& state) {
    eng::Scene s;
    buildTown(s, 300);
    s.runSeconds(1);
    std::vector<eng::Rigidbody*> bodies = s.findObjectsOfType<eng::Rigidbody>();
    auto* physics = s.physics();
    for (auto _ : state) {
        for (auto* rb : bodies) rb->wakeUp();
        physics->step(eng::Time::kFixed);
    }
    state.SetLabel("~420 static colliders, 300 items awake");
}
BENCHMARK(BM_PhysicsStepAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
