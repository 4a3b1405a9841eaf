/*
 * onStart matches the object's name against the catalogue and copies that entry's price and
 * template, and Beli works from those copies. A purchase runs in a fixed order: price against
 * balance, template and wallet present, money taken, item created and marked as new. The checks
 * ahead of the payment leave the balance untouched when they refuse.
 */
#include "game/shop/ProdukLangsungBeli.h"

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/items/ItemPrefab.h"

namespace lapak {

void ProdukLangsungBeli::onStart() {
    if (ListSemuaItem* list = listSemuaItem.get()) itemsList = list->semuaItem;
    // The first match wins and case is ignored. With no match harga and prefab keep their own
    // values and entry_ stays empty, so Beli leaves the new item's ItemPrefab fields alone.
    for (std::size_t i = 0; i < itemsList.size(); ++i) {
        Items* it = itemsList[i];
        if (it && eng::equalsIgnoreCase(it->namaItem, object().name)) {
            entry_ = it;
            harga = it->harga;
            prefab = it->prefab;
            return;
        }
    }
    eng::devlog().warn("ProdukLangsungBeli: no catalogue item is named \"" + object().name + "\"; its own price stays");
}

void ProdukLangsungBeli::Beli() {
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    // A price that is no amount (not a number) sells nothing, as a price over the wallet.
    if (!(harga >= 0.0f) || gv->uangPemain < harga) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif(kPesanUangKurang);
        return;
    }
    // Nothing to hand over: take no money for it.
    if (prefab.empty() || !scene().hasTemplate(prefab.id) || !uang) {
        eng::devlog().warn("ProdukLangsungBeli: \"" + object().name + "\" has no item to sell; nothing is bought");
        return;
    }
    // A refusal is read off the balance: at a price of 30, 100 before and 100 after ends the sale,
    // while 70 after goes on. A price of 0 moves nothing, hence the extra harga > 0 test.
    const float before = gv->uangPemain;
    uang->KurangiUang(harga);
    if (gv->uangPemain == before && harga > 0.0f) return;  // the wallet refused it
    eng::SceneObject* item = scene().instantiate(prefab);
    if (!item) return;
    const eng::Transform& me = transform();
    const glm::vec3 at = tempatSpawn ? tempatSpawn->transform.position() : me.position() + glm::vec3(0.0f, 0.5f, 0.0f);
    item->transform.setPosition(at);
    item->transform.setRotation(me.rotation());
    // New from the shop: its entry and price, in good condition.
    if (auto* world = item->get<ItemPrefab>(); world && entry_) {
        world->items = entry_;
        world->price = harga;
        world->rusak = false;
        world->kotor = false;
    }
    auto* body = item->get<eng::Rigidbody>();
    // A template without a body gets one here; non-kinematic and awake, the item drops instead of
    // hanging where it was placed.
    if (!body) body = &item->add<eng::Rigidbody>();
    body->isKinematic = false;
    body->wakeUp();
}

void ProdukLangsungBeli::describe(eng::Fields& f) {
    f.value("tempatSpawn", tempatSpawn).runtime();
    f.value("itemsList", itemsList).runtime();
    f.value("harga", harga).range(0, 1e9);
    f.value("prefab", prefab).runtime();
    f.wired("listSemuaItem", listSemuaItem);
    f.wired("gameVariable", gameVariable);
    f.wired("uang", uang);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.op("Beli", this, &ProdukLangsungBeli::Beli);
}

}  // namespace lapak
