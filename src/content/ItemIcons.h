// Builds pictures of every catalogue entry, rendered from its model.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildItemIcons(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
