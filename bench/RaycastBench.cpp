// The interaction ray's work in one frame of the town: the cast from the player's view and the
// handling of what it finds, aimed at the shop computer and at open sky.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "game/player/RaycastMaster.h"

namespace {

void rayFrame(benchmark::State& state, bool atTarget) {
    eng::devlog().setEcho(false);
    eng::Scene scene;
    lapak::buildTownScene(scene, {});
    scene.run(2);
    auto* ray = scene.findObjectOfType<lapak::RaycastMaster>();
    eng::Camera* cam = ray ? ray->playerCamera.get() : nullptr;
    eng::SceneObject* pc = scene.findByName("Komputer");
    if (!cam || !pc) {
        state.SkipWithError("town has no ray camera or computer");
        return;
    }
    eng::Transform& view = cam->transform();
    const glm::vec3 at = pc->transform.position();
    if (atTarget) {
        glm::vec3 away = view.position() - at;
        away.y = 0.0f;
        const glm::vec3 eye = at + glm::normalize(glm::length(away) > 0.01f ? away : glm::vec3(1, 0, 0)) * 1.5f +
                              glm::vec3(0.0f, 0.3f, 0.0f);
        view.setPosition(eye);
        view.lookAt(at);
    } else {
        view.lookAt(view.position() + glm::vec3(0.0f, 1.0f, 0.01f));
    }
    for (auto _ : state) ray->onUpdate();
    state.SetLabel(ray->interact ? "aimed at a target" : "aimed at nothing");
}

void BM_RaycastAtComputer(benchmark::State& state) { rayFrame(state, true); }
void BM_RaycastAtSky(benchmark::State& state) { rayFrame(state, false); }
BENCHMARK(BM_RaycastAtComputer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastAtSky)->Unit(benchmark::kMicrosecond);

}  // namespace
