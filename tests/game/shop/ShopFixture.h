// The real town with handles on the shop: its stands, the pricing panel, the sign, and a way
// to make a found item of any catalogue entry.
#pragma once

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/shop/BukaTutupToko.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/DisplayBarangUi.h"
#include "game/shop/KeteranganDisplay.h"

namespace lapak::test {

struct Shop : Town {
    std::vector<DisplayBarang*> stands;  // scene order: the first room's three, then the hidden extras
    DisplayBarangUi* ui = nullptr;
    KeteranganDisplay* card = nullptr;

    explicit Shop(bool started = true) : Town(started) { find(); }
    void find() {
        stands.clear();
        for (eng::SceneObject* o : s.findByTag(kTagDisplay, true)) stands.push_back(o->get<DisplayBarang>());
        ui = &one<DisplayBarangUi>();
        card = s.findObjectOfType<KeteranganDisplay>(true);
    }

    Items& entry(std::size_t i = 0) { return *one<ItemList>().all().at(i); }

    // A found item of `e`, set up as a lot places it, lying at `at`.
    eng::SceneObject& item(Items& e, glm::vec3 at = {-7.0f, 1.0f, -3.0f}) {
        eng::SceneObject* o = s.instantiate(e.prefab);
        o->transform.setPosition(at);
        auto& p = *o->get<ItemPrefab>();
        p.startRoutine(p.Setup(&e));
        seconds(0.2);
        return *o;
    }
    // The item put away in the first free hotbar slot.
    eng::SceneObject& inHotbar(Items& e) {
        eng::SceneObject& o = item(e);
        one<Hotbar>().AddToInventory(o);
        s.step();
        return o;
    }
    eng::SceneObject& inBag(Items& e) {
        eng::SceneObject& o = item(e);
        one<Inventory>().AddToInventory(o);
        s.step();
        return o;
    }
    bool panelOpen() { return ui->terbuka(); }
    // Every message sent and not yet gone: the one on screen, then those waiting.
    std::vector<std::string> sent() {
        std::vector<std::string> out = entries();
        for (const std::string& m : one<PemberitahuanSistem>().notificationQueue) out.push_back(m);
        return out;
    }
};

}  // namespace lapak::test
