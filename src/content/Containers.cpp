#include "content/Containers.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildContainers(eng::Scene&, TownWiring&) {}

}  // namespace lapak
