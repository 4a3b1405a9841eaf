// The real town with handles on its buyers, stands and haggling, the street's spawn points
// moved to the pavement by the door so that a buyer is in the shop within seconds.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/core/PlatformManager.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Items.h"
#include "game/items/ListSemuaItem.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/NpcPembeli.h"
#include "game/shop/SampahSpawner.h"
#include "game/shop/NpcPembeliSpawner.h"
#include "game/core/TownFixture.h"

namespace lapak::test {

struct BuyersShop {
    Town t{false};
    NpcPembeliSpawner& spawner = t.one<NpcPembeliSpawner>();
    DialogPembeliHandler& handler = t.one<DialogPembeliHandler>();

    // `nearby`: the buyers come from the pavement just outside the door.
    explicit BuyersShop(bool nearby = true, int maxBuyers = 4) {
        if (nearby) {
            spawner.posisiSpawn1->transform.setPosition({-9.5f, 0.1f, 4.0f});
            spawner.posisiSpawn2->transform.setPosition({-4.5f, 0.1f, 4.0f});
        }
        t.gv->maxNpcPembeli = maxBuyers;
        t.s.step();
        // The shop's trash draws from the same random source; kept out, the buyers' walks are
        // the same in every build of the town.
        t.one<SampahSpawner>().cancelInvoke();
    }

    DisplayBarang& stand(std::size_t i) { return *spawner.listDisplay[i]; }

    // The first catalogue entry of this rarity.
    Items& entry(ItemRarity r) {
        for (const auto& e : ListSemuaItem::Instance->semuaItem.items)
            if (e && e->itemRarity == r) return *e;
        return *ListSemuaItem::Instance->semuaItem[0];
    }
    // A world item of `entry` on stand i, clean and whole unless asked, at `asking` (the
    // catalogue price when negative).
    ItemPrefab& seat(std::size_t i, Items& e, float asking = -1.0f, bool kotor = false, bool rusak = false) {
        auto& obj = t.s.create("Barang");
        obj.layer = 8;
        town::boxCollider(obj, glm::vec3(0.0f), glm::vec3(0.3f));
        auto& item = obj.add<ItemPrefab>();
        item.items = &e;
        item.kotor = kotor;
        item.rusak = rusak;
        t.s.flushCreated();
        stand(i).SetBarang(obj);
        if (asking >= 0.0f) stand(i).hargaBarang = asking;
        if (auto* p = PlatformManager::Instance) p->TutupUi();
        return item;
    }

    std::vector<NpcPembeli*> buyers() { return t.s.findObjectsOfType<NpcPembeli>(true); }
    // Runs until `done` holds or `limit` seconds have passed; false on the limit.
    template <class F>
    bool until(F done, double limit) {
        for (double s = 0.0; s < limit; s += eng::Time::kFrame) {
            if (done()) return true;
            t.s.step();
        }
        return done();
    }
    NpcPembeli* waiting() {
        for (NpcPembeli* b : buyers())
            if (b->sampeDiDisplay) return b;
        return nullptr;
    }
};

}  // namespace lapak::test
