// The 3D world the HUD sits over: ground, a few buildings and trees, and the player's camera.
#pragma once

namespace eng {
class Scene;
}

namespace lapak {

void buildStage(eng::Scene& scene);

}  // namespace lapak
