// Builds the auction screen and its mechanic.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildHudLelang(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
