#include "content/AuctionCast.h"

#include "content/TownWiring.h"
#include "engine/Scene.h"

namespace lapak {

void buildAuctionCast(eng::Scene&, TownWiring&) {}

}  // namespace lapak
