// Builds the warehouses' components with their designer settings and the warehouse card.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildGudang(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
