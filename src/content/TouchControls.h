// The phone control scheme's on-screen kit: joystick, look area and buttons on the HUD canvas.
#pragma once

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

void buildTouchControls(eng::Scene& scene, eng::SceneObject& canvas);

}  // namespace lapak
