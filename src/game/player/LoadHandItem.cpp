/*
 * Remembers the state record's hand item at the start and, after the delay, passes that same
 * object through Pickup.
 */
#include "game/player/LoadHandItem.h"

#include "game/player/PickupItem.h"

namespace lapak {

void LoadHandItem::onStart() {
    if (gameVariable) saved = gameVariable->handItem;
    invoke("Load", kDelaySeconds, [this] { Load(); });
}

void LoadHandItem::Load() {
    GameVariable* gv = gameVariable.get();
    PickupItem* hand = pickupItem.get();
    if (!gv || !hand) return;
    eng::SceneObject* obj = gv->handItem.get();
    // An empty hand, or an item other than the remembered one, ends the load here with nothing
    // changed.
    if (!obj || obj != saved.get()) return;
    gv->handItem = nullptr;
    hand->Pickup(*obj);  // sets handItem again
}

void LoadHandItem::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("pickupItem", pickupItem);
    f.value("saved", saved).runtime();
    f.op("Load", this, &LoadHandItem::Load);
}

}  // namespace lapak
