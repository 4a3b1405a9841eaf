#include "content/GudangSetup.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildGudang(eng::Scene&, TownWiring&) {}

}  // namespace lapak
