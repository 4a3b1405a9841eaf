#include "content/Effects.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildEffects(eng::Scene&, TownWiring&) {}

}  // namespace lapak
