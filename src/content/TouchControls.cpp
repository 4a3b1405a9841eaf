#include "content/TouchControls.h"

#include "engine/Scene.h"

namespace lapak {

void buildTouchControls(eng::Scene&, eng::SceneObject&) {}

}  // namespace lapak
