// Builds the auctioneers and rival bidders of every warehouse.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

void buildAuctionCast(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
