// A bare scene with one warehouse: the game state, the message queue, the tutorial flags, the
// warehouse card, a small catalogue whose entries place world items, a box and a trash-bag
// template, and a shed 10 wide and 12 deep standing away from the origin (so local and world
// positions differ) with its box collider and grill animator.
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/auction/Gudang.h"
#include "game/auction/KeteranganGudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"
#include "game/core/IsiPemberitahuan.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {

struct GudangScene {
    eng::Scene s;
    GameVariable* gv = nullptr;
    PemberitahuanSistem* messages = nullptr;
    TutorialManager* tutorial = nullptr;
    KeteranganGudang* card = nullptr;
    ItemList* list = nullptr;
    Items* radio = nullptr;  // the tutorial's electronic item, not in the catalogue
    eng::SceneObject* shed = nullptr;
    eng::BoxCollider* box = nullptr;
    eng::Animator* grill = nullptr;
    Gudang* g = nullptr;

    static constexpr glm::vec3 kAt{40.0f, 0.0f, -6.0f};

    explicit GudangScene(int commons = 8) {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        messages = &sistem.add<PemberitahuanSistem>();
        messages->prefabTeksPemberitahuan = {"Pesan"};
        s.addTemplate("Pesan", [](eng::Scene& sc) -> eng::SceneObject& {
            auto& o = sc.create("pesan");
            o.add<IsiPemberitahuan>().textComponent = &o.add<eng::Text>();
            return o;
        });
        tutorial = &sistem.add<TutorialManager>();
        gv->listPartikel = {{"Partikel Rusak"}, {"Partikel Kotor"}};
        for (const char* id : {"Partikel Rusak", "Partikel Kotor"})
            s.addTemplate(id, [](eng::Scene& sc) -> eng::SceneObject& { return sc.create("effect"); });
        gv->levelPemain = 1;
        gv->uangPemain = 500.0f;
        gv->jam = 9.0f;

        auto& cardObj = s.create("KeteranganGudang");
        card = &cardObj.add<KeteranganGudang>();
        card->uiGudang = &s.create("UiGudang", &cardObj);
        card->textLevel = &s.create("TextLevel", card->uiGudang.get()).add<eng::Text>();
        card->textJam = &s.create("TextJam", card->uiGudang.get()).add<eng::Text>();
        card->textHarga = &s.create("TextHarga", card->uiGudang.get()).add<eng::Text>();
        card->uiGudang->setActive(false);

        list = &s.create("ItemList").add<ItemList>();
        for (int i = 0; i < commons; ++i) entry("Biasa " + std::to_string(i), ItemRarity::Common, ItemCategory::Biasa);
        radio = &entry("Radio Tutor", ItemRarity::Common, ItemCategory::Elektronik, false);
        s.addTemplate("Kardus", [](eng::Scene& sc) -> eng::SceneObject& { return sc.create("kardus"); });
        s.addTemplate("Sampah", [](eng::Scene& sc) -> eng::SceneObject& { return sc.create("sampah"); });

        shed = &s.create("gudang");
        shed->layer = eng::layers::kInteract;
        shed->transform.localPosition = kAt;
        eng::Mesh m = eng::prim::box({10.0f, 5.0f, 12.0f});
        // The mesh's own space runs from z = -12 (back) to 0 (front), like the town's sheds.
        for (auto& v : m.vertices) v.position += glm::vec3(0.0f, 2.5f, -6.0f);
        shed->add<eng::MeshRenderer>().mesh = eng::prim::share(std::move(m));
        box = &shed->add<eng::BoxCollider>();
        box->center = {0.0f, 2.5f, -6.0f};
        box->size = {10.0f, 5.0f, 12.0f};
        grill = &s.create("Tralis", shed).add<eng::Animator>();
        g = &shed->add<Gudang>();
        g->levelGudang = 1;
        g->jamBuka = 8;
        g->jamTutup = 12;
        g->hargaMulai = 100.0f;
        g->itemList = list;
        g->items = radio;
        g->animator = grill;
        g->tutorialManager = tutorial;
        g->gameVariable = gv;
        g->pemberitahuanSistem = messages;
        g->keteranganGudang = card;
        g->kardusPrefab = {"Kardus"};
        g->sampahPrefab = {"Sampah"};
        s.flushCreated();
        s.step();
    }

    // A catalogue entry whose template places a world item; with `inList` false it stays out
    // of the catalogue (the tutorial item of a warehouse need not be drawn).
    Items& entry(const std::string& nama, ItemRarity r, ItemCategory c, bool inList = true) {
        auto& it = s.create("Katalog " + nama, &list->object()).add<Items>();
        it.namaItem = nama;
        it.harga = 10.0f;
        it.itemRarity = r;
        it.itemCategory = c;
        it.prefab = {itemTemplateId(nama)};
        auto make = [gvP = gv, messagesP = messages, tutorialP = tutorial](eng::Scene& sc) -> eng::SceneObject& {
            auto& o = sc.create("model");
            o.layer = eng::layers::kPickup;
            auto& item = o.add<ItemPrefab>();
            item.gameVariable = gvP;
            item.pemberitahuanSistem = messagesP;
            item.tutorialManager = tutorialP;
            return o;
        };
        s.addTemplate(it.prefab.id, make);
        if (inList) list->add(it);
        return it;
    }

    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        if (messages->lastNotification) out.push_back(messages->lastNotification->text);
        for (const auto& m : messages->notificationQueue) out.push_back(m);
        return out;
    }
    int lotSize() const {
        return static_cast<int>(g->listSpawnItem.size() + g->listSpawnKardus.size() + g->listSpawnSampah.size());
    }
    // Every object of the lot still in the scene.
    std::vector<eng::SceneObject*> lot() const {
        std::vector<eng::SceneObject*> out;
        for (const auto* l : {&g->listSpawnItem, &g->listSpawnKardus, &g->listSpawnSampah})
            for (std::size_t i = 0; i < l->size(); ++i)
                if ((*l)[i]) out.push_back((*l)[i]);
        return out;
    }
    void accept() {
        g->InteraksiGudang();
        s.runSeconds(1.2);
    }
};

}  // namespace lapak::test
