// A small scene for world items: the game state with two condition-effect templates, the
// message queue, the tutorial flags, two catalogue entries and an item template for each.
#pragma once

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Items.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {

struct ItemScene {
    eng::Scene s;
    GameVariable* gv = nullptr;
    PemberitahuanSistem* messages = nullptr;
    TutorialManager* tutorial = nullptr;
    Items* ceret = nullptr;  // Biasa
    Items* radio = nullptr;  // Elektronik

    ItemScene() {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        messages = &sistem.add<PemberitahuanSistem>();
        tutorial = &sistem.add<TutorialManager>();
        gv->listPartikel = {{"Partikel Rusak"}, {"Partikel Kotor"}};
        for (const char* id : {"Partikel Rusak", "Partikel Kotor"})
            s.addTemplate(id, [](eng::Scene& sc) -> eng::SceneObject& { return sc.create("effect"); });
        ceret = &entry("Ceret Seng", 15.0f, ItemCategory::Biasa);
        radio = &entry("Radio Antik", 220.0f, ItemCategory::Elektronik);
        s.flushCreated();
        s.step();
    }
    Items& entry(const std::string& nama, float harga, ItemCategory c) {
        auto& it = s.create("Katalog " + nama).add<Items>();
        it.namaItem = nama;
        it.harga = harga;
        it.itemCategory = c;
        it.prefab = {"Item " + nama};
        s.addTemplate(it.prefab.id, [gvP = gv, messagesP = messages, tutorialP = tutorial](eng::Scene& sc) -> eng::SceneObject& {
            auto& o = sc.create("model");
            o.layer = 8;
            o.add<eng::MeshRenderer>().materials = {eng::makeMaterial("cat", glm::vec4(1.0f))};
            auto& item = o.add<ItemPrefab>();
            item.gameVariable = gvP;
            item.pemberitahuanSistem = messagesP;
            item.tutorialManager = tutorialP;
            return o;
        });
        return it;
    }
    // A copy of the entry's template, started, without its set-up.
    ItemPrefab& place(Items& e) {
        auto* o = s.instantiate(e.prefab);
        s.step();
        return *o->get<ItemPrefab>();
    }
    // A new item found in the world: placed and set up, with the wait over.
    ItemPrefab& found(Items& e) {
        ItemPrefab& p = place(e);
        p.startRoutine(p.Setup(&e));
        s.runSeconds(0.15);
        return p;
    }
    // Effects that are children of the item and not on their way out.
    static int effects(const ItemPrefab& p, const std::string& id) {
        int n = 0;
        for (auto* c : p.object().children())
            if (!c->destroyPending() && c->templateId == id) ++n;
        return n;
    }
    void finishTutorials() {
        tutorial->progressTutorial[ItemPrefab::kTutorialBersihin] = true;
        tutorial->progressTutorial[ItemPrefab::kTutorialBenerin] = true;
    }
};

}  // namespace lapak::test
