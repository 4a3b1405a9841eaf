#include "content/Stage.h"

#include "engine/Scene.h"

namespace lapak {

void buildStage(eng::Scene&) {}

}  // namespace lapak
