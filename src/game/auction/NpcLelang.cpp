#include "game/auction/NpcLelang.h"

#include "game/auction/MekanikLelang.h"

namespace lapak {

int NpcLelang::ChanceFor(int) { return 0; }
void NpcLelang::RandomAnimasi() {}
void NpcLelang::GantiAnimasi() {}
void NpcLelang::Setup(float min, float max) {
    minBid = min;
    maxBid = max;
}
void NpcLelang::MatikanFx() {}
eng::Routine NpcLelang::Bid(float) { co_return; }
void NpcLelang::onCreate() {}
void NpcLelang::onStart() {}
void NpcLelang::describe(eng::Fields&) {}

}  // namespace lapak
