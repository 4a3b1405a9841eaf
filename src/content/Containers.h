// Builds the box and trash-bag templates of a warehouse lot.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildContainers(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
