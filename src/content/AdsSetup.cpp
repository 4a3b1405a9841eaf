#include "content/AdsSetup.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildAds(eng::Scene&, TownWiring&) {}

}  // namespace lapak
