#include "game/player/ItemDurability.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/player/PickupItem.h"

namespace lapak {

void ItemDurability::onStart() {
    if (rusak) {
        object().setActive(false);
        return;
    }
    if (!gameVariabel) gameVariabel = GameVariable::Instance;
    if (!pickupItem) pickupItem = PickupItem::Instance;
    if (!pemberitahuanSistem) pemberitahuanSistem = PemberitahuanSistem::Instance;
    if (Durability <= 0)
        eng::devlog().warn("ItemDurability '" + object().name + "': starts with durability " + std::to_string(Durability) +
                           "; it breaks at its first use");
}

void ItemDurability::UpdateDurability() {
    if (const GameVariable* gv = gameVariabel.get()) {
        // Tested in this order, a later match replacing an earlier one.
        if (sapu) minusDurability = gv->minusSapuDurability;
        if (airFresher) minusDurability = gv->minusAirFresherDurability;
        if (bat) minusDurability = gv->minusBatDurability;
        if (obeng) minusDurability = gv->minusObengDurability;
    }
    // Held to the range, so a worn-out tool never wraps round to a full one.
    Durability = std::max(Durability - minusDurability, -kMaxDurability);
    if (Durability > 0 || breaking_) return;
    breaking_ = true;
    eng::Component* host = pickupItem.get();
    if (!host || !host->isActiveAndEnabled()) host = this;
    host->startRoutine(breakLater());
}

eng::Routine ItemDurability::breakLater() {
    co_await eng::wait(kBreakSeconds);
    Break();
}

void ItemDurability::Break() {
    if (removing_) return;
    removing_ = true;
    breaking_ = true;
    eng::SceneObject& self = object();
    // Only this tool leaves the hand: whatever the player took up in the meantime stays.
    if (PickupItem* hand = pickupItem.get()) hand->Release(self);
    if (PemberitahuanSistem* messages = pemberitahuanSistem.get()) messages->SendNotif("barang telah rusak");
    self.tag = "Untagged";
    self.layer = 0;
    // Back in the world by now (dropped where the player stands), so its own call runs.
    invoke("Remove", kRemoveSeconds, [this] {
        rusak = true;
        object().setActive(false);
        // A copy made during play can go for good; a tool the town built stays, switched off.
        if (!object().templateId.empty()) scene().destroy(object());
    });
}

void ItemDurability::describe(eng::Fields& f) {
    f.saved("Durability", Durability).range(-kMaxDurability, kMaxDurability);
    f.value("sapu", sapu);
    f.value("airFresher", airFresher);
    f.value("bat", bat);
    f.value("obeng", obeng);
    f.value("gameVariabel", gameVariabel);
    f.value("pickupItem", pickupItem);
    f.value("pemberitahuanSistem", pemberitahuanSistem);
    f.value("minusDurability", minusDurability).runtime();
    f.value("rusak", rusak).runtime();
    f.op("UpdateDurability", this, &ItemDurability::UpdateDurability);
    f.op("Break", this, &ItemDurability::Break);
}

}  // namespace lapak
