#include "content/ItemIcons.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildItemIcons(eng::Scene&, TownWiring&) {}

}  // namespace lapak
