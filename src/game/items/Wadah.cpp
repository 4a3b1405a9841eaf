#include "game/items/Wadah.h"

#include <cctype>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/script/ScriptPath.h"
#include "game/auction/Gudang.h"
#include "game/core/AudioManager.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ItemSampah.h"

namespace lapak {

void StopFisikaWadah(eng::SceneObject& o) {
    if (auto* body = o.get<eng::Rigidbody>()) {
        body->setEnabled(false);
        o.scene().destroy(*body);
    }
    if (auto* c = o.get<eng::BoxCollider>()) c->setEnabled(false);
}

void HideMeshWadah(eng::SceneObject& o) {
    if (auto* r = o.get<eng::MeshRenderer>()) o.scene().destroy(*r);
}

eng::SceneObject* BurstWadah(eng::SceneObject& o, const eng::TemplateRef& effect, const std::string& fx) {
    if (!fx.empty() && AudioManager::Instance) AudioManager::Instance->PlayFx(fx);
    eng::SceneObject* e = effect.empty() ? nullptr : o.scene().instantiate(effect, &o);
    if (e) e->transform.localPosition = glm::vec3(0.0f);
    return e;
}

eng::SceneObject* SpawnIsiWadah(eng::Component& wadah, Items& entry) {
    eng::Scene& scene = wadah.scene();
    eng::SceneObject* item = scene.instantiate(entry.prefab);
    if (!item) return nullptr;
    item->transform.setPosition(wadah.transform().position());
    item->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* prefab = item->get<ItemPrefab>())
        wadah.startRoutine(prefab->Setup(&entry));
    else
        eng::devlog().warn("template '" + entry.prefab.id + "' has no ItemPrefab; the item is not set up");
    eng::devlog().info(entry.prefab.id);
    item->transform.localScale = glm::vec3(0.0f);
    scene.tweens().scale(*item, glm::vec3(1.0f), 1.0f).ease(eng::Ease::OutBounce);
    return item;
}

std::string SetupWadahOp(eng::Component& wadah, const std::string& text,
                         std::shared_ptr<std::vector<float>>& chanceRarity) {
    eng::script::PathSpec path;
    std::string why;
    if (!text.empty() && (text[0] == '@' || text[0] == '/' || std::isalpha(static_cast<unsigned char>(text[0])))) {
        if (!eng::script::parsePath(text, path, why)) return "not a path: " + why;
        eng::Inspectable* thing = eng::script::resolvePath(wadah.scene(), path).target.thing;
        if (auto* o = dynamic_cast<eng::SceneObject*>(thing)) {
            if (auto* g = o->get<Gudang>()) thing = g;
            else if (auto* k = o->get<ItemKardus>()) thing = k;
            else if (auto* s = o->get<ItemSampah>()) thing = s;
        }
        if (auto* g = dynamic_cast<Gudang*>(thing)) chanceRarity = g->chanceRarity;
        else if (auto* k = dynamic_cast<ItemKardus*>(thing)) chanceRarity = k->chanceRarity;
        else if (auto* s = dynamic_cast<ItemSampah*>(thing)) chanceRarity = s->chanceRarity;
        else return "no warehouse, box or bag at " + text;
        if (!chanceRarity) chanceRarity = std::make_shared<std::vector<float>>(kRarityCount, 0.0f);
        return {};
    }
    std::istringstream in(text);
    std::vector<float> weights;
    for (float v; in >> v;) weights.push_back(v);
    if (!in.eof()) return "weights must be numbers: " + text;
    chanceRarity = std::make_shared<std::vector<float>>(std::move(weights));
    return {};
}

eng::Routine KeluarkanIsiWadah(eng::Component* wadah, ItemList* itemList, DrawCaller caller, RarityChances weights,
                               int count) {
    CatalogueDraw draw(wadah->scene(), *itemList, caller);
    for (int i = 0; i < count; ++i) {
        Items* entry = draw.next(weights);
        if (draw.exhausted()) break;
        if (!entry || !SpawnIsiWadah(*wadah, *entry)) continue;
        co_await eng::wait(0.25f);
    }
}

}  // namespace lapak
