#include "content/TownScene.h"

#include "engine/Scene.h"
#include "game/core/GameVariable.h"

namespace lapak {

void buildTownScene(eng::Scene& scene, const SceneOptions& options) {
    auto& sistem = scene.create("Sistem");
    auto& gv = sistem.add<GameVariable>();
    gv.sistem = &sistem;
    gv.android = options.android;
    scene.flushCreated();
}

}  // namespace lapak
