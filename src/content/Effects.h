// Builds the effect templates (opening burst, smell, bid mark, broken and dirty looks).
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildEffects(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
