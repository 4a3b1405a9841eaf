// Builds the full-screen ad controller on the local ads provider.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildAds(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
