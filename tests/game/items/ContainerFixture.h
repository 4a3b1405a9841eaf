// The town's own box and bag templates over a small catalogue whose entries use the real item
// templates, on a floor, with the game state, the message queue and the tutorial flags.
#pragma once

#include <string>
#include <vector>

#include "content/TownBuilders.h"
#include "content/HudItem.h"
#include "content/ItemModels.h"
#include "content/TemplateIds.h"
#include "content/TownWiring.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ItemSampah.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {

struct Entry {
    const char* nama;
    ItemRarity rarity;
    ItemCategory category;
};

struct Wadah {
    eng::Scene s;
    GameVariable* gv = nullptr;
    ItemList* list = nullptr;

    // `effects`: register stand-ins for the opening and smell effects (the effects' own
    // builder is not part of this scene).
    explicit Wadah(const std::vector<Entry>& entries, bool effects = true) {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        auto& messages = sistem.add<PemberitahuanSistem>();
        auto& tutorial = sistem.add<TutorialManager>();
        gv->listPartikel = {{kTemplatePartikelRusak}, {kTemplatePartikelKotor}};
        std::vector<const char*> looks{kTemplatePartikelRusak, kTemplatePartikelKotor};
        if (effects) looks.insert(looks.end(), {kTemplatePartikelBuka, kTemplatePartikelBau});
        for (const char* id : looks) s.addTemplate(id, [](eng::Scene& sc) -> eng::SceneObject& { return sc.create("efek"); });
        list = &s.create("ItemList").add<ItemList>();
        for (const Entry& e : entries) {
            auto& it = s.create(std::string("Katalog ") + e.nama, &list->object()).add<Items>();
            it.namaItem = e.nama;
            it.harga = 10.0f;
            it.itemRarity = e.rarity;
            it.itemCategory = e.category;
            it.prefab = {itemTemplateId(e.nama)};
            list->add(it);
        }
        addItemModelTemplates(s, *list, gv, &messages, &tutorial);
        TownWiring w;
        w.itemList = list;
        buildContainers(s, w);
        auto& floor = s.create("Lantai");
        floor.transform.setPosition({0.0f, -0.5f, 0.0f});
        floor.add<eng::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
        s.flushCreated();
        s.step();
    }

    template <class T>
    T& place(const char* templateId, glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        eng::SceneObject* o = s.instantiate(templateId);
        o->transform.setPosition(at);
        s.step();
        return *o->get<T>();
    }
    ItemKardus& kardus(glm::vec3 at = {0.0f, 0.0f, 0.0f}) { return place<ItemKardus>(kTemplateKardus, at); }
    ItemSampah& sampah(glm::vec3 at = {0.0f, 0.0f, 0.0f}) { return place<ItemSampah>(kTemplateSampah, at); }

    // World items lying about (not on their way out).
    std::vector<ItemPrefab*> released() const { return s.findObjectsOfType<ItemPrefab>(true); }
    std::vector<std::string> releasedNames() const {
        std::vector<std::string> out;
        for (auto* p : released()) out.push_back(p->object().templateId);
        return out;
    }
    // Runs to the first frame at or after `t` seconds past `start` (frames are 1/60 s).
    void until(double start, double t) {
        while (s.time().time < start + t - 1e-6) s.step();
    }
    static int childrenFrom(const eng::SceneObject& o, const std::string& templateId) {
        int n = 0;
        for (auto* c : o.children())
            if (!c->destroyPending() && c->templateId == templateId) ++n;
        return n;
    }
    static bool logged(const std::string& part) { return eng::devlog().contains(part); }
};

}  // namespace lapak::test
