/*
 * A touch by an object of the right name sets first and starts a timed routine, which gives the
 * point back and then destroys the piece. Because first is set before the wait begins, later
 * touches are ignored; RobotClener and SampahSpawner read it too, to pass over a piece already on
 * its way out.
 */
#include "game/shop/Sampah.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/player/HandNames.h"
#include "game/shop/RobotNames.h"

namespace lapak {

void Sampah::onTriggerEnter(eng::SceneObject& other) {
    if (first) return;
    if (other.name == kNamaSapu) {
        first = true;
        if (PickupAction* action = pickupAction.get()) itemDurability = action->itemDurability.get();
        if (ItemDurability* wear = itemDurability.get()) wear->UpdateDurability();
        startRoutine(Bersihkan(kSapuSeconds));
    } else if (other.name == kNamaRobotClener) {
        first = true;
        startRoutine(Bersihkan(kRobotSeconds));
    }
}

eng::Routine Sampah::Bersihkan(float seconds) {
    co_await eng::wait(seconds);
    if (SampahDanBau* gauges = sampahDanBau.get()) gauges->UpdateSampah(1, true);
    scene().destroy(object());
}

void Sampah::describe(eng::Fields& f) {
    f.wired("pickupAction", pickupAction);
    f.value("first", first).runtime();
    f.value("itemDurability", itemDurability).runtime();
    f.wired("sampahDanBau", sampahDanBau);
}

}  // namespace lapak
