// Builds the one scene: the town, the shop, the HUD and panels, and wires every reference.
#pragma once

namespace eng {
class Scene;
}

namespace lapak {

struct SceneOptions {
    bool android = false;
};

void buildTownScene(eng::Scene& scene, const SceneOptions& options);

}  // namespace lapak
