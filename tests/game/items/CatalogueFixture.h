// A bare scene with a small hand-made catalogue, for the roll, the draw and the flat list.
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/items/ItemList.h"
#include "game/items/ListSemuaItem.h"
#include "game/items/SelectRarity.h"

namespace lapak::test {

struct Catalogue {
    eng::Scene s;
    ItemList* list = nullptr;

    Catalogue() {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        list = &s.create("ItemList").add<ItemList>();
    }
    // An entry whose template is registered unless `withTemplate` is false.
    Items& item(const std::string& nama, ItemRarity r, bool withTemplate = true) {
        auto& it = s.create("Katalog " + nama, &list->object()).add<Items>();
        it.namaItem = nama;
        it.itemRarity = r;
        it.prefab = {itemTemplateId(nama)};
        if (withTemplate) s.addTemplate(it.prefab.id, [nama](eng::Scene& sc) -> eng::SceneObject& { return sc.create(nama); });
        list->add(it);
        return it;
    }
    static std::vector<std::string> names(const std::vector<Items*>& items) {
        std::vector<std::string> out;
        for (auto* i : items) out.push_back(i ? i->namaItem : "-");
        return out;
    }
    static bool logged(const std::string& part) { return eng::devlog().contains(part); }
};

}  // namespace lapak::test
