/*
 * Gives buildHudLelang an empty body: calling it changes nothing.
 */
#include "content/HudLelang.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildHudLelang(eng::Scene&, TownWiring&) {}

}  // namespace lapak
